// Runs each program in tmux on a window of 80 by 24, drives a session with send-keys and
// compares the listing screen tmux shows with the screen kept in SCREENS_DIR, the one README.md
// shows. tmux, like xterm, wraps lazily: the line break after a full 80-column line does not leave
// an empty line, and a longer row runs on at the start of the next. Then starts each program from
// an interactive shell, bash and dash, as a user does in a terminal window, and there:
//   1. stops it twice with Ctrl-Z and continues it with fg, then ends it by Ctrl-C or by its
//      choice 0: the terminal's modes are as found at each stop and at the end, and the
//      program's own while it runs (a KOI8-R terminal, under luit, as well as UTF-8 ones);
//   2. sends it signals in the orders that once left the terminal changed or the program
//      stopped: a continue without a stop, and an ending signal in the background; and, under
//      dash, changes the terminal's modes while the program is stopped: they are kept;
//   3. after Ctrl-Z and fg at a question, sees the question shown again, and nothing new in the
//      output when it goes to a file or a pipe;
//   4. closes the window while the program waits for the keyboard, again and again: the program
//      ends by SIGHUP every time, silently, and reports the failed read only where SIGHUP is
//      ignored; with standard error on that terminal too, it still ends, with status 1;
//   5. after Ctrl-Z and fg, sees the screen it left shown again once, whenever the stop came: a
//      question whose write the stop came before (output held by Ctrl-S), the menu at the menu,
//      regsplit's last listing row at the listing's wait; and stty -g as before the program;
//   6. types part of an answer and then Ctrl-Z or Ctrl-C: the keys typed do not go to the shell.
// A killed test leaves no server running: a watcher that outlives it ends the server.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "dialogue_texts.h"
#include "file_text.h"
#include "recode.h"

// NOLINTNEXTLINE(readability-redundant-declaration): glibc declares it too, POSIX does not.
extern char** environ;

namespace {

using testing_support::ReadFile;

// A tmux server of its own, on a socket no other tmux uses, in a directory of its own. Both are
// removed by a watcher that outlives the test: when the test ends, or is killed (by its time
// limit, or Ctrl-C), the watcher's end of a pipe closes, and it kills the server, which would
// otherwise run on with its shells, and removes the directory.
class Tmux {
 public:
  Tmux() {
    char dir[] = "/tmp/reg-tmux.XXXXXX";
    if (::mkdtemp(dir) == nullptr) std::abort();
    dir_ = dir;
    int pipe[2];
    // Neither end reaches the server or the shells, or the watcher would never see the end.
    if (::pipe2(pipe, O_CLOEXEC) != 0) std::abort();
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawn_file_actions_adddup2(&actions, pipe[0], STDIN_FILENO);
    ::posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    ::posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    // In a process group of its own, and deaf to the signals that end a run, so that the Ctrl-C
    // that kills the test leaves it to clean up.
    posix_spawnattr_t attributes;
    ::posix_spawnattr_init(&attributes);
    ::posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    ::posix_spawnattr_setpgroup(&attributes, 0);
    // Waits for the end of its input, then kills the server of tmux $0 on $1/socket.
    const std::string script =
        "trap '' INT TERM HUP QUIT; while read -r _; do :; done; "
        "\"$0\" -S \"$1/socket\" kill-server 2>/dev/null; rm -rf \"$1\"";
    std::vector<std::string> argv = {"/bin/sh", "-c", script, TMUX_PATH, dir_};
    std::vector<char*> ptrs;
    for (std::string& a : argv) ptrs.push_back(a.data());
    ptrs.push_back(nullptr);
    if (::posix_spawn(&watcher_, "/bin/sh", &actions, &attributes, ptrs.data(), environ) != 0) {
      std::abort();
    }
    ::posix_spawnattr_destroy(&attributes);
    ::posix_spawn_file_actions_destroy(&actions);
    ::close(pipe[0]);
    watching_ = pipe[1];
  }
  // The watcher ends the server, if it has not ended with its last window, and removes the
  // directory.
  ~Tmux() {
    ::close(watching_);
    while (::waitpid(watcher_, nullptr, 0) < 0 && errno == EINTR) {
    }
  }
  Tmux(const Tmux&) = delete;
  Tmux& operator=(const Tmux&) = delete;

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
  pid_t watcher_ = -1;
  int watching_ = -1;  // the test's end of the watcher's pipe
};

// The screen as capture-pane prints it (trailing blanks dropped), without the empty lines under
// the last line written.
std::string Visible(std::string screen) {
  while (screen.ends_with("\n\n")) screen.pop_back();
  return screen;
}

// The lines of the screen that have been written, without the blanks that end them.
std::vector<std::string> Lines(const std::string& screen) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = screen.find('\n', start)) != std::string::npos; start = end + 1) {
    lines.push_back(screen.substr(start, end - start));
  }
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  return lines;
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
};

void PrintTo(const Listing& l, std::ostream* os) {
  *os << l.program;
}

const Listing kListings[] = {{"regsplit", REGSPLIT_PATH}, {"regline", REGLINE_PATH}};

std::string ScreenPath(const Listing& l) {
  return std::string(SCREENS_DIR "/") + l.program + "-listing.txt";
}

// Everything typed up to the choice of the listing, kept beside the screen with a line feed for
// each Enter; tmux's keys send Enter as a carriage return.
std::string ListingKeys(const Listing& l) {
  std::string keys = ReadFile(std::string(SCREENS_DIR "/") + l.program + "-listing.keys");
  std::replace(keys.begin(), keys.end(), '\n', '\r');
  return keys;
}

class TmuxListingTest : public ::testing::TestWithParam<Listing> {};

// Tests that the listing screen tmux shows once the program waits at the listing's pause is the
// kept screen. Typed ahead, the keys echo before the listing clears the screen.
TEST_P(TmuxListingTest, ShowsTheKeptScreen) {
  const std::string expected = ReadFile(ScreenPath(GetParam()));
  ASSERT_FALSE(expected.empty()) << "missing " << ScreenPath(GetParam());
  const std::string keys = ListingKeys(GetParam());
  ASSERT_FALSE(keys.empty()) << "missing the keys of " << ScreenPath(GetParam());
  Tmux tmux;
  tmux.Run({"new-session", "-d", "-x", "80", "-y", "24", "-e", "LC_ALL=ru_RU.UTF-8", "-e",
            // NOLINTNEXTLINE(bugprone-suspicious-missing-comma): the name joins the macro's path.
            "LOCPATH=" LOCALES_DIR, GetParam().path});
  // The keys go to the program once its menu shows, as a user types them.
  ASSERT_TRUE(Await([&] {
    return tmux.Run({"capture-pane", "-p"}).find("0-") != std::string::npos;
  })) << tmux.Run({"capture-pane", "-p"});
  tmux.Run({"send-keys", "-l", keys});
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

// A process as /proc shows it.
struct ProcessStat {
  char state;   // R, S (waiting, as for the keyboard), T (stopped), Z (ended, not yet reaped) ...
  pid_t ppid;   // its parent
  pid_t pgrp;   // its process group
  pid_t tpgid;  // the foreground process group of its terminal
};

// The process's line in /proc, or none once the process has gone.
std::optional<ProcessStat> Stat(pid_t pid) {
  const std::string line = ReadFile("/proc/" + std::to_string(pid) + "/stat");
  // The command's name, in parentheses, may hold anything; the fields after it do not.
  const std::size_t name_end = line.rfind(')');
  if (name_end == std::string::npos) return std::nullopt;
  ProcessStat stat{};
  long ppid = 0, pgrp = 0, session = 0, tty = 0, tpgid = 0;
  // NOLINTNEXTLINE(cert-err34-c): the fields read are counted; the kernel's numbers fit a long.
  if (std::sscanf(line.c_str() + name_end + 1, " %c %ld %ld %ld %ld %ld", &stat.state, &ppid, &pgrp,
                  &session, &tty, &tpgid) != 6) {
    return std::nullopt;
  }
  stat.ppid = static_cast<pid_t>(ppid);
  stat.pgrp = static_cast<pid_t>(pgrp);
  stat.tpgid = static_cast<pid_t>(tpgid);
  return stat;
}

// The last process that descends from root child by child (the job a shell runs, under luit the
// job of the shell luit runs), or root itself.
pid_t Youngest(pid_t root) {
  for (bool found = true; found;) {
    found = false;
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
      const std::string name = entry.path().filename();
      if (name.find_first_not_of("0123456789") != std::string::npos) continue;
      const pid_t pid = static_cast<pid_t>(std::stol(name));
      const std::optional<ProcessStat> stat = Stat(pid);
      if (stat && stat->ppid == root) {
        root = pid;
        found = true;
        break;
      }
    }
  }
  return root;
}

