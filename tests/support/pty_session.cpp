// A real program on a pseudo-terminal, driven as a user at the keyboard drives it.
#include "pty_session.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>
#include <utmp.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <iterator>

#include "program_run.h"

namespace testing_support {
namespace {

// Long enough for any machine; only a program that hangs runs into it.
constexpr int kHangGuardMs = 20'000;

}  // namespace

PtySession::PtySession(const std::string& path, const char* locale, const char* locales, bool iutf8,
                       PtyStreams streams, const char* term) {
  winsize size{};
  size.ws_row = 24;
  size.ws_col = 80;
  if (::openpty(&master_, &slave_, nullptr, nullptr, &size) != 0) std::abort();
  termios mode;
  ::tcgetattr(slave_, &mode);
  // Only the IUTF8 bit is changed; the mode is then read back, so that ModesAsFound compares
  // against what the terminal really holds.
  mode.c_iflag = iutf8 ? mode.c_iflag | IUTF8 : mode.c_iflag & ~tcflag_t{IUTF8};
  ::tcsetattr(slave_, TCSANOW, &mode);
  ::tcgetattr(slave_, &started_mode_);
  pid_ = ::fork();
  if (pid_ == 0) {
    ::close(master_);
    // login_tty makes the slave the controlling terminal of a new session and puts it on all three
    // standard streams, so the replacements below must come after it. Status 126 marks a failed
    // setup, apart from the 127 of ExecProgram.
    if (::login_tty(slave_) != 0) ::_exit(126);
    if (streams.output >= 0 && ::dup2(streams.output, STDOUT_FILENO) < 0) ::_exit(126);
    if (streams.errors >= 0 && ::dup2(streams.errors, STDERR_FILENO) < 0) ::_exit(126);
    ::setenv("LC_ALL", locale, 1);
    ::setenv("LOCPATH", locales, 1);
    if (term != nullptr) {
      ::setenv("TERM", term, 1);
    } else {
      ::unsetenv("TERM");
    }
    // Does not return, so the child never runs the parent's code below.
    ExecProgram(path.c_str());
  }
  ::fcntl(master_, F_SETFL, O_NONBLOCK);
}

PtySession::~PtySession() {
  // Wait leaves pid_ at -1, and kill with -1 would signal every process it may reach.
  if (pid_ > 0) {
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
  }
  ::close(master_);
  ::close(slave_);
}

std::string PtySession::Read(std::size_t size) {
  std::string got;
  char buf[4096];
  // size is a minimum: with 50 bytes waiting, Read(10) may return all 50, and Read(0) returns at
  // once without reading.
  while (got.size() < size) {
    pollfd p{master_, POLLIN, 0};
    // The guard covers each wait for more bytes, not the whole call.
    if (::poll(&p, 1, kHangGuardMs) <= 0) break;
    const ssize_t n = ::read(master_, buf, sizeof buf);
    if (n > 0) got.append(buf, static_cast<std::size_t>(n));
    if (n < 0 && errno != EAGAIN && errno != EINTR) break;
  }
  return got;
}

void PtySession::Type(std::string_view keys) {
  while (!keys.empty()) {
    // The terminal may take only some of the keys; the rest are offered again once it has room.
    const ssize_t n = ::write(master_, keys.data(), keys.size());
    if (n > 0) {
      keys.remove_prefix(static_cast<std::size_t>(n));
    } else if (errno == EAGAIN) {
      pollfd p{master_, POLLOUT, 0};
      ::poll(&p, 1, kHangGuardMs);
    } else if (errno != EINTR) {
      return;
    }
  }
}

void PtySession::Signal(int signal) const {
  ::kill(pid_, signal);
}

int PtySession::Wait(std::string& rest, int* signal) {
  int status = 0;
  while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
  }
  pid_ = -1;
  // The program has ended, so everything it wrote is waiting; a read flushes the terminal's
  // buffers before it reports that nothing is left.
  rest.clear();
  char buf[4096];
  // The master is non-blocking and slave_ is still open here, so a drained terminal gives EAGAIN,
  // which ends the loop; EINTR alone is retried.
  for (ssize_t n; (n = ::read(master_, buf, sizeof buf)) > 0 || (n < 0 && errno == EINTR);) {
    if (n > 0) rest.append(buf, static_cast<std::size_t>(n));
  }
  if (signal != nullptr) *signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
  // An exit with 3 returns 3 and sets *signal to 0; an end by SIGKILL returns -1 and sets it to 9.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

termios PtySession::Mode() const {
  termios mode{};
  ::tcgetattr(slave_, &mode);
  return mode;
}

bool PtySession::Iutf8() const {
  termios mode;
  // A mode that cannot be read counts as IUTF8 not set.
  return ::tcgetattr(slave_, &mode) == 0 && (mode.c_iflag & IUTF8) != 0;
}

bool PtySession::ModesAsFound() const {
  const termios mode = Mode();
  return mode.c_iflag == started_mode_.c_iflag && mode.c_oflag == started_mode_.c_oflag &&
         mode.c_cflag == started_mode_.c_cflag && mode.c_lflag == started_mode_.c_lflag &&
         std::equal(std::begin(mode.c_cc), std::end(mode.c_cc), std::begin(started_mode_.c_cc));
}

}  // namespace testing_support
