// The Linux half of the Windows plug-in test: converts a document with the settings the plug-in's
// commands give the core, so that what the DLL writes or copies under Wine can be compared with
// these byte for byte (files after line-end translation, clipboard contents as they are).
//
// Usage: chromasyn-plugin-reference [OPTION...] FORMAT DATA-FOLDER FILE-NAME TITLE ENCODING INPUT
//        OUTPUT
//   FORMAT     html, xhtml, rtf, latex, tex or xml
//   FILE-NAME  the document's name, whose suffix selects the language
//   TITLE      the title as the document's encoding spells the name
// Options, as the settings file sets them (defaults: the plug-in's without one):
//   --theme NAME  --language NAME (instead of the suffix's)  --line-numbers FIRST-LINE
//   --font NAME  --font-size POINTS  --tab-width N  --wrap simple|smart  --line-length N
//   --clipboard   the document the copy commands make: for HTML the fragment with inline styles
// Exit status 0 when OUTPUT was written; a document without a language is still written.

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "config/ExtensionMap.h"
#include "engine/CodeGenerator.h"

namespace {

struct Options {
  std::string theme = "notepad_pp";
  std::string language;
  int firstLine = 0;  // 0: no line numbers
  std::string font, fontSize;
  int tabWidth = 4;
  chromasyn::WrapMode wrap = chromasyn::None;
  int lineLength = 80;
  bool clipboard = false;
};

int usage() {
  std::fprintf(stderr,
               "usage: chromasyn-plugin-reference [OPTION...] FORMAT DATA-FOLDER FILE-NAME TITLE "
               "ENCODING INPUT OUTPUT\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  int arg = 1;
  for (; arg < argc && std::strncmp(argv[arg], "--", 2) == 0; ++arg) {
    const std::string name = argv[arg];
    if (name == "--clipboard") {
      o.clipboard = true;
      continue;
    }
    if (arg + 1 >= argc) return usage();
    const std::string value = argv[++arg];
    if (name == "--theme") {
      o.theme = value;
    } else if (name == "--language") {
      o.language = value;
    } else if (name == "--line-numbers") {
      o.firstLine = std::stoi(value);
    } else if (name == "--font") {
      o.font = value;
    } else if (name == "--font-size") {
      o.fontSize = value;
    } else if (name == "--tab-width") {
      o.tabWidth = std::stoi(value);
    } else if (name == "--wrap") {
      o.wrap = value == "smart" ? chromasyn::Smart : chromasyn::Simple;
    } else if (name == "--line-length") {
      o.lineLength = std::stoi(value);
    } else {
      return usage();
    }
  }
  if (argc - arg != 7) return usage();
  char** args = argv + arg;
  struct Format {
    const char* name;
    chromasyn::OutputFormat format;
  };
  const Format formats[] = {{"html", chromasyn::Html}, {"xhtml", chromasyn::XHtml},
                            {"rtf", chromasyn::Rtf},   {"latex", chromasyn::Latex},
                            {"tex", chromasyn::Tex},   {"xml", chromasyn::Xml}};
  const Format* format = nullptr;
  for (const Format& f : formats) {
    if (std::strcmp(args[0], f.name) == 0) format = &f;
  }
  if (format == nullptr) {
    std::fprintf(stderr, "chromasyn-plugin-reference: unknown format %s\n", args[0]);
    return 2;
  }
  const std::string data = std::string(args[1]) + "/";

  chromasyn::ExtensionMap extensions;
  if (!chromasyn::readExtensionMap(data + "filetypes.conf", &extensions)) {
    std::fprintf(stderr, "chromasyn-plugin-reference: no %sfiletypes.conf\n", data.c_str());
    return 1;
  }
  std::unique_ptr<chromasyn::CodeGenerator> generator = chromasyn::createGenerator(format->format);
  if (!generator) {
    std::fprintf(stderr, "chromasyn-plugin-reference: no generator for %s\n", args[0]);
    return 1;
  }
  if (o.clipboard && format->format == chromasyn::Html) {
    generator->setFragment(true);
    generator->setFormatOptions(false, false, true, true, false, false, "", "", "");
  }
  generator->loadTheme(data + "themes/" + o.theme + ".style");
  generator->setIncludeStyle(true);
  generator->setTitle(args[3]);
  generator->setPreformatting(o.wrap, o.lineLength, o.tabWidth);
  generator->setEncoding(args[4]);
  generator->setPrintLineNumbers(o.firstLine > 0, o.firstLine > 0 ? o.firstLine : 1);
  if (!o.font.empty()) generator->setFontFace(o.font);
  if (!o.fontSize.empty()) generator->setFontSize(o.fontSize);
  if (!generator->themeLoaded()) {
    std::fprintf(stderr, "chromasyn-plugin-reference: no theme %s in %s\n", o.theme.c_str(),
                 data.c_str());
    return 1;
  }
  const std::string language =
      o.language.empty() ? chromasyn::languageForSuffix(extensions, chromasyn::suffixOf(args[2]))
                         : o.language;
  generator->loadLanguage(data + "langDefs/" + language + ".lang");

  std::ifstream in(args[5], std::ios::binary);
  std::string text(std::istreambuf_iterator<char>(in), {});
  text.resize(text.find('\0') == std::string::npos ? text.size() : text.find('\0'));
  if (o.clipboard) {
    std::ofstream(args[6], std::ios::binary) << generator->generateString(text);
    return 0;
  }
  return generator->generateFileFromString(text, args[6]) == chromasyn::Ok ? 0 : 1;
}
