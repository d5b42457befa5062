// Runs each program in tmux on a window of 80 by 24, drives a session with send-keys and
// compares the listing screen tmux shows with the screen kept in SCREENS_DIR, the one README.md
// shows. tmux, like xterm, wraps lazily: the line break after a full 80-column line does not leave
// an empty line, and a longer row runs on at the start of the next. Then starts each program from
// an interactive shell, bash and dash, and stops, continues and interrupts it there as a user
// does.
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

// NOLINTNEXTLINE(readability-redundant-declaration): glibc declares it too, POSIX does not.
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
    for (const char* file : {"socket", "stopped", "ended"}) ::unlink((dir_ + "/" + file).c_str());
    ::rmdir(dir_.c_str());
  }

  // A directory of the server's own, for files the commands typed write.
  const std::string& dir() const { return dir_; }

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

// Waits until ready says yes, polling every 50 ms; false when it never does within the hang
// guard.
template <class Ready>
bool Await(Ready ready) {
  for (int tries = 0; tries < 400; ++tries) {
    if (ready()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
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
            // NOLINTNEXTLINE(bugprone-suspicious-missing-comma): the name joins the macro's path.
            "LOCPATH=" LOCALES_DIR, GetParam().path});
  tmux.Run({"send-keys", "-l", GetParam().keys});
  // The screen settles once the program waits; only a program that never gets there runs into
  // the hang guard.
  std::string shown;
  Await([&] { return (shown = Visible(tmux.Run({"capture-pane", "-p"}))) == expected; });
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

struct JobControl {
  const char* shell;  // bash puts back its own terminal modes when a job stops, dash does not
  std::string path;
  std::string menu_end;  // the last line of the menu
  std::string keys;      // an addition whose surname is mistyped and mended with backspaces
  std::string row;       // the listing row of that addition
  std::string leave;     // what ends the listing's pause
};

// The test's name: the shell and the program.
std::string Name(const JobControl& j) {
  return std::string(j.shell) + "_" + (j.path == REGSPLIT_PATH ? "regsplit" : "regline");
}

void PrintTo(const JobControl& j, std::ostream* os) {
  *os << Name(j);
}

class TmuxJobControlTest : public ::testing::TestWithParam<JobControl> {};

// Tests, on a terminal without IUTF8 in an interactive shell, that the program put IUTF8 back off
// when Ctrl-Z stopped it, has it on again once fg continued it (backspace erases a whole letter),
// and puts it back off when Ctrl-C ends it, dying of SIGINT: the shell's status 130.
TEST_P(TmuxJobControlTest, TerminalIsAsFoundWhileStoppedAndAfterCtrlC) {
  const JobControl& j = GetParam();
  const std::string shell = std::string("/bin/") + j.shell;
  if (::access(shell.c_str(), X_OK) != 0) GTEST_SKIP() << shell << " missing";
  Tmux tmux;
  const std::string stopped = tmux.dir() + "/stopped", ended = tmux.dir() + "/ended";
  // The shell alone, without the start-up files of this machine.
  std::vector<std::string> start = {"new-session", "-d", "-x", "80", "-y", "24", "env", "-i",
                                    "TERM=screen", "PATH=/usr/bin:/bin", "LC_ALL=ru_RU.UTF-8",
                                    // NOLINTNEXTLINE(bugprone-suspicious-missing-comma): as above.
                                    "LOCPATH=" LOCALES_DIR, "PS1=$ ", shell};
  if (std::string(j.shell) == "bash") start.push_back("--norc");
  start.push_back("-i");
  tmux.Run(start);
  const auto screen = [&] { return tmux.Run({"capture-pane", "-p"}); };
  const auto type = [&](const std::string& keys) { tmux.Run({"send-keys", "-l", keys}); };
  ASSERT_TRUE(Await([&] { return screen().starts_with("$"); })) << screen();
  type("stty -iutf8; " + j.path + "\r");
  ASSERT_TRUE(Await([&] { return screen().find(j.menu_end) != std::string::npos; })) << screen();
  tmux.Run({"send-keys", "C-z"});
  type("stty -a >" + stopped + "; fg\r");
  ASSERT_TRUE(Await([&] { return !ReadFile(stopped).empty(); })) << screen();
  EXPECT_NE(ReadFile(stopped).find("-iutf8"), std::string::npos) << ReadFile(stopped);
  type(j.keys);
  ASSERT_TRUE(Await([&] { return screen().find("1990") != std::string::npos; })) << screen();
  EXPECT_NE(screen().find("\n" + j.row + "\n"), std::string::npos) << screen();
  type(j.leave);
  ASSERT_TRUE(Await([&] { return Visible(screen()).ends_with(j.menu_end + "\n"); })) << screen();
  tmux.Run({"send-keys", "C-c"});
  type("{ echo status=$?; stty -a; } >" + ended + "\r");
  ASSERT_TRUE(Await([&] { return ReadFile(ended).find("iutf8") != std::string::npos; }));
  const std::string after = ReadFile(ended);
  EXPECT_TRUE(after.starts_with("status=130\n")) << after;
  EXPECT_NE(after.find("-iutf8"), std::string::npos) << after;
}

std::vector<JobControl> JobControls() {
  std::vector<JobControl> cases;
  for (const char* shell : {"bash", "dash"}) {
    cases.push_back({shell, REGSPLIT_PATH, "0-Выход",
                     "1 Иванофф\x7f\x7fв Иван Иванович 5 мая 1990\r3\r",
                     "Иванов Иван Иванович " + std::string(20, ' ') + "5 мая 1990 " +
                         std::string(13, ' ') + "телец",
                     "x\r"});
    cases.push_back({shell, REGLINE_PATH, "0-выход",
                     "1\rИванофф\x7f\x7fв\rИван\rИванович\r5 мая 1990\r3\r",
                     "Иванов Иван Иванович" + std::string(27, ' ') + "5 мая 1990" +
                         std::string(10, ' ') + "телец",
                     "\r"});
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Shells, TmuxJobControlTest, ::testing::ValuesIn(JobControls()),
                         [](const auto& info) { return Name(info.param); });

}  // namespace
