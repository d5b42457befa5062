// Runs each scripted session of a program's transcript directory on the real binary, through
// pipes, and compares exit status and every output byte.
//
// A transcript directory holds NAME.in (standard input), NAME.out (expected standard output) and
// cases.tsv, a line "NAME<TAB>STATUS<TAB>what it shows" per case.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "program_run.h"

namespace {

struct Transcript {
  std::string program;  // path of the binary
  std::string dir;
  std::string name;
  int status = 0;
  std::string what;
};

void PrintTo(const Transcript& t, std::ostream* os) {
  *os << t.name;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<Transcript> Load(const std::string& program, const std::string& dir) {
  std::vector<Transcript> cases;
  std::istringstream manifest(ReadFile(dir + "/cases.tsv"));
  std::string line;
  while (std::getline(manifest, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    Transcript t{program, dir, {}, 0, {}};
    std::string status;
    std::getline(fields, t.name, '\t');
    std::getline(fields, status, '\t');
    std::getline(fields, t.what);
    t.status = std::stoi(status);
    cases.push_back(t);
  }
  return cases;
}

class DialogueTest : public ::testing::TestWithParam<Transcript> {};

// Tests one scripted session: same exit status, same bytes on standard output.
TEST_P(DialogueTest, Transcript) {
  const Transcript& t = GetParam();
  const std::string input = ReadFile(t.dir + "/" + t.name + ".in");
  const std::string expected = ReadFile(t.dir + "/" + t.name + ".out");
  ASSERT_FALSE(expected.empty()) << "missing " << t.name << ".out";
  const auto result = testing_support::RunProgram(t.program, input);
  EXPECT_EQ(result.signal, 0);
  EXPECT_EQ(result.status, t.status) << t.what;
  EXPECT_EQ(result.output, expected) << t.what;
}

std::string CaseName(const ::testing::TestParamInfo<Transcript>& info) {
  std::string name;
  for (const char c : info.param.name)
    name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return name;
}

INSTANTIATE_TEST_SUITE_P(Regsplit, DialogueTest,
                         ::testing::ValuesIn(Load(REGSPLIT_PATH, TRANSCRIPTS_DIR "/regsplit")),
                         CaseName);
INSTANTIATE_TEST_SUITE_P(Regline, DialogueTest,
                         ::testing::ValuesIn(Load(REGLINE_PATH, TRANSCRIPTS_DIR "/regline")),
                         CaseName);

}  // namespace
