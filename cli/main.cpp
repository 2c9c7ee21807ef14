#include <cstdio>

#include "config/ProjectInfo.h"

int main() {
  std::printf("chromasyn %s\n", chromasyn::kCoreVersion);
  return 0;
}
