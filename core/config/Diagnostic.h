#pragma once

#include <functional>
#include <string>

namespace chromasyn {

// A problem found in a data file while it loads, such as a pattern that does not compile, or
// while a conversion reads with it, such as a pattern switched off because its searches keep
// hitting their limit. It never fails the load or the conversion: that part is left out.
struct Diagnostic {
  std::string file;     // path of the file the problem is in, as the loader was given it
  int line = 0;         // line of the key it belongs to, from 1; 0 when it belongs to none
  std::string message;  // what standard error shows after "chromasyn: "
  std::string detail;   // the underlying library's reason, when it gives one; may be empty
};

// Receives each diagnostic as it is found, on the thread that loads (or, for a pattern switched
// off during a conversion, the thread that converts).
using DiagnosticHandler = std::function<void(const Diagnostic&)>;

// What becomes of a diagnostic when no handler is set: "chromasyn: ", the message and a line
// end on standard error, the text the tool and the plug-in have always shown.
void writeToStandardError(const Diagnostic& diagnostic);

}  // namespace chromasyn
