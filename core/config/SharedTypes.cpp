#include "config/SharedTypes.h"

namespace chromasyn {

const char* styleShortName(int styleId) {
  static const char* const kNames[kTokenStyleCount] = {"std", "str", "num",  "slc",  "com",
                                                       "esc", "dir", "dstr", "line", "sym"};
  return styleId >= 0 && styleId < kTokenStyleCount ? kNames[styleId] : "";
}

}  // namespace chromasyn
