#pragma once

#include <string>

// Select Graphic Rendition sequences (ECMA-48) shared by the terminal formats.
namespace chromasyn::detail {

// ESC "[" a, then ";" b when b is not empty, then ";" c when c is not empty, then "m".
std::string sgrSequence(const std::string& a, const std::string& b = "", const std::string& c = "");

// ESC "[m": every attribute back to the terminal's default.
std::string sgrReset();

}  // namespace chromasyn::detail
