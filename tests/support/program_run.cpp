// Runs a real program binary with scripted standard input and captures its standard output and
// standard error.
#include "program_run.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "program_launcher.h"

namespace testing_support {
namespace {

// In the child: puts the replacement on fd, the file opened with flags or the descriptor closed;
// false when the file cannot be opened.
bool Replace(int fd, const Replaced& replaced, int flags) {
  ::close(fd);
  if (replaced.file == nullptr) return true;
  const int opened = ::open(replaced.file, flags);
  if (opened < 0 || ::dup2(opened, fd) != fd) return false;
  if (opened != fd) ::close(opened);
  return true;
}

// Appends what one read of fd brings to text; closes fd and sets it to -1 at its end.
void Collect(int& fd, std::string& text) {
  char buf[65536];
  const ssize_t got = ::read(fd, buf, sizeof buf);
  if (got > 0) {
    text.append(buf, static_cast<std::size_t>(got));
  } else if (got == 0 || errno != EINTR) {
    ::close(fd);
    fd = -1;
  }
}

}  // namespace

void ExecProgram(const char* path, const std::vector<std::string>& arguments) {
  std::vector<const char*> argv;
  for (const char* word : kProgramLauncher) {
    if (word != nullptr) argv.push_back(word);
  }
  argv.push_back(path);
  for (const std::string& argument : arguments) argv.push_back(argument.c_str());
  argv.push_back(nullptr);
  // The launcher, when there is one, is found on PATH; the program's path has a slash.
  ::execvp(argv[0], const_cast<char* const*>(argv.data()));
  ::_exit(127);
}

bool ProgramsRunUnderEmulator() {
  return kProgramLauncher[0] != nullptr;
}

ProgramResult RunProgram(const std::string& path, const std::vector<InputPiece>& input,
                         RunOptions options) {
  int to_child[2], from_child[2], errors[2];
  if (::pipe(to_child) != 0 || ::pipe(from_child) != 0 || ::pipe(errors) != 0) std::abort();
  // Closed before the program starts, so that its very first write finds no reader.
  if (options.output_closed) ::close(from_child[0]);
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(to_child[0], STDIN_FILENO);
    ::dup2(from_child[1], STDOUT_FILENO);
    ::dup2(errors[1], STDERR_FILENO);
    ::close(to_child[0]), ::close(to_child[1]), ::close(from_child[1]);
    ::close(errors[0]), ::close(errors[1]);
    if (!options.output_closed) ::close(from_child[0]);
    if ((options.input && !Replace(STDIN_FILENO, *options.input, O_RDONLY)) ||
        (options.output && !Replace(STDOUT_FILENO, *options.output, O_WRONLY))) {
      ::_exit(126);
    }
    // Dispositions survive exec: set both rather than inherit this process's.
    ::signal(SIGPIPE, options.sigpipe_ignored ? SIG_IGN : SIG_DFL);
    ::signal(SIGALRM, SIG_DFL);
    if (options.alarm_seconds != 0) ::alarm(options.alarm_seconds);
    if (options.address_space_limit != 0) {
      const rlimit limit{options.address_space_limit, options.address_space_limit};
      ::setrlimit(RLIMIT_AS, &limit);
    }
    if (options.file_size_limit != 0) {
      const rlimit limit{options.file_size_limit, options.file_size_limit};
      ::setrlimit(RLIMIT_FSIZE, &limit);
      ::signal(SIGXFSZ, SIG_IGN);
    }
    ExecProgram(path.c_str(), options.arguments);
  }
  ::close(to_child[0]);
  ::close(from_child[1]);
  ::close(errors[1]);
  ::signal(SIGPIPE, SIG_IGN);  // the program may end before taking all of its input
  ::fcntl(to_child[1], F_SETFL, O_NONBLOCK);

  ProgramResult result;
  int out_fd = options.output_closed ? -1 : from_child[0];
  int in_fd = to_child[1];
  int err_fd = errors[0];
  if (options.output) ::close(out_fd), out_fd = -1;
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
  if (options.input || !next_round()) ::close(in_fd), in_fd = -1;
  while (out_fd >= 0 || in_fd >= 0 || err_fd >= 0) {
    pollfd fds[3] = {{in_fd, POLLOUT, 0}, {out_fd, POLLIN, 0}, {err_fd, POLLIN, 0}};
    ::poll(fds, 3, -1);  // a negative descriptor is left out
    if (in_fd >= 0 && (fds[0].revents & (POLLOUT | POLLERR | POLLHUP))) {
      const ssize_t put = ::write(in_fd, rest.data(), rest.size());
      if (put > 0) rest.remove_prefix(static_cast<std::size_t>(put));
      if ((put < 0 && errno != EAGAIN && errno != EINTR) || (rest.empty() && !next_round())) {
        ::close(in_fd);
        in_fd = -1;
      }
    }
    if (out_fd >= 0 && (fds[1].revents & (POLLIN | POLLHUP | POLLERR))) {
      Collect(out_fd, result.output);
      // The end of output ends the feeding too: the program has gone, or will take no more.
      if (out_fd < 0 && in_fd >= 0) ::close(in_fd), in_fd = -1;
    }
    if (err_fd >= 0 && (fds[2].revents & (POLLIN | POLLHUP | POLLERR))) {
      Collect(err_fd, result.errors);
    }
  }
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