// The child of parent that runs the program at path, or 0 when none does.
pid_t ChildRunning(pid_t parent, const std::string& path) {
  std::error_code error;
  const std::filesystem::path program = std::filesystem::canonical(path, error);
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    const std::string name = entry.path().filename();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    const pid_t pid = static_cast<pid_t>(std::stol(name));
    const std::optional<ProcessStat> stat = Stat(pid);
    if (stat && stat->ppid == parent &&
        std::filesystem::read_symlink(entry.path() / "exe", error) == program) {
      return pid;
    }
  }
  return 0;
}

constexpr const char* kLuit = "/usr/bin/luit";

// The terminal a program is started on from a shell.
enum class Window {
  kUtf8,   // tmux's own, UTF-8 (with IUTF8 set or not, as the typed stty says)
  kKoi8r,  // a KOI8-R terminal under luit in tmux's
};

// An interactive shell (bash or dash) in a tmux window of 80 by 24, as a terminal window has it:
// the shell alone, without the start-up files of this machine, with the prompt "$ ", in a
// ru_RU locale of the window's encoding.
class ShellWindow {
 public:
  ShellWindow(const std::string& shell, Window window) {
    std::vector<std::string> start = {
        "new-session",        "-d",    "-x", "80", "-y", "24", "env", "-i", "TERM=screen",
        "PATH=/usr/bin:/bin", "PS1=$ "};
    if (window == Window::kKoi8r) {
      for (const char* word :
           {"LC_ALL=C.UTF-8", kLuit, "-encoding", "KOI8-R", "--", "env", "LC_ALL=ru_RU.KOI8-R"}) {
        start.push_back(word);
      }
    } else {
      start.push_back("LC_ALL=ru_RU.UTF-8");
    }
    start.push_back("LOCPATH=" LOCALES_DIR);
    start.push_back(shell);
    if (shell.ends_with("bash")) start.push_back("--norc");
    start.push_back("-i");
    tmux_.Run(start);
  }

  std::string Screen() const { return tmux_.Run({"capture-pane", "-p"}); }
  // Whether the shell waits at its prompt, on the screen's last line written.
  bool Prompts() const {
    const std::vector<std::string> lines = Lines(Screen());
    return !lines.empty() && lines.back() == "$";
  }
  bool Shows(const std::string& text) const { return Screen().find(text) != std::string::npos; }
  // Types text as it is.
  void Type(const std::string& text) const { tmux_.Run({"send-keys", "-l", text}); }
  // Presses a key named as tmux names it (C-z, C-c).
  void Press(const char* key) const { tmux_.Run({"send-keys", key}); }
  // The column the cursor stands in.
  int CursorX() const { return std::stoi(tmux_.Run({"display-message", "-p", "#{cursor_x}"})); }
  // The screen with each line that the terminal wrapped joined to its next.
  std::string Joined() const { return tmux_.Run({"capture-pane", "-p", "-J"}); }
  // Gives the window another width, as a user does who drags its edge.
  void Resize(int columns) const {
    tmux_.Run({"resize-window", "-x", std::to_string(columns), "-y", "24"});
  }
  // Closes the window, as a user closes a terminal window.
  void Close() const { tmux_.Run({"kill-pane"}); }
  // The shell's process.
  pid_t Shell() const {
    return static_cast<pid_t>(std::stol(tmux_.Run({"list-panes", "-F", "#{pane_pid}"})));
  }
  // The process of the job the shell runs now: the shell itself when it runs none.
  pid_t Job() const { return Youngest(Shell()); }
  // A path in a directory of the window's own, for files the commands typed write.
  std::string File(const char* name) const { return tmux_.dir() + "/" + name; }

 private:
  Tmux tmux_;
};

// The shell at /bin, or empty when this machine has none.
std::string ShellPath(const char* shell) {
  const std::string path = std::string("/bin/") + shell;
  return ::access(path.c_str(), X_OK) == 0 ? path : std::string();
}

// Whether the terminal's flag, as stty names it (ixany), is set in what stty -a printed; none
// when it does not say.
std::optional<bool> FlagIn(const std::string& stty, const std::string& flag) {
  for (const char* before : {" ", "\n"}) {
    if (stty.find(before + ("-" + flag)) != std::string::npos) return false;
    if (stty.find(before + flag) != std::string::npos) return true;
  }
  return std::nullopt;
}

// Whether the terminal's IUTF8 is set in what stty -a printed; none when it does not say.
std::optional<bool> Iutf8In(const std::string& stty) {
  return FlagIn(stty, "iutf8");
}

// Waits until the program pid is in the terminal's foreground and waits for the keyboard, as it
// does once it has taken the terminal again after a continue.
bool AwaitReading(pid_t pid) {
  return Await([&] {
    const std::optional<ProcessStat> stat = Stat(pid);
    return stat && stat->state == 'S' && stat->tpgid == stat->pgrp;
  });
}

struct JobControl {
  const char* shell;  // bash puts back its own terminal modes when a job stops, dash does not
  std::string path;
  Window window;
  std::string menu_end;  // the last line of the menu
  std::string keys;      // an addition whose surname is mistyped and mended with backspaces
  std::string row;       // the listing row of that addition
  std::string leave;     // what ends the listing's pause
  bool by_choice;        // the program ends by the choice 0 rather than by Ctrl-C
};

// The test's name: the shell, the program, the terminal and the ending.
std::string Name(const JobControl& j) {
  return std::string(j.shell) + "_" + (j.path == REGSPLIT_PATH ? "regsplit" : "regline") +
         (j.window == Window::kKoi8r ? "_Koi8r" : "") + (j.by_choice ? "_Exit" : "_CtrlC");
}

void PrintTo(const JobControl& j, std::ostream* os) {
  *os << Name(j);
}

class TmuxJobControlTest : public ::testing::TestWithParam<JobControl> {};

