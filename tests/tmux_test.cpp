// Runs each program in tmux on a window of 80 by 24, drives a session with send-keys and
// compares the listing screen tmux shows with the screen kept in SCREENS_DIR, the one README.md
// shows. tmux, like xterm, wraps lazily: the line break after a full 80-column line does not leave
// an empty line, and a longer row runs on at the start of the next.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "file_text.h"

extern char** environ;

namespace {

using testing_support::ReadFile;

// A tmux server of its own, on a socket no other tmux uses, ended with the test.
class Tmux {
 public:
  Tmux() {
    char dir[] = "/tmp/reg-tmux.XXXXXX";
    if (::mkdtemp(dir) == nullptr) std::abort();
    dir_ = dir;
  }
  ~Tmux() {
    Run({"kill-server"});
    ::unlink((dir_ + "/socket").c_str());
    ::rmdir(dir_.c_str());
  }

  // Runs a tmux command (UTF-8 forced, no configuration) and returns what it printed.
  std::string Run(std::vector<std::string> args) const {
    std::vector<std::string> argv = {TMUX_PATH, "-u", "-f", "/dev/null", "-S", dir_ + "/socket"};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> ptrs;
    for (std::string& a : argv) ptrs.push_back(a.data());
    ptrs.push_back(nullptr);
    int out[2];
    // The server tmux starts must not inherit the pipe, or it would never be seen to end.
    if (::pipe2(out, O_CLOEXEC) != 0) std::abort();
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    pid_t pid;
    if (::posix_spawn(&pid, TMUX_PATH, &actions, nullptr, ptrs.data(), environ) != 0) std::abort();
    ::posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    std::string printed;
    char buf[4096];
    for (ssize_t n; (n = ::read(out[0], buf, sizeof buf)) != 0;) {
      if (n > 0) {
        printed.append(buf, static_cast<std::size_t>(n));
      } else if (errno != EINTR) {
        break;
      }
    }
    ::close(out[0]);
    ::waitpid(pid, nullptr, 0);
    return printed;
  }

 private:
  std::string dir_;
};

// The screen as capture-pane prints it (trailing blanks dropped), without the empty lines under
// the last line written.
std::string Visible(std::string screen) {
  while (screen.ends_with("\n\n")) screen.pop_back();
  return screen;
}

struct Listing {
  const char* program;
  std::string path;
  std::string keys;  // everything typed, up to the choice of the listing
};

void PrintTo(const Listing& l, std::ostream* os) {
  *os << l.program;
}

const Listing kListings[] = {
    {"regsplit", REGSPLIT_PATH,
     "1 Иванов Иван Иванович 5 мая 1990\r"
     "1 Петрова Анна Сергеевна 28 октября 1985\r"
     "1 Преображенская Александра Константиновна 30 Мая 2001\r"
     "3\r"},
    {"regline", REGLINE_PATH,
     "1\rИванов\rИван\rИванович\r5 мая 1990\r"
     "1\rПетрова\rАнна\rСергеевна\r28 октября 1985 г.\r"
     "1\rСалтыков-Щедрин\rМария-Елизавета\rАлександровна-Кюри\r28 сентября 1985 года\r"
     "3\r"},
};

std::string ScreenPath(const Listing& l) {
  return std::string(SCREENS_DIR "/") + l.program + "-listing.txt";
}

class TmuxListingTest : public ::testing::TestWithParam<Listing> {};

// Tests that the listing screen tmux shows once the program waits at the listing's pause is the
// kept screen. Typed ahead, the keys echo before the listing clears the screen.
TEST_P(TmuxListingTest, ShowsTheKeptScreen) {
  const std::string expected = ReadFile(ScreenPath(GetParam()));
  ASSERT_FALSE(expected.empty()) << "missing " << ScreenPath(GetParam());
  Tmux tmux;
  tmux.Run({"new-session", "-d", "-x", "80", "-y", "24", "-e", "LC_ALL=ru_RU.UTF-8", "-e",
            "LOCPATH=" LOCALES_DIR, GetParam().path});
  tmux.Run({"send-keys", "-l", GetParam().keys});
  // The screen settles once the program waits; only a program that never gets there runs into
  // the hang guard.
  std::string shown;
  for (int tries = 0; tries < 400 && shown != expected; ++tries) {
    if (tries != 0) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    shown = Visible(tmux.Run({"capture-pane", "-p"}));
  }
  EXPECT_EQ(shown, expected);
}

// Tests that README.md shows each kept screen whole, as a fenced block.
TEST_P(TmuxListingTest, ReadmeShowsTheKeptScreen) {
  const std::string screen = ReadFile(ScreenPath(GetParam()));
  ASSERT_FALSE(screen.empty());
  EXPECT_NE(ReadFile(README_PATH).find("```text\n" + screen + "```\n"), std::string::npos)
      << "README.md does not show " << ScreenPath(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Programs, TmuxListingTest, ::testing::ValuesIn(kListings),
                         [](const auto& info) { return std::string(info.param.program); });

}  // namespace
