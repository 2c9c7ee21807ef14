#pragma once

#include <string>

#include "engine/CodeGenerator.h"
#include "generators/RtfTextEscaper.h"

namespace chromasyn {

// Rich Text Format: one monospaced font, a colour table with one entry per token kind and keyword
// class, the page size, and one paragraph per line on the theme's background. writeBody writes
// the whole document, so header and footer are empty and a fragment is still a full document.
class RtfGenerator : public CodeGenerator {
 public:
  RtfGenerator();

  // A name of kPageSizes (case-sensitive); any other name keeps the current size. The default is
  // kDefaultPageSize.
  void setPageSize(const std::string& name);

 protected:
  std::string escapeChar(unsigned char c) override;
  // UTF-8 documents are escaped with state (bytes of a sequence are held back), all others
  // byte by byte.
  bool startEscaping() override;
  std::string flushHeldBytes() override;
  std::string footerText() override;
  void writeBody() override;
  std::string headerText() override;
  std::string openTagFor(int keywordClassIndex) override;
  std::string closeTagFor(int keywordClassIndex) override;
  void applyFormatOptions(const FormatOptions& options) override;
  // Colour-table references and the theme's attributes.
  void buildTokenMarkup() override;

 private:
  const PageSize* pageSize_ = findPageSize(kDefaultPageSize);
  detail::RtfTextEscaper escaper_;  // reset for every document
};

}  // namespace chromasyn
