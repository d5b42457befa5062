// The scripted sessions of a program's transcript directory.
#include "transcript.h"

#include <sstream>

#include "file_text.h"

namespace testing_support {

std::string Transcript::input() const {
  return ReadFile(dir + "/" + name + ".in");
}

std::string Transcript::expected() const {
  return ReadFile(dir + "/" + name + ".out");
}

std::vector<Transcript> LoadTranscripts(const std::string& program, const std::string& dir) {
  std::vector<Transcript> cases;
  std::istringstream manifest(ReadFile(dir + "/cases.tsv"));
  std::string line;
  while (std::getline(manifest, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    Transcript t{program, dir, {}, 0, {}};
    std::string status;
    // The first two fields end at a tab and the last takes the rest of the line, so "a\t2\tb\tc"
    // gives name "a", status 2 and what "b\tc".
    std::getline(fields, t.name, '\t');
    std::getline(fields, status, '\t');
    std::getline(fields, t.what);
    // std::stoi throws when the field is empty or does not start with a number, which abandons the
    // whole load.
    t.status = std::stoi(status);
    cases.push_back(t);
  }
  return cases;
}

}  // namespace testing_support
