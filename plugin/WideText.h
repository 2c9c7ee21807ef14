#pragma once

// Conversions between the editor's UTF-16 text and the UTF-8 that the core and the Host's
// narrow texts use. Malformed input never fails: an unpaired surrogate or an invalid UTF-8
// sequence becomes U+FFFD, so every path reaches the core as valid UTF-8.

#include <string>

#include "plugin/PluginInterface.h"

namespace chromasyn::plugin {

std::string toUtf8(const WideChar* text, std::size_t length);
std::string toUtf8(const WideString& text);

WideString fromUtf8(const std::string& text);

// Length of a NUL-terminated wide text, or `capacity` when no NUL lies within it.
std::size_t wideLength(const WideChar* text, std::size_t capacity);

}  // namespace chromasyn::plugin
