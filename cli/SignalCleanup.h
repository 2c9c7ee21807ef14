#pragma once

namespace chromasyn::cli {

// Makes SIGINT, SIGTERM and SIGHUP remove the temporary files of the documents being written
// before the process ends, with the signal's usual status (a shell sees 128 + the signal). A
// signal the process was started ignoring (nohup) stays ignored. Call once, from main, before
// the first conversion.
void removeTemporaryFilesOnSignals();

}  // namespace chromasyn::cli
