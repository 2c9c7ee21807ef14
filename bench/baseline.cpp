// The floor any colourer is measured against: each line HTML-escaped and wrapped in one span, with
// no tokenizing at all, done as fast as a plain loop can: the input read in large blocks, the
// lines cut with memchr, runs that need no escaping copied with memcpy, the output collected and
// written in large blocks. A colourer can only add work to this.
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

namespace {

constexpr std::size_t kBlock = 1 << 20;

class Output {
 public:
  explicit Output(std::FILE* file) : file_(file) { buffer_.reserve(kBlock + 4096); }
  void append(std::string_view text) {
    buffer_.append(text.data(), text.size());
    if (buffer_.size() >= kBlock) flush();
  }
  void flush() {
    if (!buffer_.empty() &&
        std::fwrite(buffer_.data(), 1, buffer_.size(), file_) != buffer_.size()) {
      failed_ = true;
    }
    buffer_.clear();
  }
  bool failed() const { return failed_; }

 private:
  std::FILE* file_;
  std::string buffer_;
  bool failed_ = false;
};

struct EscapeTable {
  const char* escapes[256] = {};
  EscapeTable() {
    escapes[static_cast<unsigned char>('<')] = "&lt;";
    escapes[static_cast<unsigned char>('>')] = "&gt;";
    escapes[static_cast<unsigned char>('&')] = "&amp;";
    escapes[static_cast<unsigned char>('"')] = "&quot;";
  }
};
const EscapeTable kEscapes;

void writeLine(Output& out, const char* p, const char* end) {
  out.append("<span class=\"l\">");
  while (p < end) {
    const char* run = p;
    while (p < end && kEscapes.escapes[static_cast<unsigned char>(*p)] == nullptr) ++p;
    out.append(std::string_view(run, static_cast<std::size_t>(p - run)));
    if (p == end) break;
    out.append(kEscapes.escapes[static_cast<unsigned char>(*p)]);
    ++p;
  }
  out.append("</span>\n");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: chromasyn-baseline INPUT OUTPUT\n");
    return 64;
  }
  std::FILE* in = std::fopen(argv[1], "rb");
  std::FILE* file = in ? std::fopen(argv[2], "wb") : nullptr;
  if (!in || !file) {
    std::fprintf(stderr, "chromasyn-baseline: cannot open files\n");
    return 1;
  }
  std::setvbuf(in, nullptr, _IONBF, 0);
  std::setvbuf(file, nullptr, _IONBF, 0);
  Output out(file);
  out.append("<html><body><pre>\n");
  // [0, kept) of `input` is the start of a line that the next block continues.
  std::string input(kBlock, '\0');
  std::size_t kept = 0;
  for (;;) {
    if (input.size() - kept < kBlock) input.resize(kept + kBlock);
    const std::size_t n = std::fread(&input[kept], 1, kBlock, in);
    const char* p = input.data();
    const char* const end = p + kept + n;
    if (n == 0) {
      if (kept > 0) writeLine(out, p, end);
      break;
    }
    for (;;) {
      const char* lineFeed =
          static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)));
      if (!lineFeed) break;
      writeLine(out, p, lineFeed);
      p = lineFeed + 1;
    }
    kept = static_cast<std::size_t>(end - p);
    std::memmove(&input[0], p, kept);
  }
  out.append("</pre></body></html>\n");
  out.flush();
  const bool failed = out.failed() || std::ferror(in) != 0;
  std::fclose(in);
  return std::fclose(file) == 0 && !failed ? 0 : 2;
}
