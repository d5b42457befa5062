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

// Feeds input through a pipe and collects output through a pipe; address_space_limit, when not
// zero, is the RLIMIT_AS of the program.
ProgramResult RunProgram(const std::string& path, std::string_view input,
                         rlim_t address_space_limit = 0);

}  // namespace testing_support
