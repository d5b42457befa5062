// Runs a real program binary with scripted standard input and captures its standard output.
#pragma once

#include <sys/resource.h>
#include <string>
#include <string_view>

namespace testing_support {

struct ProgramResult {
  int status = -1;  // exit status, or -1 when a signal ended the program
  int signal = 0;
  std::string output;
};

struct RunOptions {
  std::size_t repeat = 1;          // input is fed this many times over; 0: until the program ends
  rlim_t address_space_limit = 0;  // RLIMIT_AS of the program, when not zero
};

// Feeds input through a pipe and collects output through a pipe.
ProgramResult RunProgram(const std::string& path, std::string_view input, RunOptions options = {});

}  // namespace testing_support