// Tests, on a terminal whose IUTF8 is the other way than the codeset needs (clear for UTF-8, set
// for KOI8-R) in an interactive shell, that the program put IUTF8 back as found each time Ctrl-Z
// stopped it, has it its own way again once fg continued it (backspace erases a whole letter and
// nothing more, after the second continue as after the first, when SIGTSTP's handling must have
// been given back), and puts it back when the run ends: by Ctrl-C, the program dying of SIGINT
// (the shell's status 130), or by the choice 0.
TEST_P(TmuxJobControlTest, TerminalIsAsFoundAtEveryStopAndAtTheEnd) {
  const JobControl& j = GetParam();
  const std::string shell = ShellPath(j.shell);
  if (shell.empty()) GTEST_SKIP() << j.shell << " missing";
  if (j.window == Window::kKoi8r && ::access(kLuit, X_OK) != 0) GTEST_SKIP() << "luit missing";
  const bool found = j.window == Window::kKoi8r;
  const ShellWindow window(shell, j.window);
  ASSERT_TRUE(Await([&] { return window.Prompts(); })) << window.Screen();
  window.Type(std::string(found ? "stty iutf8; " : "stty -iutf8; ") + j.path + "\r");
  ASSERT_TRUE(Await([&] { return window.Shows(j.menu_end); })) << window.Screen();
  const pid_t job = window.Job();
  for (const char* stop : {"stopped-1", "stopped-2"}) {
    ASSERT_TRUE(AwaitReading(job)) << stop;
    window.Press("C-z");
    // Keys typed before the shell has the terminal again may go to the program when it continues.
    ASSERT_TRUE(Await([&] { return window.Prompts(); })) << window.Screen();
    window.Type("stty -a >" + window.File(stop) + "; fg\r");
    ASSERT_TRUE(Await([&] { return !ReadFile(window.File(stop)).empty(); })) << window.Screen();
    EXPECT_EQ(Iutf8In(ReadFile(window.File(stop))), found) << stop;
  }
  ASSERT_TRUE(AwaitReading(job));
  window.Type(j.keys);
  ASSERT_TRUE(Await([&] { return window.Shows("1990"); })) << window.Screen();
  EXPECT_TRUE(window.Shows("\n" + j.row + "\n")) << window.Screen();
  window.Type(j.leave);
  ASSERT_TRUE(Await([&] { return Visible(window.Screen()).ends_with(j.menu_end + "\n"); }))
      << window.Screen();
  if (j.by_choice) {
    window.Type("0\r");
  } else {
    window.Press("C-c");
  }
  // A line typed before the shell prompts again may be lost: dash, when its job died of SIGINT,
  // takes the interrupt for its own and drops the input it has read by then.
  ASSERT_TRUE(Await([&] { return window.Prompts(); })) << window.Screen();
  const std::string ended = window.File("ended");
  window.Type("{ echo status=$?; stty -a; } >" + ended + "\r");
  ASSERT_TRUE(Await([&] { return Iutf8In(ReadFile(ended)).has_value(); })) << window.Screen();
  const std::string after = ReadFile(ended);
  EXPECT_TRUE(after.starts_with(j.by_choice ? "status=0\n" : "status=130\n")) << after;
  EXPECT_EQ(Iutf8In(after), found) << after;
}

// The last line of text, which ends with a line break.
std::string LastLine(const std::string& text) {
  const std::string line = text.substr(0, text.size() - 1);
  return line.substr(line.rfind('\n') + 1);
}

