#include <gtest/gtest.h>

#include <random>
#include <string>
#include <thread>
#include <vector>

#include "FormatText.h"
#include "VisibleText.h"
#include "engine/CodeGenerator.h"

namespace chromasyn {
namespace {

// Code-like lines built from keywords, numbers, delimiters, every character that some format
// escapes, runs of blanks, Latin-1 and UTF-8 letters, and line ends with trailing blanks or a
// carriage return. No tabs (the expected text does not expand them) and no control bytes (their
// renderings are not meant to be undone).
std::vector<std::string> generatedInputs() {
  static const char* const kPieces[] = {"int",  "printf",  "return", "x",        "abc",
                                        "42",   "3.5",     "0x1F",   " ",        "  ",
                                        "   ",  "\"str\"", "'c'",    "\"",       "'",
                                        "//",   "/*",      "*/",     "#",        "#include",
                                        "\\",   "\\n",     "(",      ")",        "{",
                                        "}",    ";",       "=",      "+",        "<",
                                        ">",    "*",       "[",      "]",        "-",
                                        "~",    "|",       "^",      "&",        "%",
                                        "$",    "@",       "!",      "?",        ":",
                                        ",",    ".",       "_",      "`",        "\xe4",
                                        "\xdf", "\xe7",    "\xd2",   "\xc3\xa4", "\xe2\x82\xac",
                                        "0",    "9"};
  const int pieceCount = static_cast<int>(sizeof(kPieces) / sizeof(kPieces[0]));
  std::mt19937 random(20261222);
  std::vector<std::string> inputs = {"", "\n", "\n\n", "x", "x\n", " x ", "\"open\n string"};
  for (int n = 0; n < 150; ++n) {
    std::string input;
    const int lines = static_cast<int>(random() % 6) + 1;
    for (int l = 0; l < lines; ++l) {
      const int pieces = static_cast<int>(random() % 12);
      for (int p = 0; p < pieces; ++p) input += kPieces[random() % pieceCount];
      const unsigned ending = random() % 8;
      if (ending == 0) input += "  ";
      if (ending == 1) input += "\r";
      if (l + 1 < lines || ending == 2) input += "\n";
    }
    inputs.push_back(input);
  }
  return inputs;
}

struct Variant {
  OutputFormat format;
  const char* encoding;
};

const Variant kVariants[] = {
    {Html, "none"},     {XHtml, "none"},  {Rtf, "none"},       {Rtf, "utf-8"}, {Latex, "none"},
    {Latex, "utf-8"},   {Tex, "none"},    {Tex, "utf-8"},      {Xml, "none"},  {Ansi, "none"},
    {Xterm256, "none"}, {Html32, "none"}, {Truecolor, "none"},
};

// Every format, with its markup stripped and its escaping undone, shows exactly the input text
// (right-trimmed, one line feed per line); and converting twice gives the same bytes.
TEST(FormatProperty, VisibleTextEqualsTheInput) {
  const std::vector<std::string> inputs = generatedInputs();
  for (const Variant& variant : kVariants) {
    for (bool fragment : {false, true}) {
      auto generator = test::fixtureGenerator(variant.format);
      ASSERT_TRUE(generator) << variant.format;
      generator->setEncoding(variant.encoding);
      generator->setIncludeStyle(true);
      generator->setFragment(fragment);
      for (const std::string& input : inputs) {
        SCOPED_TRACE(testing::Message()
                     << "format " << variant.format << " " << variant.encoding
                     << (fragment ? " fragment" : "") << " input \"" << input << "\"");
        const std::string document = generator->generateString(input);
        // The TeX formats show a UTF-8 letter as they show the same letter in ISO 8859-1.
        const bool texUtf8 = (variant.format == Tex || variant.format == Latex) &&
                             std::string(variant.encoding) == "utf-8";
        const std::string visible =
            test::visibleText(variant.format, document, fragment && variant.format != Rtf);
        ASSERT_EQ(texUtf8 ? test::latin1WhereItFits(visible) : visible,
                  test::expectedVisibleText(texUtf8 ? test::latin1WhereItFits(input) : input));
        ASSERT_EQ(generator->generateString(input), document);
      }
    }
  }
}

// One generator of each format per thread, started together, so that first uses of shared tables
// (the xterm palette, the RTF byte table) overlap; run under the thread sanitizer to see races.
TEST(FormatProperty, GeneratorsOnSeveralThreadsGiveTheSameBytes) {
  const std::string input = "#include <a.h>\nint main() { /* c */ return \"x\\n\" + 0x1F; }\n";
  std::vector<std::string> results(2 * kOutputFormatCount);
  std::vector<std::thread> threads;
  for (std::size_t t = 0; t < results.size(); ++t) {
    threads.emplace_back([&results, &input, t] {
      auto generator = test::fixtureGenerator(static_cast<OutputFormat>(t % kOutputFormatCount));
      for (int i = 0; i < 10; ++i) results[t] = generator->generateString(input);
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (std::size_t t = 0; t < results.size(); ++t) {
    const auto format = static_cast<OutputFormat>(t % kOutputFormatCount);
    EXPECT_EQ(results[t], test::fixtureGenerator(format)->generateString(input)) << format;
  }
}

TEST(FormatProperty, FactoryMakesEveryFormat) {
  for (int format = 0; format < kOutputFormatCount; ++format) {
    auto generator = createGenerator(format);
    ASSERT_TRUE(generator) << format;
    // XHTML is built on the HTML generator and keeps its format number.
    EXPECT_EQ(generator->outputFormat(), format == XHtml ? Html : format);
  }
  EXPECT_FALSE(createGenerator(kOutputFormatCount));
  EXPECT_FALSE(createGenerator(-1));
}

}  // namespace
}  // namespace chromasyn
