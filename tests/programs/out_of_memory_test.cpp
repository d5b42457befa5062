// Runs the real programs under address-space limits: fed additions until memory runs out, and
// through a whole session under every limit from too small to start to large enough.
#include <gtest/gtest.h>

#include <string>

#include "dialogue_texts.h"
#include "file_text.h"
#include "program_run.h"

namespace {

using testing_support::RunOptions;
using testing_support::RunProgram;
namespace split = testing_support::split;
namespace line = testing_support::line;

// qemu-user maps a translation buffer of 128 MiB before the program starts: under these limits it
// cannot start at all.
constexpr const char* kEmulatorTakesTheLimit =
    "the emulator's own mappings exceed the address-space limit";

constexpr rlim_t kAddressSpace = 32 << 20;

std::string Repeated(std::string_view text, std::size_t times) {
  std::string out;
  for (std::size_t i = 0; i < times; ++i) out += text;
  return out;
}

struct Program {
  const char* path;
  std::string addition;  // the keystrokes of one addition, the menu choice included
  std::string menu;
  std::string prompts;  // everything one addition writes after the menu
  int status;           // the exit status when memory runs out
  std::string last_words;
};

// Feeds additions without end and expects, when memory runs out, the status and nothing written
// but the menus and prompts of the additions that succeeded, the last menu and the last words.
void ExpectOutOfMemory(const Program& p) {
  if (testing_support::ProgramsRunUnderEmulator()) GTEST_SKIP() << kEmulatorTakesTheLimit;
  const auto result = RunProgram(p.path, Repeated(p.addition, 1000), RunOptions{0, kAddressSpace});
  ASSERT_EQ(result.signal, 0);
  EXPECT_EQ(result.status, p.status);
  const std::string round = p.menu + p.prompts;
  const std::string tail = p.menu + p.last_words;
  ASSERT_GT(result.output.size(), tail.size());
  const std::size_t rounds_size = result.output.size() - tail.size();
  ASSERT_EQ(rounds_size % round.size(), 0u);
  const std::size_t added = rounds_size / round.size();
  EXPECT_GT(added, 10'000u) << "memory ran out too early to be the records";
  EXPECT_EQ(result.output, Repeated(round, added) + tail);
}

// Tests that regsplit ends with status 1 and no message.
TEST(OutOfMemoryTest, RegsplitEndsWithStatusOne) {
  ExpectOutOfMemory({REGSPLIT_PATH, "1 Иванов Иван Иванович 5 мая 1990\n", split::kMenu,
                     split::kAskFam + split::kAskName + split::kAskFanem + split::kAskDay +
                         split::kAskMonth + split::kAskYear,
                     1, split::kOutOfMemory});
}

// Tests that regline writes its run-time error 203 line and ends with status 203, asking nothing.
TEST(OutOfMemoryTest, ReglineEndsWithRuntimeError203) {
  ExpectOutOfMemory({REGLINE_PATH, "1\nИванов\nИван\nИванович\n5 мая 1990\n", line::kMenu,
                     line::kAskFam + line::kAskName + line::kAskFanem + line::kAskDate, 203,
                     line::kOutOfMemory});
}

struct Sweep {
  const char* name;  // also the name of its transcript directory
  const char* path;
  int status;  // the exit status when memory runs out
  std::string last_words;
};

void PrintTo(const Sweep& s, std::ostream* os) {
  *os << s.name;
}

class AddressSpaceSweepTest : public ::testing::TestWithParam<Sweep> {};

// Tests the session that visits every screen under limits from 3 MiB to 12 MiB, 64 KiB apart:
// each run the dynamic loader lets start either ends with the out-of-memory ending, having
// written a prefix of the session's output, or completes it; none dies of a signal.
TEST_P(AddressSpaceSweepTest, EveryLimitGivesTheEndingOrTheWholeSession) {
  if (testing_support::ProgramsRunUnderEmulator()) GTEST_SKIP() << kEmulatorTakesTheLimit;
  const Sweep& p = GetParam();
  const std::string dir = std::string(TRANSCRIPTS_DIR) + "/" + p.name;
  const std::string input = testing_support::ReadFile(dir + "/tour-01-every-screen-and-read.in");
  const std::string whole = testing_support::ReadFile(dir + "/tour-01-every-screen-and-read.out");
  int endings = 0, completed = 0;
  for (rlim_t limit = 3 << 20; limit <= 12 << 20; limit += 64 << 10) {
    const auto result = RunProgram(p.path, input, RunOptions{1, limit, 10});
    if (result.status == 127) continue;  // the loader could not map the program
    ASSERT_EQ(result.signal, 0) << "limit " << limit;
    if (result.status == 0) {
      EXPECT_EQ(result.output, whole) << "limit " << limit;
      ++completed;
      continue;
    }
    EXPECT_EQ(result.status, p.status) << "limit " << limit;
    ASSERT_TRUE(result.output.ends_with(p.last_words)) << "limit " << limit;
    EXPECT_TRUE(whole.starts_with(
        std::string_view(result.output).substr(0, result.output.size() - p.last_words.size())))
        << "limit " << limit;
    ++endings;
  }
  EXPECT_GT(endings, 0) << "no limit was tight enough to end the run";
  EXPECT_GT(completed, 0) << "no limit was large enough for the session";
}

INSTANTIATE_TEST_SUITE_P(Programs, AddressSpaceSweepTest,
                         ::testing::Values(Sweep{"regsplit", REGSPLIT_PATH, 1, split::kOutOfMemory},
                                           Sweep{"regline", REGLINE_PATH, 203, line::kOutOfMemory}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
