// The scripted sessions of a program's transcript directory.
#include "transcript.h"

#include "file_text.h"

namespace testing_support {

std::string Transcript::input() const {
  return ReadFile(dir + "/" + name + ".in");
}

std::string Transcript::expected() const {
  return ReadFile(dir + "/" + name + ".out");
}

// Keeps the order of cases, and an empty span gives an empty list. Each entry's texts are copied
// into strings; the .in and .out files are read only when input() or expected() is called.
std::vector<Transcript> LoadTranscripts(const std::string& program, const std::string& dir,
                                        std::span<const TranscriptCase> cases) {
  std::vector<Transcript> transcripts;
  for (const TranscriptCase& c : cases)
    transcripts.push_back({program, dir, c.name, c.status, c.what});
  return transcripts;
}

}  // namespace testing_support
