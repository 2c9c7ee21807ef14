/*
 * Turns a format number into a new generator owned by the caller, or null for anything but Html.
 */
#include "engine/CodeGenerator.h"
#include "generators/HtmlGenerator.h"

namespace chromasyn {

std::unique_ptr<CodeGenerator> createGenerator(int format) {
  switch (format) {
    case Html:
      return std::make_unique<HtmlGenerator>();
    default:
      return nullptr;
  }
}

}  // namespace chromasyn
