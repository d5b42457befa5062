// Runs a real program binary with scripted standard input and captures its standard output.
#include "program_run.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <iterator>

#include "program_launcher.h"

namespace testing_support {

void ExecProgram(const char* path) {
  const char* argv[std::size(kProgramLauncher) + 1];
  std::size_t n = 0;
  for (const char* word : kProgramLauncher) {
    if (word != nullptr) argv[n++] = word;
  }
  argv[n++] = path;
  argv[n] = nullptr;
  // The launcher, when there is one, is found on PATH; the program's path has a slash.
  ::execvp(argv[0], const_cast<char* const*>(argv));
  ::_exit(127);
}

bool ProgramsRunUnderEmulator() {
  return kProgramLauncher[0] != nullptr;
}

ProgramResult RunProgram(const std::string& path, const std::vector<InputPiece>& input,
                         RunOptions options) {
  int to_child[2], from_child[2];
  if (::pipe(to_child) != 0 || ::pipe(from_child) != 0) std::abort();
  // Closed before the program starts, so that its very first write finds no reader.
  if (options.output_closed) ::close(from_child[0]);
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(to_child[0], STDIN_FILENO);
    ::dup2(from_child[1], STDOUT_FILENO);
    ::close(to_child[0]), ::close(to_child[1]), ::close(from_child[1]);
    if (!options.output_closed) ::close(from_child[0]);
    // Dispositions survive exec: set both rather than inherit this process's.
    ::signal(SIGPIPE, options.sigpipe_ignored ? SIG_IGN : SIG_DFL);
    ::signal(SIGALRM, SIG_DFL);
    if (options.alarm_seconds != 0) ::alarm(options.alarm_seconds);
    if (options.address_space_limit != 0) {
      const rlimit limit{options.address_space_limit, options.address_space_limit};
      ::setrlimit(RLIMIT_AS, &limit);
    }
    ExecProgram(path.c_str());
  }
  ::close(to_child[0]);
  ::close(from_child[1]);
  ::signal(SIGPIPE, SIG_IGN);  // the program may end before taking all of its input
  ::fcntl(to_child[1], F_SETFL, O_NONBLOCK);

  ProgramResult result;
  int out_fd = options.output_closed ? -1 : from_child[0];
  int in_fd = to_child[1];
  std::size_t piece = 0, rounds = 0;
  std::string_view rest;
  // Moves rest on to the next round of input; false when all of it has been fed.
  const auto next_round = [&] {
    for (; piece < input.size(); ++piece, rounds = 0) {
      const InputPiece& p = input[piece];
      if (!p.text.empty() && (p.times == 0 || rounds < p.times)) {
        ++rounds;
        rest = p.text;
        return true;
      }
    }
    return false;
  };
  if (!next_round()) ::close(in_fd), in_fd = -1;
  char buf[65536];
  while (out_fd >= 0 || in_fd >= 0) {
    pollfd fds[2] = {{in_fd, POLLOUT, 0}, {out_fd, POLLIN, 0}};
    ::poll(fds, 2, -1);  // a negative descriptor is left out
    if (in_fd >= 0 && (fds[0].revents & (POLLOUT | POLLERR | POLLHUP))) {
      const ssize_t put = ::write(in_fd, rest.data(), rest.size());
      if (put > 0) rest.remove_prefix(static_cast<std::size_t>(put));
      if ((put < 0 && errno != EAGAIN && errno != EINTR) || (rest.empty() && !next_round())) {
        ::close(in_fd);
        in_fd = -1;
      }
    }
    if (out_fd >= 0 && (fds[1].revents & (POLLIN | POLLHUP | POLLERR))) {
      const ssize_t got = ::read(out_fd, buf, sizeof buf);
      if (got > 0) {
        result.output.append(buf, static_cast<std::size_t>(got));
      } else if (got == 0 || errno != EINTR) {
        break;
      }
    }
  }
  if (in_fd >= 0) ::close(in_fd);
  if (out_fd >= 0) ::close(out_fd);
  int status = 0;
  rusage usage{};
  while (::wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
  }
  result.peak_rss_kib = usage.ru_maxrss;
  if (WIFEXITED(status)) {
    result.status = WEXITSTATUS(status);
  } else if (WIFSIGNALED(status)) {
    result.signal = WTERMSIG(status);
  }
  return result;
}

ProgramResult RunProgram(const std::string& path, std::string_view input, RunOptions options) {
  return RunProgram(path, {{input, options.repeat}}, options);
}

}  // namespace testing_support
