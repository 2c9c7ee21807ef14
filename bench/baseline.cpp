// The floor any colourer is measured against: read each line, HTML-escape it, wrap it in a span
// and write it. No tokenizing at all.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: chromasyn-baseline INPUT OUTPUT\n");
    return 64;
  }
  std::ifstream in(argv[1], std::ios::binary);
  std::ofstream out(argv[2], std::ios::binary);
  if (!in || !out) {
    std::fprintf(stderr, "chromasyn-baseline: cannot open files\n");
    return 1;
  }
  out << "<html><body><pre>\n";
  std::string line;
  std::string escaped;
  while (std::getline(in, line)) {
    escaped.clear();
    for (char c : line) {
      switch (c) {
        case '<':
          escaped += "&lt;";
          break;
        case '>':
          escaped += "&gt;";
          break;
        case '&':
          escaped += "&amp;";
          break;
        case '"':
          escaped += "&quot;";
          break;
        default:
          escaped += c;
      }
    }
    out << "<span class=\"l\">" << escaped << "</span>\n";
  }
  out << "</pre></body></html>\n";
  return out.good() ? 0 : 2;
}
