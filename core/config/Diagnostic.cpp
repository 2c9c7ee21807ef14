/*
 * Prints only the diagnostic's message, leaving its file, line and detail unshown.
 */
#include "config/Diagnostic.h"

#include <iostream>

namespace chromasyn {

void writeToStandardError(const Diagnostic& diagnostic) {
  std::cerr << "chromasyn: " << diagnostic.message << std::endl;
}

}  // namespace chromasyn
