// Runs a real program binary with scripted standard input and captures its standard output and
// standard error.
#pragma once

#include <sys/resource.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace testing_support {

struct ProgramResult {
  int status = -1;  // exit status, or -1 when a signal ended the program
  int signal = 0;
  std::string output;
  std::string errors;     // what the program wrote to standard error
  long peak_rss_kib = 0;  // the program's largest resident set, as wait4 reports it
};

// What a standard stream of the program is in place of the pipe the caller feeds or collects: a
// file opened on it, or, with no file, the descriptor closed.
struct Replaced {
  const char* file = nullptr;
};

struct RunOptions {
  std::size_t repeat = 1;          // input is fed this many times over; 0: until the program ends
  rlim_t address_space_limit = 0;  // RLIMIT_AS of the program, when not zero
  // A hang guard, not a measurement: when not zero, SIGALRM ends the program after this many
  // seconds, and the result shows that signal.
  unsigned alarm_seconds = 0;
  bool output_closed = false;          // standard output is a pipe whose reader has gone
  bool sigpipe_ignored = false;        // the program starts with SIGPIPE ignored instead of default
  std::optional<Replaced> input = {};  // then nothing is fed
  std::optional<Replaced> output = {};  // then nothing is collected
  // RLIMIT_FSIZE of the program, when not zero, with SIGXFSZ ignored, so that a write to a file
  // past the limit fails with EFBIG ("File too large") instead of ending the program.
  rlim_t file_size_limit = 0;
  // The program's arguments after its name.
  std::vector<std::string> arguments = {};
};

// A piece of standard input fed times over in a row (0: until the program ends), so that a huge
// input need not be held in memory.
struct InputPiece {
  std::string_view text;
  std::size_t times = 1;
};

// Replaces this process, a child forked to run a program, by the program at path with arguments:
// directly, or through the emulator that runs this build's programs when they are for another
// architecture. Ends the process with status 127 when the program cannot start.
[[noreturn]] void ExecProgram(const char* path, const std::vector<std::string>& arguments = {});

// Whether this build's programs run under an emulator, whose own memory then counts in every
// limit and measure of the program's. Cannot fail.
bool ProgramsRunUnderEmulator();

// Feeds the pieces in order through a pipe and collects output and errors through pipes;
// options.repeat is not used.
ProgramResult RunProgram(const std::string& path, const std::vector<InputPiece>& input,
                         RunOptions options = {});

// Feeds input options.repeat times over through a pipe and collects output and errors through
// pipes.
ProgramResult RunProgram(const std::string& path, std::string_view input, RunOptions options = {});

}  // namespace testing_support
