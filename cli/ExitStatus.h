#pragma once

#include "config/SharedTypes.h"

namespace chromasyn::cli {

// The problems a run met; several may come together in one batch.
struct RunProblems {
  bool inputFailed = false;   // an input could not be read, or was refused as binary
  bool outputFailed = false;  // an output could not be written
  bool themeFailed = false;   // the theme could not be loaded
  bool usageError = false;    // unknown option, bad value, contradicting options

  // Records the problem that a conversion result stands for.
  void note(ConversionResult result);
};

// Exit status of the process: 0 when nothing went wrong; otherwise the gravest problem wins:
// 64 usage error, 3 theme, 2 output, 1 input.
int exitStatusFor(const RunProblems& problems);

}  // namespace chromasyn::cli
