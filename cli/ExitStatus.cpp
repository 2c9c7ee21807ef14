/*
 * Collects conversion results into flags that stay set, then reduces them to one process status.
 */
#include "ExitStatus.h"

namespace chromasyn::cli {

void RunProblems::note(ConversionResult result) {
  switch (result) {
    case Ok:
      break;
    case InputError:
      inputFailed = true;
      break;
    case OutputError:
      outputFailed = true;
      break;
    case NoTheme:
      themeFailed = true;
      break;
  }
}

int exitStatusFor(const RunProblems& problems) {
  if (problems.usageError) return 64;
  // A batch with an unreadable input and a failed output returns 2.
  if (problems.themeFailed) return 3;
  if (problems.outputFailed) return 2;
  if (problems.inputFailed) return 1;
  return 0;
}

}  // namespace chromasyn::cli
