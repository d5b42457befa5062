// Fuzzes the whole split-date dialogue with the fuzzer's bytes as the keyboard; every answer is
// a word, so none may be empty.
#include "fuzz/dialogue_fuzz.h"
#include "regsplit/run.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzing::FuzzDialogue(regsplit::Run, regsplit::kOutOfMemory, true, data, size);
  return 0;
}
