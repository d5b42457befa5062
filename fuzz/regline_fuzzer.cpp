// Fuzzes the whole line-date dialogue with the fuzzer's bytes as the keyboard; an empty line is
// an empty answer.
#include "fuzz/dialogue_fuzz.h"
#include "regline/run.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzing::FuzzDialogue(regline::Run, regline::kOutOfMemory, false, data, size);
  return 0;
}