std::vector<JobControl> JobControls() {
  const std::string split_row = "Иванов Иван Иванович " + std::string(20, ' ') + "5 мая 1990 " +
                                std::string(13, ' ') + "телец";
  // The names' field is 47 columns wide.
  const auto line_row = [](const std::string& names, std::size_t columns) {
    return names + std::string(47 - columns, ' ') + "5 мая 1990" + std::string(10, ' ') + "телец";
  };
  std::vector<JobControl> cases;
  for (const char* shell : {"bash", "dash"}) {
    for (const bool by_choice : {false, true}) {
      cases.push_back({shell, REGSPLIT_PATH, Window::kUtf8, LastLine(testing_support::split::kMenu),
                       "1 Иванофф\x7f\x7fв Иван Иванович 5 мая 1990\r3\r", split_row, "x\r",
                       by_choice});
      cases.push_back({shell, REGLINE_PATH, Window::kUtf8, LastLine(testing_support::line::kMenu),
                       "1\rИванофф\x7f\x7fв\rИван\rИванович\r5 мая 1990\r3\r",
                       line_row("Иванов Иван Иванович", 20), "\r", by_choice});
    }
    // KOI8-R's ё is a UTF-8 continuation byte: with IUTF8 set, the backspace over it would erase
    // the м before it as well.
    cases.push_back({shell, REGLINE_PATH, Window::kKoi8r, LastLine(testing_support::line::kMenu),
                     "1\rСемён\x7f\x7fёнов\rИван\rИванович\r5 мая 1990\r3\r",
                     line_row("Семёнов Иван Иванович", 21), "\r", true});
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Shells, TmuxJobControlTest, ::testing::ValuesIn(JobControls()),
                         [](const auto& info) { return Name(info.param); });

struct Started {
  const char* shell;
  const char* program;
  std::string path;
};

void PrintTo(const Started& s, std::ostream* os) {
  *os << s.shell << "_" << s.program;
}

// Each program from each shell.
std::vector<Started> EveryStart() {
  std::vector<Started> cases;
  for (const char* shell : {"bash", "dash"}) {
    cases.push_back({shell, "regsplit", REGSPLIT_PATH});
    cases.push_back({shell, "regline", REGLINE_PATH});
  }
  return cases;
}

std::string StartName(const ::testing::TestParamInfo<Started>& info) {
  return std::string(info.param.shell) + "_" + info.param.program;
}

// A window whose shell has started the program on a UTF-8 terminal without IUTF8, the program
// waiting at its menu; the job's process in job().
class StartedWindow {
 public:
  explicit StartedWindow(const Started& s) : window_(ShellPath(s.shell), Window::kUtf8) {
    if (!Await([&] { return window_.Prompts(); })) return;
    window_.Type("stty -iutf8; " + s.path + "\r");
    if (!Await([&] { return window_.Shows("0-"); })) return;
    job_ = window_.Job();
    ready_ = AwaitReading(job_);
  }
  // False when the shell's prompt or the program's menu never showed.
  bool ready() const { return ready_; }
  const ShellWindow& window() const { return window_; }
  pid_t job() const { return job_; }
  // Once the shell prompts again: its status of the job, and whether IUTF8 is set, from stty -a;
  // empty when the shell never prompts.
  std::string StatusAndModes(const char* before = "") const {
    if (!Await([&] { return window_.Prompts(); })) return {};
    const std::string ended = window_.File("ended");
    window_.Type(std::string(before) + "{ echo status=$?; stty -a; } >" + ended + "\r");
    Await([&] { return Iutf8In(ReadFile(ended)).has_value(); });
    return ReadFile(ended);
  }

 private:
  ShellWindow window_;
  pid_t job_ = 0;
  bool ready_ = false;
};

class TmuxSignalOrderTest : public ::testing::TestWithParam<Started> {};

// Tests that a continue with no stop before it (kill -CONT) does not make the program take its
// own IUTF8 for the one it found: the choice 0 then leaves the terminal without IUTF8, as found.
TEST_P(TmuxSignalOrderTest, ContinueWithoutAStopThenExitLeavesTheModesAsFound) {
  if (ShellPath(GetParam().shell).empty()) GTEST_SKIP() << GetParam().shell << " missing";
  const StartedWindow started(GetParam());
  ASSERT_TRUE(started.ready()) << started.window().Screen();
  ::kill(started.job(), SIGCONT);
  started.window().Type("0\r");
  const std::string after = started.StatusAndModes();
  EXPECT_TRUE(after.starts_with("status=0\n")) << after;
  EXPECT_EQ(Iutf8In(after), false) << after;
}

INSTANTIATE_TEST_SUITE_P(Shells, TmuxSignalOrderTest, ::testing::ValuesIn(EveryStart()), StartName);

// Tests, under dash, which leaves the terminal's modes as the job left them when it stops, that
// the modes the user sets while the program is stopped are those the terminal ends with: the
// program, in a KOI8-R locale, clears IUTF8, puts it back when Ctrl-Z stops it, and must note
// afresh at fg what it then finds (IUTF8 cleared by the user, and IXANY set), rather than put
// back at the end what it found at the start.
TEST(TmuxModesChangedWhileStoppedTest, DashRegsplitKoi8rEndsAsTheUserLeftTheTerminal) {
  const std::string dash = ShellPath("dash");
  if (dash.empty()) GTEST_SKIP() << "dash missing";
  if (::access(LOCALES_DIR "/ru_RU.KOI8-R/LC_CTYPE", F_OK) != 0) {
    GTEST_SKIP() << "the test locale ru_RU.KOI8-R is missing";
  }
  if (const auto why = testing_support::CodesetMissing("KOI8-R")) GTEST_SKIP() << *why;
  const ShellWindow window(dash, Window::kUtf8);
  ASSERT_TRUE(Await([&] { return window.Prompts(); })) << window.Screen();
  window.Type("stty iutf8 -ixany; LC_ALL=ru_RU.KOI8-R " REGSPLIT_PATH "\r");
  ASSERT_TRUE(Await([&] { return window.Shows("0-"); })) << window.Screen();
  const pid_t job = window.Job();
  ASSERT_TRUE(AwaitReading(job));
  window.Press("C-z");
  ASSERT_TRUE(Await([&] { return window.Prompts(); })) << window.Screen();
  const std::string stopped = window.File("stopped");
  window.Type("stty -a >" + stopped + "; stty -iutf8 ixany; fg\r");
  ASSERT_TRUE(Await([&] { return !ReadFile(stopped).empty(); })) << window.Screen();
  EXPECT_EQ(Iutf8In(ReadFile(stopped)), true) << "at the stop";
  ASSERT_TRUE(AwaitReading(job));
  window.Type("0\r");
  const std::string ended = window.File("ended");
  window.Type("{ echo status=$?; stty -a; } >" + ended + "\r");
  ASSERT_TRUE(Await([&] { return Iutf8In(ReadFile(ended)).has_value(); })) << window.Screen();
  const std::string after = ReadFile(ended);
  EXPECT_TRUE(after.starts_with("status=0\n")) << after;
  EXPECT_EQ(Iutf8In(after), false) << after;
  EXPECT_EQ(FlagIn(after, "ixany"), true) << after;
}

struct ToTheBackground {
  const char* what;
  const char* program;
  std::string path;
  bool by_sigstop;            // stopped by kill -STOP, not by Ctrl-Z
  const char* while_stopped;  // typed before bg
  bool iutf8;                 // the terminal's IUTF8 at the end
};

void PrintTo(const ToTheBackground& b, std::ostream* os) {
  *os << b.what << "_" << b.program;
}

class TmuxBackgroundEndingTest : public ::testing::TestWithParam<ToTheBackground> {};

// Tests, under bash, that a program stopped and sent to the background with bg ends by the SIGTERM
// of kill %1 there (status 143), rather than being stopped once more by a change of the
// terminal's modes from the background; and that the terminal's IUTF8 is then the shell's, or the
// user's, as it was while the program was stopped.
TEST_P(TmuxBackgroundEndingTest, EndsByTheSignal) {
  const ToTheBackground& b = GetParam();
  if (ShellPath("bash").empty()) GTEST_SKIP() << "bash missing";
  const StartedWindow started({"bash", b.program, b.path});
  ASSERT_TRUE(started.ready()) << started.window().Screen();
  if (b.by_sigstop) {
    ::kill(started.job(), SIGSTOP);
  } else {
    started.window().Press("C-z");
  }
  ASSERT_TRUE(Await([&] {
    const std::optional<ProcessStat> stat = Stat(started.job());
    return stat && stat->state == 'T';
  }));
  ASSERT_TRUE(Await([&] { return started.window().Prompts(); })) << started.window().Screen();
  started.window().Type(std::string(b.while_stopped) + "bg\r");
  // On one line, so that bash tells of the job's end, and forgets the job, only after the wait.
  // A wait returns at once with a stop's status (128 and SIGSTOP, SIGTSTP or SIGTTIN) while bash
  // still holds the job for stopped, so it is asked again until bash knows the end; a stop by
  // SIGTTOU, a change of the terminal's modes from the background, ends the asking.
  const std::string after = started.StatusAndModes(
      "kill %1; until wait %1 2>/dev/null; s=$?; [ $s -lt 147 ] || [ $s -gt 149 ]; do :; done; "
      "(exit $s); ");
  ASSERT_FALSE(after.empty()) << "in state " << Stat(started.job()).value_or(ProcessStat{}).state
                              << "\n"
                              << started.window().Screen();
  EXPECT_TRUE(after.starts_with("status=143\n")) << after;
  EXPECT_EQ(Iutf8In(after), b.iutf8) << after;
}

std::vector<ToTheBackground> BackgroundEndings() {
  std::vector<ToTheBackground> cases;
  for (const auto& [program, path] :
       {std::pair{"regsplit", REGSPLIT_PATH}, {"regline", REGLINE_PATH}}) {
    // bash puts back its own modes when the job stops.
    cases.push_back({"StoppedBySigstop", program, path, true, "", false});
    cases.push_back({"StoppedByCtrlZThenSttyIutf8", program, path, false, "stty iutf8; ", true});
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Bash, TmuxBackgroundEndingTest, ::testing::ValuesIn(BackgroundEndings()),
                         [](const auto& info) {
                           return std::string(info.param.what) + "_" + info.param.program;
                         });

// A question as the screen shows it: capture-pane drops the blank it ends with.
std::string Shown(const std::string& question) {
  return question.substr(0, question.find_last_not_of(' ') + 1);
}

// The first two questions of an addition.
struct Questions {
  std::string fam;
  std::string name;
};

Questions QuestionsOf(const std::string& path) {
  namespace split = testing_support::split;
  namespace line = testing_support::line;
  return path == REGSPLIT_PATH ? Questions{split::kAskFam, split::kAskName}
                               : Questions{line::kAskFam, line::kAskName};
}

class TmuxQuestionAgainTest : public ::testing::TestWithParam<Started> {};

// Tests that after Ctrl-Z at a question and fg, the question is shown again, on a line of its own
// under the shell's lines, and that the answer typed there is taken: the next question follows on
// the next line. Twice, so that the second stop is seen as well.
TEST_P(TmuxQuestionAgainTest, ShowsTheQuestionAgainAfterFg) {
  if (ShellPath(GetParam().shell).empty()) GTEST_SKIP() << GetParam().shell << " missing";
  const Questions ask = QuestionsOf(GetParam().path);
  const StartedWindow started(GetParam());
  ASSERT_TRUE(started.ready()) << started.window().Screen();
  const ShellWindow& window = started.window();
  const auto last_line = [&] {
    const std::vector<std::string> lines = Lines(window.Screen());
    return lines.empty() ? std::string() : lines.back();
  };
  window.Type("1\r");
  ASSERT_TRUE(Await([&] { return last_line() == Shown(ask.fam); })) << window.Screen();
  for (int stop = 1; stop <= 2; ++stop) {
    ASSERT_TRUE(AwaitReading(started.job()));
    window.Press("C-z");
    ASSERT_TRUE(Await([&] { return window.Prompts(); })) << window.Screen();
    window.Type("fg\r");
    // Under the job's name, which the shell writes as fg continues the job.
    ASSERT_TRUE(Await([&] {
      const std::vector<std::string> lines = Lines(window.Screen());
      return lines.size() >= 2 && lines.back() == Shown(ask.fam) &&
             lines[lines.size() - 2].ends_with(GetParam().program);
    })) << "after stop "
        << stop << "\n"
        << window.Screen();
  }
  window.Type("Иванов\r");
  ASSERT_TRUE(Await([&] {
    const std::vector<std::string> lines = Lines(window.Screen());
    return lines.size() >= 2 && lines.back() == Shown(ask.name) &&
           lines[lines.size() - 2] == ask.fam + "Иванов";
  })) << window.Screen();
}

INSTANTIATE_TEST_SUITE_P(Shells, TmuxQuestionAgainTest, ::testing::ValuesIn(EveryStart()),
                         StartName);

struct Redirected {
  Started start;
  const char* what;
  const char* redirection;  // of standard output, to a file named after it
};

std::string Name(const Redirected& r) {
  return std::string(r.start.shell) + "_" + r.start.program + "_" + r.what;
}

void PrintTo(const Redirected& r, std::ostream* os) {
  *os << Name(r);
}

class TmuxRedirectedTest : public ::testing::TestWithParam<Redirected> {};

// Tests that where standard output is a file or a pipe, Ctrl-Z and fg at a question add nothing to
// the output: it is the dialogue as a script gives it, up to the end of input at the next
// question.
TEST_P(TmuxRedirectedTest, AddsNothingAfterFg) {
  const Redirected& r = GetParam();
  if (ShellPath(r.start.shell).empty()) GTEST_SKIP() << r.start.shell << " missing";
  const Questions ask = QuestionsOf(r.start.path);
  const std::string menu =
      r.start.path == REGSPLIT_PATH ? testing_support::split::kMenu : testing_support::line::kMenu;
  const ShellWindow window(ShellPath(r.start.shell), Window::kUtf8);
  ASSERT_TRUE(Await([&] { return window.Prompts(); })) << window.Screen();
  const std::string output = window.File("output");
  window.Type(r.start.path + " " + r.redirection + output + "\r");
  // Keys that come with the Enter of the shell's command line may be the shell's: each line is
  // typed once the program reads.
  ASSERT_TRUE(Await([&] { return ReadFile(output) == menu; })) << ReadFile(output);
  pid_t program = 0;
  ASSERT_TRUE(Await([&] { return (program = ChildRunning(window.Shell(), r.start.path)) != 0; }));
  ASSERT_TRUE(AwaitReading(program));
  window.Type("1\r");
  ASSERT_TRUE(Await([&] { return ReadFile(output) == menu + ask.fam; })) << ReadFile(output);
  window.Press("C-z");
  ASSERT_TRUE(Await([&] { return window.Prompts(); })) << window.Screen();
  window.Type("fg\r");
  ASSERT_TRUE(AwaitReading(program)) << window.Screen();
  window.Type("Иванов\r");
  ASSERT_TRUE(Await([&] { return ReadFile(output).ends_with(ask.name); })) << ReadFile(output);
  window.Press("C-d");
  ASSERT_TRUE(Await([&] { return window.Prompts(); })) << window.Screen();
  EXPECT_EQ(ReadFile(output), menu + ask.fam + ask.name);
}

std::vector<Redirected> Redirections() {
  std::vector<Redirected> cases;
  for (const Started& start : EveryStart()) {
    cases.push_back({start, "File", ">"});
    cases.push_back({start, "Pipe", "| cat >"});
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Shells, TmuxRedirectedTest, ::testing::ValuesIn(Redirections()),
                         [](const auto& info) { return Name(info.param); });

struct HangUp {
  const char* program;
  std::string path;
  bool ignored;             // SIGHUP, as under nohup
  bool errors_on_terminal;  // standard error is the window's terminal, not a file
};

std::string Name(const HangUp& h) {
  return std::string(h.program) + (h.ignored ? "_SighupIgnored" : "") +
         (h.errors_on_terminal ? "_ErrorsOnTheTerminal" : "");
}

void PrintTo(const HangUp& h, std::ostream* os) {
  *os << Name(h);
}

class TmuxHangUpTest : public ::testing::TestWithParam<HangUp> {};

// Tests that closing the window (tmux kill-pane) while the program, started from bash, waits for
// the keyboard ends the program by SIGHUP (status 129) with nothing on its standard error, run
// after run: its read fails on the hung-up terminal before the SIGHUP that bash passes on may
// arrive, and the two race. Where SIGHUP is ignored, the failed read is reported and the status
// is 1; where standard error is the hung-up terminal too, that report fails as well, and the
// program must still end with status 1 rather than try again and again. A shell between bash and
// the program, with a trap of its own, outlives the hang-up to tell the program's status.
TEST_P(TmuxHangUpTest, EndsAsTheHangUpDoes) {
  const HangUp& h = GetParam();
  if (ShellPath("bash").empty()) GTEST_SKIP() << "bash missing";
  for (int run = 1; run <= (h.ignored ? 1 : 6); ++run) {
    const ShellWindow window(ShellPath("bash"), Window::kUtf8);
    ASSERT_TRUE(Await([&] { return window.Prompts(); })) << window.Screen();
    const std::string errors = window.File("errors"), status = window.File("status");
    // In the C locale, the reason of a failed read is in English whatever the window's locale.
    // Without the leak check at exit: LeakSanitizer stops the program by ptrace to look, and the
    // SIGHUP and SIGCONT the kernel sends an orphaned process group with a stopped member leave
    // it spinning there.
    window.Type(std::string("sh -c 'trap ") + (h.ignored ? "\"\"" : ":") +
                " HUP; (LC_ALL=C ASAN_OPTIONS=detect_leaks=0 exec \"$0\"" +
                (h.errors_on_terminal ? "" : " 2>\"$1\"") + "); echo $? >\"$2\"' " + h.path + " " +
                errors + " " + status + "\r");
    ASSERT_TRUE(Await([&] { return window.Shows("0-"); })) << window.Screen();
    const pid_t job = window.Job();
    ASSERT_TRUE(AwaitReading(job));
    window.Close();
    const bool ended = Await([&] { return !ReadFile(status).empty(); });
    // A program that never ends, SIGHUP ignored, would outlive the test.
    if (!ended) ::kill(job, SIGKILL);
    ASSERT_TRUE(ended) << "run " << run << ": the program did not end";
    EXPECT_EQ(ReadFile(status), h.ignored ? "1\n" : "129\n") << "run " << run;
    if (h.errors_on_terminal) continue;
    EXPECT_EQ(ReadFile(errors),
              h.ignored ? std::string(h.program) + ": read error: Input/output error\n" : "")
        << "run " << run;
  }
}

INSTANTIATE_TEST_SUITE_P(Bash, TmuxHangUpTest,
                         ::testing::Values(HangUp{"regsplit", REGSPLIT_PATH, false, false},
                                           HangUp{"regline", REGLINE_PATH, false, false},
                                           HangUp{"regsplit", REGSPLIT_PATH, true, false},
                                           HangUp{"regline", REGLINE_PATH, true, false},
                                           HangUp{"regsplit", REGSPLIT_PATH, true, true},
                                           HangUp{"regline", REGLINE_PATH, true, true}),
                         [](const auto& info) { return Name(info.param); });

// The programs' own line editor in a shell's window: each step types keys and waits for the
// last line of the screen, and where it says, the cursor's column.
struct EditStep {
  std::vector<std::string> keys;  // tmux's names of keys (Left, C-a), or text as it is typed
  std::string last_line;
  int cursor_x = -1;  // -1: anywhere
};

// The keys tmux names, which a step presses rather than types.
bool IsKeyName(const std::string& key) {
  static const std::vector<std::string> kNames = {
      "Left", "Right", "Home", "End", "BSpace", "DC",  "Up",  "Down", "F3",   "F5",
      "C-a",  "C-e",   "C-k",  "C-u", "C-w",    "C-d", "C-l", "C-z",  "Enter"};
  return std::find(kNames.begin(), kNames.end(), key) != kNames.end();
}

// The columns of a text that takes one a character.
int Width(const std::string& utf8) {
  return static_cast<int>(
      std::count_if(utf8.begin(), utf8.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

// Types a step's keys and waits for its screen; false, with the screen, when it never comes.
::testing::AssertionResult Typed(const ShellWindow& window, const EditStep& step) {
  for (const std::string& key : step.keys) {
    if (IsKeyName(key)) {
      window.Press(key.c_str());
    } else {
      window.Type(key);
    }
  }
  const auto last_line = [&] {
    const std::vector<std::string> lines = Lines(window.Screen());
    return lines.empty() ? std::string() : lines.back();
  };
  if (Await([&] {
        return last_line() == step.last_line &&
               (step.cursor_x < 0 || window.CursorX() == step.cursor_x);
      })) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "after " << ::testing::PrintToString(step.keys)
                                       << ", the cursor at " << window.CursorX() << ":\n"
                                       << window.Screen();
}

struct Editing {
  const char* shell;
  const char* program;
  std::string path;
  Window window;
};

std::string Name(const Editing& e) {
  return std::string(e.shell) + "_" + e.program + (e.window == Window::kKoi8r ? "_Koi8r" : "");
}

void PrintTo(const Editing& e, std::ostream* os) {
  *os << Name(e);
}

// The questions of an addition, in the order asked.
struct Asked {
  std::string fam, name, fanem, date;
  std::string row;    // the listing's row of the addition the steps make
  std::string leave;  // what ends the listing's pause
};

Asked AskedBy(const std::string& path) {
  namespace split = testing_support::split;
  namespace line = testing_support::line;
  if (path == REGSPLIT_PATH) {
    return {split::kAskFam,
            split::kAskName,
            split::kAskFanem,
            split::kAskDay,
            "Иванов Иван Иванович " + std::string(20, ' ') + "5 мая 1990 " + std::string(13, ' ') +
                "телец",
            "x\r"};
  }
  return {
      line::kAskFam,
      line::kAskName,
      line::kAskFanem,
      line::kAskDate,
      "Иванов Иван Иванович" + std::string(27, ' ') + "5 мая 1990" + std::string(10, ' ') + "телец",
      "\r"};
}

// A window whose shell has started the program between two stty -g, the program at its menu.
class EditingWindow {
 public:
  explicit EditingWindow(const Editing& e) : window_(ShellPath(e.shell), e.window) {
    if (!Await([&] { return window_.Prompts(); })) return;
    window_.Type("stty -g >" + window_.File("before") + "; " + e.path + "; stty -g >" +
                 window_.File("after") + "\r");
    if (!Await([&] { return window_.Shows("0-"); })) return;
    job_ = window_.Job();
    ready_ = AwaitReading(job_);
  }
  bool ready() const { return ready_; }
  const ShellWindow& window() const { return window_; }
  pid_t job() const { return job_; }
  // Ends the input at an empty line (End, Ctrl-U, Ctrl-D), which ends the program and lets the
  // shell run on; the modes stty printed before it started and after it ended.
  std::pair<std::string, std::string> EndedModes() const {
    window_.Press("End");
    window_.Press("C-u");
    window_.Press("C-d");
    Await([&] { return !ReadFile(window_.File("after")).empty(); });
    return {ReadFile(window_.File("before")), ReadFile(window_.File("after"))};
  }

 private:
  ShellWindow window_;
  pid_t job_ = 0;
  bool ready_ = false;
};

// The skips a window needs: its shell, and luit for a KOI8-R one.
std::optional<std::string> Missing(const Editing& e) {
  if (ShellPath(e.shell).empty()) return std::string(e.shell) + " missing";
  if (e.window == Window::kKoi8r && ::access(kLuit, X_OK) != 0) return std::string("luit missing");
  return std::nullopt;
}

// The set-up every editing test shares: the case skipped, with the reason, where the machine
// lacks its shell or luit; the program started in its window and reading at its menu.
class EditingTest : public ::testing::TestWithParam<Editing> {
 protected:
  void SetUp() override {
    if (const auto why = Missing(GetParam())) GTEST_SKIP() << *why;
    started_.emplace(GetParam());
    ASSERT_TRUE(started_->ready()) << started_->window().Screen();
  }
  const EditingWindow& started() const { return *started_; }
  const ShellWindow& window() const { return started_->window(); }

  const Asked ask = AskedBy(GetParam().path);

 private:
  std::optional<EditingWindow> started_;
};

class TmuxLineEditorTest : public EditingTest {};

// Tests every key of the editor on a whole addition, typed as a user types it: a typo mended
// with Left; an earlier answer brought back with Up and edited; Home, End, Delete, Ctrl-A,
// Ctrl-E, Ctrl-W, Ctrl-U, Ctrl-K, Ctrl-D, F3, Down, an unknown key and Ctrl-L; then that the
// listing holds the addition as mended, and that stty -g is the same before and after the run.
TEST_P(TmuxLineEditorTest, EditsWithEveryKey) {
  const int fam = Width(ask.fam), name = Width(ask.name), fanem = Width(ask.fanem);
  const std::vector<EditStep> steps = {
      {{"1", "Enter"}, Shown(ask.fam)},
      {{"Ивнов", "Left", "Left", "Left", "а"}, ask.fam + "Иванов", fam + 3},
      {{"Enter"}, Shown(ask.name)},
      {{"Up"}, ask.name + "Иванов", name + 6},
      {{"BSpace", "BSpace"}, ask.name + "Иван", name + 4},
      {{"Home", "DC", "И"}, ask.name + "Иван", name + 1},
      {{"End"}, ask.name + "Иван", name + 4},
      {{"Enter"}, Shown(ask.fanem)},
      {{"вич", "C-a", "Ивано"}, ask.fanem + "Иванович", fanem + 5},
      {{"C-e", " xyz", "C-w"}, ask.fanem + "Иванович", fanem + 9},
      {{"BSpace", "F5", "C-l"}, ask.fanem + "Иванович", fanem + 8},
      {{"Enter"}, Shown(ask.date)},
      {{"мусор", "C-u"}, Shown(ask.date)},
      {{"F3"}, ask.date + "Иванович"},
      {{"C-u", "Up", "Up", "Down", "Down"}, Shown(ask.date)},
      {{"5 мая 1990 лишнее", "Left", "Left", "Left", "Left", "Left", "Left", "Left", "C-k"},
       ask.date + "5 мая 1990"},
      {{"x", "Left", "C-d"}, ask.date + "5 мая 1990"},
  };
  for (const EditStep& step : steps) ASSERT_TRUE(Typed(window(), step));
  window().Press("Enter");
  ASSERT_TRUE(Await([&] { return window().Shows("0-"); })) << window().Screen();
  window().Type("3\r");
  ASSERT_TRUE(Await([&] { return window().Shows("1990"); })) << window().Screen();
  EXPECT_TRUE(window().Shows("\n" + ask.row + "\n")) << window().Screen();
  window().Type(ask.leave);
  ASSERT_TRUE(Await([&] { return window().Shows("0-"); })) << window().Screen();
  const auto [before, after] = started().EndedModes();
  EXPECT_FALSE(before.empty());
  EXPECT_EQ(before, after);
}

// Tests a line longer than the screen's width: it wraps, and the cursor keeps its place when it
// moves and erases across the wrap.
TEST_P(TmuxLineEditorTest, EditsAcrossTheWrap) {
  const int fam = Width(ask.fam);
  // The first row holds the question and 80 - fam letters.
  const int first = 80 - fam;
  const auto rows = [&](const std::string& text) {
    std::string joined = ask.fam + text;
    std::size_t cut = ask.fam.size();
    for (int i = 0; i < first; ++i) cut += 2;  // the letters are two bytes each
    return joined.substr(cut);
  };
  const auto zh = [](int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += "ж";
    return s;
  };
  ASSERT_TRUE(Typed(window(), {{"1", "Enter"}, Shown(ask.fam)}));
  ASSERT_TRUE(Typed(window(), {{zh(first + 10)}, zh(10), 10}));
  ASSERT_TRUE(Typed(window(), {{"Left", "Left", "Left", "Left", "Left", "Left", "Left", "Left",
                                "Left", "Left", "Left", "Left"},
                               zh(10),
                               78}));
  ASSERT_TRUE(Typed(window(), {{"Ф"}, rows(zh(first - 2) + "Ф" + zh(12)), 79}));
  ASSERT_TRUE(Typed(window(), {{"Right", "Right"}, rows(zh(first - 2) + "Ф" + zh(12)), 1}));
  ASSERT_TRUE(Typed(window(), {{"BSpace", "BSpace", "BSpace"}, rows(zh(first - 2) + zh(10)), 78}));
  ASSERT_TRUE(Typed(window(), {{"C-u", "Enter"}, Shown(ask.name)}));
  const auto [before, after] = started().EndedModes();
  EXPECT_EQ(before, after);
}

// Tests Ctrl-Z in the middle of an edited line, twice: the modes at each stop are those found,
// after fg the line is shown again with the cursor where it was, and editing goes on there.
TEST_P(TmuxLineEditorTest, StopsAndContinuesInTheMiddleOfALine) {
  const int fam = Width(ask.fam);
  ASSERT_TRUE(Typed(window(), {{"1", "Enter"}, Shown(ask.fam)}));
  ASSERT_TRUE(Typed(window(), {{"Ивнов", "Left", "Left", "Left"}, ask.fam + "Ивнов", fam + 2}));
  std::vector<std::string> stopped;
  for (const char* stop : {"stopped-1", "stopped-2"}) {
    ASSERT_TRUE(AwaitReading(started().job())) << stop;
    window().Press("C-z");
    ASSERT_TRUE(Await([&] { return window().Prompts(); })) << window().Screen();
    window().Type("stty -g >" + window().File(stop) + "; fg\r");
    ASSERT_TRUE(Await([&] { return !ReadFile(window().File(stop)).empty(); })) << window().Screen();
    stopped.push_back(ReadFile(window().File(stop)));
    ASSERT_TRUE(AwaitReading(started().job())) << stop;
    ASSERT_TRUE(Typed(window(), {{}, ask.fam + "Ивнов", fam + 2})) << stop;
  }
  ASSERT_TRUE(Typed(window(), {{"а"}, ask.fam + "Иванов", fam + 3}));
  ASSERT_TRUE(Typed(window(), {{"Enter"}, Shown(ask.name)}));
  const auto [before, after] = started().EndedModes();
  EXPECT_EQ(stopped[0], before);
  EXPECT_EQ(stopped[1], before);
  EXPECT_EQ(after, before);
}

// Tests a change of the window's width while a long line is edited: the line is shown again,
// wrapped at the new width with its cursor in place, and editing goes on there.
TEST_P(TmuxLineEditorTest, FollowsANewWidth) {
  const int fam = Width(ask.fam);
  ASSERT_TRUE(Typed(window(), {{"1", "Enter"}, Shown(ask.fam)}));
  std::string text;
  for (int i = 0; i < 70; ++i) text += i % 10 == 9 ? "ф" : "ж";
  window().Type(text);
  const auto joined_last = [&] {
    const std::vector<std::string> lines = Lines(window().Joined());
    return lines.empty() ? std::string() : lines.back();
  };
  ASSERT_TRUE(Await([&] { return joined_last() == ask.fam + text; })) << window().Screen();
  window().Resize(40);
  window().Press("Left");
  window().Type("Щ");
  std::string edited = text;
  edited.insert(edited.size() - 2, "Щ");
  // The cursor after the Щ: fam + 70 columns, at 40 a row.
  ASSERT_TRUE(Await([&] {
    return joined_last() == ask.fam + edited && window().CursorX() == (fam + 70) % 40;
  })) << window().Joined()
      << "cursor at " << window().CursorX();
  const auto [before, after] = started().EndedModes();
  EXPECT_EQ(before, after);
}

std::vector<Editing> Editings() {
  std::vector<Editing> cases;
  for (const char* shell : {"bash", "dash"}) {
    for (const Window window : {Window::kUtf8, Window::kKoi8r}) {
      cases.push_back({shell, "regsplit", REGSPLIT_PATH, window});
      cases.push_back({shell, "regline", REGLINE_PATH, window});
    }
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Shells, TmuxLineEditorTest, ::testing::ValuesIn(Editings()),
                         [](const auto& info) { return Name(info.param); });

// The editor on UTF-8 terminals only, for the characters other codesets lack.
class TmuxUtf8LineEditorTest : public EditingTest {};

// Tests that a double-width character takes two columns: the cursor is placed after it by its
// width, and moves over it whole.
TEST_P(TmuxUtf8LineEditorTest, PlacesTheCursorByWidth) {
  const int fam = Width(ask.fam);
  ASSERT_TRUE(Typed(window(), {{"1", "Enter"}, Shown(ask.fam)}));
  ASSERT_TRUE(Typed(window(), {{"中文", "Left", "x"}, ask.fam + "中x文", fam + 3}));
  ASSERT_TRUE(Typed(window(), {{"Home", "Right"}, ask.fam + "中x文", fam + 2}));
  ASSERT_TRUE(Typed(window(), {{"End", "BSpace"}, ask.fam + "中x", fam + 3}));
  const auto [before, after] = started().EndedModes();
  EXPECT_EQ(before, after);
}

INSTANTIATE_TEST_SUITE_P(Shells, TmuxUtf8LineEditorTest, ::testing::ValuesIn([] {
                           std::vector<Editing> cases = Editings();
                           std::erase_if(
                               cases, [](const Editing& e) { return e.window != Window::kUtf8; });
                           return cases;
                         }()),
                         [](const auto& info) { return Name(info.param); });

// Where the stop comes.
enum class StopPoint {
  kBeforeTheQuestion,  // Ctrl-S holds the output, the program blocks writing the question
  kAtTheMenu,          // while the program waits at its menu
  kAtTheListing,       // at the listing's wait, regsplit's last row without a line break
};

struct ShownOnce {
  Started start;
  const char* what;
  StopPoint stop;
};

std::string Name(const ShownOnce& s) {
  return std::string(s.start.shell) + "_" + s.start.program + "_" + s.what;
}

void PrintTo(const ShownOnce& s, std::ostream* os) {
  *os << Name(s);
}

// How many read calls the process has made, as /proc tells; none when /proc does not say.
std::optional<long> ReadCalls(pid_t pid) {
  const std::string io = ReadFile("/proc/" + std::to_string(pid) + "/io");
  const std::size_t at = io.find("syscr: ");
  if (at == std::string::npos) return std::nullopt;
  return std::stol(io.substr(at + 7));
}

// The lines that follow the last one ending with text.
std::vector<std::string> LinesAfter(const std::vector<std::string>& lines,
                                    const std::string& text) {
  for (std::size_t i = lines.size(); i-- > 0;) {
    if (lines[i].ends_with(text))
      return {lines.begin() + static_cast<std::ptrdiff_t>(i) + 1, lines.end()};
  }
  return {};
}

class TmuxShownOnceTest : public ::testing::TestWithParam<ShownOnce> {};

// Tests that after Ctrl-Z and fg the screen shows what it showed when the program stopped once,
// under the line of the job's name that the shell writes as fg continues it: the question alone
// when the stop came before it was written (the clear that comes with it blanks the shell's
// lines), the whole menu at the menu, the last row at regsplit's listing; and that the terminal's
// modes (stty -g) are as before once the program has ended.
TEST_P(TmuxShownOnceTest, ShowsTheScreenLeftOnce) {
  const ShownOnce& c = GetParam();
  const std::string shell = ShellPath(c.start.shell);
  if (shell.empty()) GTEST_SKIP() << c.start.shell << " missing";
  const ShellWindow window(shell, Window::kUtf8);
  ASSERT_TRUE(Await([&] { return window.Prompts(); })) << window.Screen();
  const std::string before = window.File("before"), after = window.File("after");
  window.Type("stty -g >" + before + "\r");
  ASSERT_TRUE(Await([&] { return !ReadFile(before).empty() && window.Prompts(); }));
  window.Type(c.start.path + "\r");
  ASSERT_TRUE(Await([&] { return window.Shows("0-"); })) << window.Screen();
  const pid_t job = window.Job();
  ASSERT_TRUE(AwaitReading(job));
  const Questions ask = QuestionsOf(c.start.path);
  const std::string menu =
      c.start.path == REGSPLIT_PATH ? testing_support::split::kMenu : testing_support::line::kMenu;
  const std::string row = "Иванов Иван Иванович " + std::string(20, ' ') + "5 мая 1990 " +
                          std::string(13, ' ') + "телец";
  std::vector<std::string> expected;
  if (c.stop == StopPoint::kBeforeTheQuestion) {
    const std::optional<long> calls = ReadCalls(job);
    if (!calls) GTEST_SKIP() << "/proc does not tell the program's read calls";
    window.Press("C-s");
    window.Type("1\r");
    // The program has read the choice and blocks writing the screen that follows.
    ASSERT_TRUE(Await([&] { return ReadCalls(job) > calls && AwaitReading(job); }));
    window.Press("C-z");
    ASSERT_TRUE(Await([&] {
      const std::optional<ProcessStat> stat = Stat(job);
      return stat && stat->state == 'T';
    }));
    window.Press("C-q");
    expected = {Shown(ask.fam)};
  } else if (c.stop == StopPoint::kAtTheMenu) {
    expected = Lines(menu);
  } else {
    window.Type("1 Иванов Иван Иванович 5 мая 1990\r3\r");
    ASSERT_TRUE(Await([&] { return Lines(window.Screen()).back() == row; })) << window.Screen();
    ASSERT_TRUE(AwaitReading(job));
    expected = {row};
  }
  if (c.stop != StopPoint::kBeforeTheQuestion) window.Press("C-z");
  ASSERT_TRUE(Await([&] { return window.Prompts(); })) << window.Screen();
  window.Type("fg\r");
  if (c.stop == StopPoint::kBeforeTheQuestion) {
    ASSERT_TRUE(Await([&] { return Lines(window.Screen()) == expected; })) << window.Screen();
  } else {
    ASSERT_TRUE(Await([&] {
      return LinesAfter(Lines(window.Screen()), c.start.program) == expected;
    })) << window.Screen();
  }
  ASSERT_TRUE(AwaitReading(job));
  // Nothing more comes once the program waits.
  EXPECT_EQ(c.stop == StopPoint::kBeforeTheQuestion
                ? Lines(window.Screen())
                : LinesAfter(Lines(window.Screen()), c.start.program),
            expected)
      << window.Screen();
  window.Press("C-d");
  ASSERT_TRUE(Await([&] { return window.Prompts(); })) << window.Screen();
  window.Type("stty -g >" + after + "\r");
  ASSERT_TRUE(Await([&] { return !ReadFile(after).empty(); })) << window.Screen();
  EXPECT_EQ(ReadFile(after), ReadFile(before));
}

std::vector<ShownOnce> ShownOnceCases() {
  std::vector<ShownOnce> cases;
  for (const Started& start : EveryStart()) {
    cases.push_back({start, "QuestionWrittenAfterTheStop", StopPoint::kBeforeTheQuestion});
    cases.push_back({start, "MenuAtTheMenu", StopPoint::kAtTheMenu});
    if (start.path == REGSPLIT_PATH) {
      cases.push_back({start, "LastRowAtTheListing", StopPoint::kAtTheListing});
    }
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Shells, TmuxShownOnceTest, ::testing::ValuesIn(ShownOnceCases()),
                         [](const auto& info) { return Name(info.param); });

struct TypedAhead {
  Started start;
  const char* key;  // C-z or C-c
};

std::string Name(const TypedAhead& t) {
  return std::string(t.start.shell) + "_" + t.start.program +
         (t.key == std::string("C-z") ? "_CtrlZ" : "_CtrlC");
}

void PrintTo(const TypedAhead& t, std::ostream* os) {
  *os << Name(t);
}

class TmuxTypedAheadTest : public ::testing::TestWithParam<TypedAhead> {};

// Tests that the keys of an answer not yet ended, typed before Ctrl-Z or Ctrl-C, are dropped as
// the kernel drops them, although the program holds NOFLSH: the shell's prompt comes alone.
TEST_P(TmuxTypedAheadTest, KeysTypedBeforeTheSignalStayTheProgramsOwn) {
  const TypedAhead& t = GetParam();
  if (ShellPath(t.start.shell).empty()) GTEST_SKIP() << t.start.shell << " missing";
  const StartedWindow started(t.start);
  ASSERT_TRUE(started.ready()) << started.window().Screen();
  const ShellWindow& window = started.window();
  window.Type("1\r");
  ASSERT_TRUE(Await([&] {
    return Lines(window.Screen()).back() == Shown(QuestionsOf(t.start.path).fam);
  })) << window.Screen();
  ASSERT_TRUE(AwaitReading(started.job()));
  window.Type("Ива");
  ASSERT_TRUE(Await([&] { return window.Shows("Ива"); })) << window.Screen();
  window.Press(t.key);
  ASSERT_TRUE(Await([&] { return window.Prompts(); })) << window.Screen();
  window.Type("echo typed\r");
  ASSERT_TRUE(Await([&] { return window.Shows("\ntyped\n"); })) << window.Screen();
  EXPECT_TRUE(window.Shows("\n$ echo typed\n")) << window.Screen();
  if (t.key == std::string("C-z")) window.Type("kill -9 %1\r");
}

std::vector<TypedAhead> TypedAheadCases() {
  std::vector<TypedAhead> cases;
  for (const Started& start : EveryStart()) {
    cases.push_back({start, "C-z"});
    cases.push_back({start, "C-c"});
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Shells, TmuxTypedAheadTest, ::testing::ValuesIn(TypedAheadCases()),
                         [](const auto& info) { return Name(info.param); });

}  // namespace
