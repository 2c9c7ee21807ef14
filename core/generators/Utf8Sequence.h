#pragma once

#include <array>
#include <string>

// Reading UTF-8 one byte at a time, for the formats that write a character as one escape while
// the engine hands them the bytes of a sequence one by one (RTF, plain TeX).
namespace chromasyn::detail {

// Length of the sequence that a lead byte starts, 0 when it cannot start one (ASCII, a
// continuation byte, C0/C1 overlong leads, or a lead beyond U+10FFFF).
unsigned utf8SequenceLength(unsigned char lead);

// Whether c may follow the bytes `held` of an unfinished sequence (at least its lead). The second
// byte's range depends on the lead, which rules out overlong forms, UTF-16 surrogates and values
// above U+10FFFF.
bool utf8Continues(const std::string& held, unsigned char c);

// The code point of a complete, valid sequence.
unsigned utf8Decode(const std::string& sequence);

// The UTF-8 bytes of a Unicode scalar value.
std::string utf8Encode(unsigned codePoint);

// `codePoint` in upper-case hexadecimal, at least four digits ("00E4", "1F600"): the digits of
// the markers "<U+XXXX>" that several formats write for a character they do not show.
std::string codePointDigits(unsigned codePoint);

// Escapes document text one byte at a time for a format that writes a character as one escape.
//
// In byte mode every byte takes its entry of the byte table. In UTF-8 mode a valid sequence is
// written as the character text of its code point; a byte that cannot start or continue a valid
// sequence, and each byte of a sequence that was cut short, take their byte-table entries.
//
// Because the engine hands over one byte at a time, the bytes of a multi-byte sequence are held
// back until the sequence is complete. The owner returns flush () from its flushHeldBytes (), so
// that the engine writes them before whatever markup follows, and calls reset () before each
// document.
class Utf8Escaper {
 public:
  using ByteTable = std::array<std::string, 256>;
  using CharacterText = std::string (*)(unsigned codePoint);

  // Both must outlive the escaper (the formats pass a table built once and a plain function).
  Utf8Escaper(const ByteTable& bytes, CharacterText characterText)
      : bytes_(bytes), characterText_(characterText) {}

  // Starts over in byte mode (utf8 false) or UTF-8 mode (utf8 true), dropping held bytes.
  void reset(bool utf8);

  // Text for byte c: in UTF-8 mode empty while a sequence is still incomplete.
  std::string escape(unsigned char c);

  // The held bytes of an unfinished sequence through the byte table (empty when none are held).
  std::string flush();

 private:
  const ByteTable& bytes_;
  CharacterText characterText_;
  bool utf8_ = false;
  std::string held_;       // bytes of the sequence being read
  unsigned expected_ = 0;  // total length of that sequence, 0 when none is being read
};

}  // namespace chromasyn::detail
