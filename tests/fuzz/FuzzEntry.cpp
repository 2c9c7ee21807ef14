// libFuzzer entry of one target; CHROMASYN_FUZZ_TARGET names the body in FuzzTargets.h.
#include "FuzzTargets.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  chromasyn::fuzz::quietDiagnostics();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  chromasyn::fuzz::CHROMASYN_FUZZ_TARGET(data, size);
  return 0;
}
