#pragma once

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

}  // namespace chromasyn::detail
