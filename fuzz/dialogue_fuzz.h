// One whole dialogue run in-process with the fuzzer's bytes as the keyboard, then the checks of
// what the run left behind.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "chain_walk.h"
#include "codec/utf8_kernel.h"
#include "console/terminal.h"
#include "core/register.h"
#include "fuzz/finding.h"
#include "in_process_run.h"
#include "record_fields.h"
#include "utf8_check.h"

namespace fuzzing {

// Runs the dialogue until the input ends; a finding unless the status is 0, the output valid
// UTF-8 with no control code but the line feed (nothing typed may drive the terminal), the chain
// sound in both directions and every text within its capacity, and, where every
// answer is a word (answers_are_words), none empty: an empty one was never read. The length of the
// input chooses the codec's path, so that every path runs whole dialogues. Releases the records
// afterwards, so that leak checking sees only what the dialogue lost itself.
template <class Register>
void FuzzDialogue(int (*run)(console::Terminal&, Register&),
                  const dialogue::OutOfMemoryEnding& out_of_memory, bool answers_are_words,
                  const std::uint8_t* data, std::size_t size) {
  using Record = std::remove_pointer_t<decltype(Register::first)>;
  Register reg;
  std::string output;
  const codec::utf8::Path path = codec::utf8::kPaths[size % std::size(codec::utf8::kPaths)].path;
  // Reads of 61 bytes split characters and lines across refills, as a slow terminal would.
  const int status = testing_support::RunInProcess(run, out_of_memory, reg,
                                                   {reinterpret_cast<const char*>(data), size},
                                                   output, nullptr, 61, false, path);
  if (status != 0) Finding("the run did not end with status 0");
  if (!testing_support::IsValidUtf8(output)) Finding("the output is not valid UTF-8");
  for (const char c : output) {
    if ((static_cast<unsigned char>(c) < 0x20 && c != '\n') || c == 0x7F) {
      Finding("a control code reached the terminal");
    }
  }
  std::vector<const Record*> records;
  const std::string fault = testing_support::WalkChain(reg, &records);
  if (!fault.empty()) Finding(fault);
  for (const Record* r : records) {
    if (!testing_support::WithinCapacity(*r)) Finding("a text beyond its capacity");
    for (const testing_support::Field& f : testing_support::Answers(*r)) {
      if (answers_are_words && f.text.empty()) Finding("a record without all its answers");
    }
  }
  reg::Clear(reg);
}

}  // namespace fuzzing
