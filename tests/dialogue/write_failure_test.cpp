// Fails each write of a whole session in turn, in process: in run n the n-th write takes half of
// its bytes and fails, and so does every write after it, as on a disk that has filled up. Every
// run must report the failure once, with the sink's reason, end with status 1 and have written a
// prefix of what the session writes, attempting no write after the failed one.
#include <gtest/gtest.h>

#include <string>
#include <type_traits>

#include "codec/utf8_codec.h"
#include "core/record_pool.h"
#include "file_text.h"
#include "memory_stream.h"
#include "regline/run.h"
#include "regsplit/run.h"

namespace {

// Takes every write until the one to fail, counted from 1 (none for 0).
class FillingSink final : public console::ByteSink {
 public:
  explicit FillingSink(long fail_at) : fail_at_(fail_at) {}
  bool Write(std::string_view bytes) override {
    ++writes;
    if (fail_at_ == 0 || writes < fail_at_) {
      text.append(bytes);
      return true;
    }
    if (writes == fail_at_) text.append(bytes.substr(0, bytes.size() / 2));
    Fail("No space left on device");
    return false;
  }

  std::string text;
  long writes = 0;

 private:
  long fail_at_;
};

struct Outcome {
  int status;
  std::string output;
  std::string errors;
  long writes;
};

template <class Register>
struct Program {
  const char* name;
  int (*run)(console::Terminal&, Register&);
  std::string addition;  // the keystrokes of one addition, the menu choice included
  std::string listing;   // the keystrokes of a listing and of the pause after it, and of the end
};

// Runs the session on input read chunk bytes at a time, failing write n (none for 0); the writes
// are counted until the terminal has gone.
template <class Register>
Outcome RunFailing(const Program<Register>& p, std::string_view input, std::size_t chunk, long n) {
  Register reg;
  testing_support::StringSource source(input, chunk);
  FillingSink sink(n);
  testing_support::StringSink errors;
  int status = 0;
  {
    codec::Utf8Codec codec;
    console::Terminal term(source, sink, errors, codec, console::ScreenStart::kNothing);
    status = p.run(term, reg);
  }
  reg::Clear(reg);
  reg::RecordPool<std::remove_pointer_t<decltype(reg.first)>>::ReleaseAll();
  return {status, std::move(sink.text), std::move(errors.text), sink.writes};
}

template <class Register>
void ExpectEveryWriteFailureEndsTheRun(const Program<Register>& p, const std::string& input,
                                       std::size_t chunk) {
  const Outcome normal = RunFailing(p, input, chunk, 0);
  ASSERT_EQ(normal.status, 0);
  ASSERT_EQ(normal.errors, "");
  ASSERT_GT(normal.writes, 2) << "too few writes to fail in turn";
  ::testing::Test::RecordProperty("writes", std::to_string(normal.writes));
  const std::string report = std::string(p.name) + ": write error: No space left on device\n";
  for (long n = 1; n <= normal.writes; ++n) {
    const Outcome o = RunFailing(p, input, chunk, n);
    EXPECT_EQ(o.status, 1) << "write " << n;
    EXPECT_EQ(o.errors, report) << "write " << n;
    EXPECT_EQ(o.writes, n) << "write " << n << ": writes after the failure";
    EXPECT_TRUE(normal.output.starts_with(o.output)) << "write " << n;
  }
}

const Program<regsplit::Register> kRegsplit = {"regsplit", regsplit::Run,
                                               "1 Иванов Иван Иванович 5 мая 1990\n", "3 x 0\n"};
const Program<regline::Register> kRegline = {"regline", regline::Run,
                                             "1\nИванов\nИван\nИванович\n5 мая 1990\n", "3\n\n0\n"};

// The session that visits every screen, read a byte at a time, so that output is flushed before
// nearly every read.
template <class Register>
void ExpectForEveryScreen(const Program<Register>& p) {
  ExpectEveryWriteFailureEndsTheRun(
      p,
      testing_support::ReadFile(std::string(TRANSCRIPTS_DIR) + "/" + p.name +
                                "/tour-01-every-screen-and-read.in"),
      1);
}

// Additions and a listing several times the output buffer, so that the buffer is flushed as it
// fills too.
template <class Register>
void ExpectForLargeListing(const Program<Register>& p) {
  std::string input;
  for (int i = 0; i < 8'000; ++i) input += p.addition;
  ExpectEveryWriteFailureEndsTheRun(p, input + p.listing, 4096);
}

// Tests regsplit on the session of every screen.
TEST(WriteFailureTest, RegsplitEveryScreenAtEveryWrite) {
  ExpectForEveryScreen(kRegsplit);
}

// Tests regline on the session of every screen.
TEST(WriteFailureTest, ReglineEveryScreenAtEveryWrite) {
  ExpectForEveryScreen(kRegline);
}

// Tests regsplit on a large listing.
TEST(WriteFailureTest, RegsplitLargeListingAtEveryWrite) {
  ExpectForLargeListing(kRegsplit);
}

// Tests regline on a large listing.
TEST(WriteFailureTest, ReglineLargeListingAtEveryWrite) {
  ExpectForLargeListing(kRegline);
}

}  // namespace
