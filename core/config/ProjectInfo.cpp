/*
 * Defines the shared texts; the header's extern declarations give these const arrays external
 * linkage.
 */
#include "config/ProjectInfo.h"

namespace chromasyn {

const char kCoreVersion[] = "2.6.10";
const char kPluginVersion[] = "0.6";
const char kProjectUrl[] = "https://chromasyn.org";
const char kManualUrl[] = "https://chromasyn.org/manual";

}  // namespace chromasyn
