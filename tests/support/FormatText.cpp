/*
 * Builds generators from fixture files; the theme goes in before the language, and a null from
 * createGenerator is passed straight back, so callers must check the result before use.
 */
#include "FormatText.h"

#include "TestSupport.h"

namespace chromasyn::test {

std::string generatorFixture(const std::string& name) {
  return sourceDir() + "/tests/fixtures/generators/" + name;
}

std::unique_ptr<CodeGenerator> fixtureGenerator(OutputFormat format, const std::string& language) {
  std::unique_ptr<CodeGenerator> generator = createGenerator(format);
  if (!generator) return generator;
  generator->loadTheme(generatorFixture("mini.style"));
  if (!language.empty()) generator->loadLanguage(generatorFixture(language));
  return generator;
}

}  // namespace chromasyn::test
