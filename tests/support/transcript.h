// The scripted sessions of a program's transcript directory, as tests/transcripts/README.md
// describes them; CMake reads each cases.tsv into transcript_cases.h.
#pragma once

#include <ostream>
#include <span>
#include <string>
#include <vector>

namespace testing_support {

// One line of a cases.tsv.
struct TranscriptCase {
  const char* name;
  int status;
  const char* what;
};

struct Transcript {
  std::string program;  // path of the binary
  std::string dir;
  std::string name;
  int status = 0;
  std::string what;

  std::string input() const;     // the bytes of NAME.in
  std::string expected() const;  // the bytes of NAME.out
};

inline void PrintTo(const Transcript& t, std::ostream* os) {
  *os << t.name;
}

// The cases, whose files are in dir, to be run on the binary at program.
std::vector<Transcript> LoadTranscripts(const std::string& program, const std::string& dir,
                                        std::span<const TranscriptCase> cases);

}  // namespace testing_support
