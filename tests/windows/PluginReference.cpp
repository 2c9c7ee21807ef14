// The Linux half of the Windows plug-in test: converts a document with the settings the plug-in's
// conversion command gives the core, so that the files the DLL writes under Wine can be compared
// with these byte for byte (after line-end translation).
//
// Usage: chromasyn-plugin-reference FORMAT DATA-FOLDER FILE-NAME TITLE ENCODING INPUT OUTPUT
//   FORMAT     html, xhtml, rtf, latex, tex or xml
//   FILE-NAME  the document's name, whose suffix selects the language
//   TITLE      the title as the document's encoding spells the name
// Exit status 0 when OUTPUT was written; a document without a language is still written.

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "config/ExtensionMap.h"
#include "engine/CodeGenerator.h"

int main(int argc, char** argv) {
  if (argc != 8) {
    std::fprintf(stderr,
                 "usage: chromasyn-plugin-reference FORMAT DATA-FOLDER FILE-NAME TITLE ENCODING "
                 "INPUT OUTPUT\n");
    return 2;
  }
  struct Format {
    const char* name;
    chromasyn::OutputFormat format;
  };
  const Format formats[] = {{"html", chromasyn::Html}, {"xhtml", chromasyn::XHtml},
                            {"rtf", chromasyn::Rtf},   {"latex", chromasyn::Latex},
                            {"tex", chromasyn::Tex},   {"xml", chromasyn::Xml}};
  const Format* format = nullptr;
  for (const Format& f : formats) {
    if (std::strcmp(argv[1], f.name) == 0) format = &f;
  }
  if (format == nullptr) {
    std::fprintf(stderr, "chromasyn-plugin-reference: unknown format %s\n", argv[1]);
    return 2;
  }
  const std::string data = std::string(argv[2]) + "/";

  chromasyn::ExtensionMap extensions;
  if (!chromasyn::readExtensionMap(data + "filetypes.conf", &extensions)) {
    std::fprintf(stderr, "chromasyn-plugin-reference: no %sfiletypes.conf\n", data.c_str());
    return 1;
  }
  std::unique_ptr<chromasyn::CodeGenerator> generator = chromasyn::createGenerator(format->format);
  if (!generator) {
    std::fprintf(stderr, "chromasyn-plugin-reference: no generator for %s\n", argv[1]);
    return 1;
  }
  generator->loadTheme(data + "themes/notepad_pp.style");
  generator->setIncludeStyle(true);
  generator->setTitle(argv[4]);
  generator->setPreformatting(chromasyn::None, 80, 4);
  generator->setEncoding(argv[5]);
  if (!generator->themeLoaded()) {
    std::fprintf(stderr, "chromasyn-plugin-reference: no theme in %s\n", data.c_str());
    return 1;
  }
  const std::string language =
      chromasyn::languageForSuffix(extensions, chromasyn::suffixOf(argv[3]));
  generator->loadLanguage(data + "langDefs/" + language + ".lang");

  std::ifstream in(argv[6], std::ios::binary);
  std::string text(std::istreambuf_iterator<char>(in), {});
  text.resize(text.find('\0') == std::string::npos ? text.size() : text.find('\0'));
  return generator->generateFileFromString(text, argv[7]) == chromasyn::Ok ? 0 : 1;
}
