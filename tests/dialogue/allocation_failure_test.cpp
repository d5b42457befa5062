// Fails each allocation of a whole session in turn, in process: the k-th allocation of run k.
// Every run must end the way the program ends when memory runs out, having written a prefix of
// what the session writes, with the register sound; none may crash, leak or end otherwise.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <string>
#include <type_traits>

#include "chain_check.h"
#include "codec/utf8_codec.h"
#include "core/record_pool.h"
#include "dialogue/out_of_memory.h"
#include "file_text.h"
#include "memory_stream.h"
#include "regline/run.h"
#include "regsplit/run.h"
#include "replaced_operator_new.h"

namespace {

long fail_at = 0;      // the allocation to fail, counted from 1; 0 for none
long allocations = 0;  // allocations made while counting
bool counting = false;

}  // namespace

// Fails the allocation fail_at while counting.
void* testing_support::Allocate(std::size_t size) {
  if (counting && ++allocations == fail_at) {
    // What operator new does when no memory is left: the handler, which throws, or bad_alloc.
    if (const std::new_handler handler = std::get_new_handler()) handler();
    throw std::bad_alloc();
  }
  if (void* p = std::malloc(size != 0 ? size : 1)) return p;
  throw std::bad_alloc();
}

namespace {

// Collects what is written without allocating while the run is counted.
class ReservedSink final : public console::ByteSink {
 public:
  ReservedSink() { text.reserve(1 << 20); }
  bool Write(std::string_view bytes) override {
    if (text.size() + bytes.size() > text.capacity()) std::abort();  // the reserve is too small
    text.append(bytes);
    return true;
  }
  std::string text;
};

struct Outcome {
  int status;
  std::string output;
  long allocations;
};

template <class Register>
struct Program {
  const char* name;
  int (*run)(console::Terminal&, Register&);
  const dialogue::OutOfMemoryEnding& out_of_memory;
};

// Runs the session as main does, failing allocation k (none for 0), with the register checked
// and released afterwards.
template <class Register>
Outcome RunFailing(const Program<Register>& p, const std::string& input, long k) {
  Register reg;
  testing_support::StringSource source(input);
  ReservedSink sink, errors;
  fail_at = k, allocations = 0, counting = true;
  const int status = dialogue::EndOnLackOfMemory(p.out_of_memory, sink, [&] {
    codec::Utf8Codec codec;
    console::Terminal term(source, sink, errors, codec, console::ScreenStart::kNothing);
    return p.run(term, reg);
  });
  counting = false;
  EXPECT_TRUE(testing_support::VerifyChain(reg)) << "allocation " << k;
  reg::Clear(reg);
  // Each run takes its records from empty pools, as a process does, so that the first addition's
  // record needs a block of its own.
  reg::RecordPool<std::remove_pointer_t<decltype(reg.first)>>::ReleaseAll();
  EXPECT_EQ(errors.text, "") << "allocation " << k;
  return {status, sink.text, allocations};
}

template <class Register>
void ExpectEveryFailureEndsTheRun(const Program<Register>& p) {
  const std::string input = testing_support::ReadFile(std::string(TRANSCRIPTS_DIR) + "/" + p.name +
                                                      "/tour-01-every-screen-and-read.in");
  const Outcome normal = RunFailing(p, input, 0);
  ASSERT_EQ(normal.status, 0);
  ASSERT_GT(normal.allocations, 0);
  ::testing::Test::RecordProperty("allocations", std::to_string(normal.allocations));
  for (long k = 1; k <= normal.allocations; ++k) {
    const Outcome o = RunFailing(p, input, k);
    if (o.status == 0) {
      EXPECT_EQ(o.output, normal.output) << "allocation " << k << " failed unnoticed";
      continue;
    }
    EXPECT_EQ(o.status, p.out_of_memory.status) << "allocation " << k;
    const std::string_view words = p.out_of_memory.last_words;
    ASSERT_TRUE(o.output.ends_with(words)) << "allocation " << k;
    const std::string before = o.output.substr(0, o.output.size() - words.size());
    EXPECT_TRUE(normal.output.starts_with(before)) << "allocation " << k;
  }
}

// Tests regsplit: every failure ends the run with status 1 and nothing more written.
TEST(AllocationFailureTest, RegsplitEndsWithStatusOneAtEveryAllocation) {
  ExpectEveryFailureEndsTheRun(
      Program<regsplit::Register>{"regsplit", regsplit::Run, regsplit::kOutOfMemory});
}

// Tests regline: every failure ends the run with the run-time error 203 line and status 203.
TEST(AllocationFailureTest, ReglineEndsWithRuntimeError203AtEveryAllocation) {
  ExpectEveryFailureEndsTheRun(
      Program<regline::Register>{"regline", regline::Run, regline::kOutOfMemory});
}

}  // namespace
