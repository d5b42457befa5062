// Runs both programs on a pseudo-terminal, where what only a terminal shows can be seen: the
// clear at the start of every screen, every prompt on the screen before the program waits for
// the answer, and the line editing of Cyrillic letters. The terminal's TERM is xterm, where the
// programs edit lines themselves, but where a test says otherwise.
//
// Test plan:
//   1. A session through every screen of each program: after each line typed, the terminal has
//      received exactly the echo of the line and the next screen or prompt, clears included.
//   2. Backspace after a Cyrillic letter erases the whole letter and nothing before it, whatever
//      IUTF8 the terminal started with, in UTF-8 and in KOI8-R (whose ё the kernel takes for a
//      UTF-8 continuation byte while IUTF8 is set), by the programs' editor and by the kernel's
//      (TERM unset), and the program leaves IUTF8, and every mode, as it found it.
//   3. Input ended (Ctrl-D) where the cursor is not at the start of a line ends the line.
//   4. A signal that ends the program leaves the terminal's IUTF8 as the program found it, and
//      the program dies of that signal.
//   5. A write into a full pipe that SIGCONT interrupts is made again, every byte through.
//   6. Keys typed while a long listing is written all reach the program after it.
//   7. On a terminal that cannot clear (TERM=dumb, empty or unset) every screen begins on a new
//      line, with no escape sequence.
//   8. Ctrl-Z typed in the middle of a long listing loses no row of it to the kernel's flush, and
//      the continue writes the row in progress again at most once; the terminal's mode is as
//      found at the end.
//   (Stopping and continuing from a shell, and the terminal closed: tmux_test.)
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>
#include <tuple>
#include <vector>

#include "dialogue_texts.h"
#include "file_text.h"
#include "program_run.h"
#include "pty_session.h"
#include "recode.h"

namespace {

using testing_support::kClear;
using testing_support::PtySession;
namespace split = testing_support::split;
namespace line = testing_support::line;

// What the terminal sends back for text the program writes or a line typed: every line break
// goes out as carriage return and line feed, the Enter key is echoed as both, and the end-of-file
// key (Ctrl-D) not at all.
std::string OnTerminal(std::string_view text) {
  std::string out;
  for (const char c : text) {
    if (c == '\n' || c == '\r') {
      out += "\r\n";
    } else if (c != '\x04') {
      out += c;
    }
  }
  return out;
}

struct Step {
  std::string keys;    // a line typed, Enter as "\r"
  std::string screen;  // what the program writes for it before it waits again
};

struct Session {
  const char* program;
  std::string path;
  std::vector<Step> steps;
};

void PrintTo(const Session& s, std::ostream* os) {
  *os << s.program;
}

const std::string kSplitMenu = kClear + split::kMenu;
const std::string kLineMenu = kClear + line::kMenu;

Session Regsplit() {
  const std::string empty = kClear + split::kEmpty;
  return {"regsplit",
          REGSPLIT_PATH,
          {{"", kSplitMenu},
           {"3\r", empty},
           {"x\r", kSplitMenu},
           {"4\r", empty},
           {"x\r", kSplitMenu},
           {"2\r", empty + "\n"},
           {"x\r", kSplitMenu},
           {"1\r", kClear + split::kAskFam},
           {"Иванов\r", split::kAskName},
           {"Иван\r", split::kAskFanem},
           {"Иванович\r", split::kAskDay},
           {"5\r", split::kAskMonth},
           {"мая\r", split::kAskYear},
           {"1990\r", kSplitMenu},
           {"4\r", kClear},
           {"x\r", kSplitMenu},
           {"3\r", kClear + split::kHeading + "Иванов Иван Иванович " + std::string(20, ' ') +
                       "5 мая 1990 " + std::string(13, ' ') + "телец"},
           {"x\r", kSplitMenu},
           {"2\r", kClear + split::kAskFam},
           {"Петров\r", split::kAskName},
           {"Пётр\r", split::kAskFanem},
           {"Петрович\r", split::kMissing},
           {"x\r", kSplitMenu},
           {"2\r", kClear + split::kAskFam},
           {"Иванов\r", split::kAskName},
           {"Иван\r", split::kAskFanem},
           {"Иванович\r", ""},
           {"x\r", kSplitMenu},
           {"0\r", ""}}};
}

Session Regline() {
  const std::string empty = kClear + line::kEmpty;
  return {"regline",
          REGLINE_PATH,
          {{"", kLineMenu},
           {"3\r", kClear + line::kHeading + std::string(27, ' ') + line::kEmpty},
           {"\r", kLineMenu},
           {"4\r", empty},
           {"\r", kLineMenu},
           {"2\r", empty},
           {"\r", kLineMenu},
           {"1\r", kClear + line::kAskFam},
           {"Иванов\r", line::kAskName},
           {"Иван\r", line::kAskFanem},
           {"Иванович\r", line::kAskDate},
           {"5 мая 1990\r", kLineMenu},
           {"4\r", kClear + kLineMenu},
           {"3\r", kClear + line::kHeading + "Иванов Иван Иванович" + std::string(27, ' ') +
                       "5 мая 1990" + std::string(10, ' ') + "телец\n"},
           {"\r", kLineMenu},
           {"2\r", kClear + line::kAskFam},
           {"Петров\r", line::kAskName},
           {"Пётр\r", line::kAskFanem},
           {"Петрович\r", line::kMissing},
           {"\r", kLineMenu},
           {"2\r", kClear + line::kAskFam},
           {"Иванов\r", line::kAskName},
           {"Иван\r", line::kAskFanem},
           {"Иванович\r", kLineMenu},
           {"0\r", ""}}};
}

// Types each step's keys and expects the terminal to receive exactly their echo and the step's
// screen.
void TypeSteps(PtySession& pty, const std::vector<Step>& steps) {
  for (const Step& step : steps) {
    pty.Type(step.keys);
    const std::string expected = OnTerminal(step.keys) + OnTerminal(step.screen);
    ASSERT_EQ(pty.Read(expected.size()), expected) << "after typing " << step.keys;
  }
}

class PtySessionTest : public ::testing::TestWithParam<Session> {};

// Tests that after each line typed the terminal has exactly the echo and the next screen or
// prompt: whatever the program wrote is on the screen before it waits (else the read runs into
// the hang guard), every screen opens with a clear, and nothing else is written.
TEST_P(PtySessionTest, EveryScreenClearedAndEveryPromptShownBeforeTheWait) {
  PtySession pty(GetParam().path, "ru_RU.UTF-8", LOCALES_DIR, true);
  ASSERT_NO_FATAL_FAILURE(TypeSteps(pty, GetParam().steps));
  std::string rest;
  EXPECT_EQ(pty.Wait(rest), 0);
  EXPECT_EQ(rest, "");
}

INSTANTIATE_TEST_SUITE_P(Programs, PtySessionTest, ::testing::Values(Regsplit(), Regline()),
                         [](const auto& info) { return std::string(info.param.program); });

struct Erase {
  const char* what;
  const char* locale;
  const char* codeset;  // of the locale, for the test's own texts
  bool iutf8;           // the terminal's mode before the program starts
  const char* typed;    // a surname typed with backspaces ("\x7f")
  const char* surname;  // what is left of it
};

void PrintTo(const Erase& e, std::ostream* os) {
  *os << e.what;
}

// The columns a UTF-8 text takes: one a character.
std::size_t Columns(std::string_view utf8) {
  std::size_t n = 0;
  for (const char c : utf8) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return n;
}

// The terminals a test runs on: one the programs edit lines on themselves, and one whose TERM
// says nothing (empty: unset), where the kernel edits them.
const std::string kTerms[] = {"xterm", ""};

std::string TermName(const std::string& term) {
  return term.empty() ? "Unset" : term;
}

const char* TermOrUnset(const std::string& term) {
  return term.empty() ? nullptr : term.c_str();
}

class BackspaceTest : public ::testing::TestWithParam<std::tuple<Erase, std::string>> {};

// Tests that a surname mended with backspaces is stored and listed as mended: each backspace
// erases one whole letter, and nothing before it, whether the programs' own line editor or the
// kernel's takes it; and that the terminal's IUTF8, and all its modes, are as they were once the
// program has ended.
TEST_P(BackspaceTest, ErasesTheWholeLetter) {
  const Erase& e = std::get<0>(GetParam());
  if (const auto why = testing_support::CodesetMissing(e.codeset)) GTEST_SKIP() << *why;
  const auto in_locale = [&](std::string_view utf8) {
    return testing_support::Recode(utf8, "UTF-8", e.codeset).value();
  };
  PtySession pty(REGLINE_PATH, e.locale, LOCALES_DIR, e.iutf8, {},
                 TermOrUnset(std::get<1>(GetParam())));
  // Where TERM is unset the screen cannot be cleared: it begins on a new line.
  const bool clears = TermOrUnset(std::get<1>(GetParam())) != nullptr;
  const std::string menu = OnTerminal(in_locale((clears ? kClear : "\n") + line::kMenu));
  ASSERT_EQ(pty.Read(menu.size()), menu);
  pty.Type(in_locale("1\r" + std::string(e.typed) + "\rИван\rИванович\r5 мая 1990\r3\r\r0\r"));
  std::string rest;
  EXPECT_EQ(pty.Wait(rest), 0);
  // The names' field is 47 columns wide.
  const std::string names = std::string(e.surname) + " Иван Иванович";
  const std::string row = in_locale("\r\n" + names + std::string(47 - Columns(names), ' ') +
                                    "5 мая 1990" + std::string(10, ' ') + "телец\r\n");
  EXPECT_NE(rest.find(row), std::string::npos) << rest;
  EXPECT_EQ(pty.Iutf8(), e.iutf8);
  EXPECT_TRUE(pty.ModesAsFound());
}

INSTANTIATE_TEST_SUITE_P(
    Terminals, BackspaceTest,
    ::testing::Combine(
        ::testing::Values(
            Erase{"Utf8TerminalWithoutIutf8", "ru_RU.UTF-8", "UTF-8", false, "Иванова\x7f",
                  "Иванов"},
            Erase{"Utf8TerminalWithIutf8", "ru_RU.UTF-8", "UTF-8", true, "Иванова\x7f", "Иванов"},
            Erase{"CLocaleTerminalWithoutIutf8", "C", "UTF-8", false, "Иванова\x7f", "Иванов"},
            Erase{"Koi8rTerminal", "ru_RU.KOI8-R", "KOI8-R", false, "Иванова\x7f", "Иванов"},
            // KOI8-R's ё (0xA3) is a UTF-8 continuation byte: with IUTF8 set, as a KOI8-R terminal
            // under a UTF-8 one may have it, the backspace over it would erase the м as well.
            Erase{"Koi8rTerminalWithIutf8", "ru_RU.KOI8-R", "KOI8-R", true, "Семён\x7f\x7fёнов",
                  "Семёнов"},
            Erase{"Utf8TerminalWithIutf8OverYo", "ru_RU.UTF-8", "UTF-8", true, "Семён\x7f\x7fёнов",
                  "Семёнов"}),
        ::testing::ValuesIn(kTerms)),
    [](const auto& info) {
      return std::string(std::get<0>(info.param).what) + "Term" + TermName(std::get<1>(info.param));
    });

struct Ending {
  const char* what;
  std::string path;
  std::vector<Step> steps;  // up to the end of input
  std::string rest;         // what the terminal receives once the end-of-file key is typed
  const char* term = "xterm";
};

void PrintTo(const Ending& e, std::ostream* os) {
  *os << e.what;
}

class EndOfInputTest : public ::testing::TestWithParam<Ending> {};

// Tests that the end-of-file key typed where the cursor is not at the start of a line (after a
// question, or after keys typed on the line) makes the program end the line before it ends, so
// that the shell's prompt starts on a line of its own; and that it adds nothing where the cursor
// is at the start of a line already.
TEST_P(EndOfInputTest, LeavesTheCursorAtTheStartOfALine) {
  PtySession pty(GetParam().path, "ru_RU.UTF-8", LOCALES_DIR, true, {}, GetParam().term);
  ASSERT_NO_FATAL_FAILURE(TypeSteps(pty, GetParam().steps));
  pty.Type("\x04");
  std::string rest;
  EXPECT_EQ(pty.Wait(rest), 0);
  EXPECT_EQ(rest, GetParam().rest);
}

INSTANTIATE_TEST_SUITE_P(
    Programs, EndOfInputTest,
    ::testing::Values(
        Ending{"RegsplitAfterAQuestion",
               REGSPLIT_PATH,
               {{"", kSplitMenu}, {"1\r", kClear + split::kAskFam}, {"Смирнов\r", split::kAskName}},
               "\r\n"},
        Ending{"ReglineAfterAQuestion",
               REGLINE_PATH,
               {{"", kLineMenu}, {"1\r", kClear + line::kAskFam}, {"Смирнов\r", line::kAskName}},
               "\r\n"},
        // The menu ends its line; the blanks typed, which are no choice, do not end theirs. The
        // kernel's line editing hands them on at the end-of-file key (the programs' own takes
        // that key on a line with characters for Delete). Without TERM the screen is not cleared
        // but begins on a new line.
        Ending{"RegsplitAfterBlanksOnTheLine",
               REGSPLIT_PATH,
               {{"", "\n" + split::kMenu}, {"   \x04", ""}},
               "\r\n",
               nullptr},
        Ending{"RegsplitAfterAnEmptyLine",
               REGSPLIT_PATH,
               {{"", kSplitMenu}, {"3\r", kClear + split::kEmpty}, {"\r", ""}},
               ""}),
    [](const auto& info) { return std::string(info.param.what); });

struct EndingSignal {
  int signal;
  const char* locale;
  const char* codeset;  // of the locale, for the test's own texts
  bool iutf8;  // the terminal's mode before the program starts: the other way than it needs
};

// The test's name: the signal and the terminal.
std::string Name(const EndingSignal& e) {
  return std::string(sigabbrev_np(e.signal)) + (e.iutf8 ? "_Koi8rWithIutf8" : "_Utf8WithoutIutf8");
}

void PrintTo(const EndingSignal& e, std::ostream* os) {
  *os << Name(e);
}

class EndingSignalTest : public ::testing::TestWithParam<EndingSignal> {};

// Tests that the program, which sets IUTF8 for UTF-8 on a terminal without it and clears it for
// KOI8-R on a terminal with it, puts it back again when the signal ends it, and dies of the signal
// itself, so that the shell sees the usual status.
TEST_P(EndingSignalTest, PutsTheTerminalBackAndDiesOfTheSignal) {
  const EndingSignal& e = GetParam();
  if (const auto why = testing_support::CodesetMissing(e.codeset)) GTEST_SKIP() << *why;
  // SIGQUIT would leave a core file.
  const rlimit no_core{0, 0};
  ::setrlimit(RLIMIT_CORE, &no_core);
  PtySession pty(REGLINE_PATH, e.locale, LOCALES_DIR, e.iutf8);
  const std::string menu =
      OnTerminal(testing_support::Recode(kLineMenu, "UTF-8", e.codeset).value());
  ASSERT_EQ(pty.Read(menu.size()), menu);
  EXPECT_NE(pty.Iutf8(), e.iutf8);
  pty.Signal(e.signal);
  std::string rest;
  int signal = 0;
  EXPECT_EQ(pty.Wait(rest, &signal), -1);
  EXPECT_EQ(signal, e.signal) << ::strsignal(signal);
  EXPECT_EQ(pty.Iutf8(), e.iutf8);
  EXPECT_TRUE(pty.ModesAsFound());
}

std::vector<EndingSignal> EndingSignals() {
  std::vector<EndingSignal> cases;
  for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
    cases.push_back({signal, "ru_RU.UTF-8", "UTF-8", false});
    cases.push_back({signal, "ru_RU.KOI8-R", "KOI8-R", true});
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Signals, EndingSignalTest, ::testing::ValuesIn(EndingSignals()),
                         [](const auto& info) { return Name(info.param); });

// Tests, on a terminal the programs edit lines on, that the keys typed while the program writes a
// long listing all reach it once the listing is written (the pause's Enter and the choice 0 that
// ends the run), and that every row of the listing is there.
TEST(PtyTypeAheadTest, KeysTypedDuringAListingAreAllThere) {
  PtySession pty(REGLINE_PATH, "ru_RU.UTF-8", LOCALES_DIR, true);
  std::string seen;
  // What the terminal receives until it has shown text once more than it had; false when the
  // hang guard runs out first.
  const auto read_until = [&](const std::string& text) {
    const std::size_t from = seen.size();
    while (seen.find(text, from) == std::string::npos) {
      const std::string got = pty.Read(1);
      if (got.empty()) return false;
      seen += got;
    }
    return true;
  };
  const std::string menu = OnTerminal(kLineMenu);
  ASSERT_TRUE(read_until(menu));
  constexpr int kPersons = 300;
  for (int i = 0; i < kPersons; ++i) {
    pty.Type("1\rИванов\rИван\rИванович\r5 мая 1990\r");
    ASSERT_TRUE(read_until(menu)) << "after person " << i;
  }
  pty.Type("3\r");
  ASSERT_TRUE(read_until("телец"));
  // The listing is still being written: the terminal holds the rest until it is read.
  pty.Type("\r0\r");
  // The menu after the pause; what the choice 0 writes then fits the terminal's buffer.
  ASSERT_TRUE(read_until(menu));
  std::string rest;
  EXPECT_EQ(pty.Wait(rest), 0);
  seen += rest;
  std::size_t rows = 0;
  for (std::size_t at = 0; (at = seen.find("телец", at)) != std::string::npos; ++at) ++rows;
  EXPECT_EQ(rows, static_cast<std::size_t>(kPersons));
}

// The steps with a line break where each screen's clear was.
std::vector<Step> WithoutClears(std::vector<Step> steps) {
  for (Step& step : steps) {
    for (std::size_t at; (at = step.screen.find(kClear)) != std::string::npos;) {
      step.screen.replace(at, kClear.size(), "\n");
    }
  }
  return steps;
}

struct Dumb {
  const char* what;
  const char* term;  // unset when null
};

class DumbTerminalTest : public ::testing::TestWithParam<std::tuple<Session, Dumb>> {};

// Tests that on a terminal that cannot clear, each screen begins on a new line and nothing else
// changes: the session of test 1 with a line break for each clear.
TEST_P(DumbTerminalTest, EveryScreenBeginsOnANewLine) {
  const auto& [session, dumb] = GetParam();
  PtySession pty(session.path, "ru_RU.UTF-8", LOCALES_DIR, true, {}, dumb.term);
  ASSERT_NO_FATAL_FAILURE(TypeSteps(pty, WithoutClears(session.steps)));
  std::string rest;
  EXPECT_EQ(pty.Wait(rest), 0);
  EXPECT_EQ(rest, "");
}

INSTANTIATE_TEST_SUITE_P(Programs, DumbTerminalTest,
                         ::testing::Combine(::testing::Values(Regsplit(), Regline()),
                                            ::testing::Values(Dumb{"Dumb", "dumb"},
                                                              Dumb{"Empty", ""},
                                                              Dumb{"Unset", nullptr})),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).program) +
                                  std::get<1>(info.param).what;
                         });

struct LongListing {
  const char* program;
  std::string path;
  std::string addition;  // the keys that add Иванов Иван Иванович, born 5 May 1990
  std::string menu;      // what the program writes when it shows the menu
  std::string heading;
  std::string row;        // of that person
  bool rows_begin_lines;  // each row begins with its line break, rather than ending with it
  int rows;
};

void PrintTo(const LongListing& l, std::ostream* os) {
  *os << l.program << l.rows;
}

// The listing the terminal receives, without the screen's clear.
std::string Listed(const LongListing& l) {
  std::string listing = l.heading;
  for (int i = 0; i < l.rows; ++i) {
    listing += l.rows_begin_lines && i != 0 ? "\n" + l.row
               : l.rows_begin_lines         ? l.row
                                            : l.row + "\n";
  }
  return OnTerminal(listing);
}

// Whether seen is expected but for, at most once, the line in progress at some point written again
// right there, as a continue shows it again where no shell's lines came in between.
bool WithTheLineAgainAtMostOnce(const std::string& seen, const std::string& expected) {
  if (seen == expected) return true;
  if (seen.size() <= expected.size()) return false;
  const std::size_t again = seen.size() - expected.size();
  const std::size_t differs = static_cast<std::size_t>(
      std::mismatch(expected.begin(), expected.end(), seen.begin()).first - expected.begin());
  for (std::size_t at = differs + 1; at-- > 0 && at + again >= differs;) {
    if (at < again || (at > again && expected[at - again - 1] != '\n')) continue;
    const std::string_view line(expected.data() + at - again, again);
    if (line.find('\n') != std::string_view::npos) continue;
    if (seen.compare(0, at, expected, 0, at) == 0 && seen.compare(at, again, line) == 0 &&
        seen.compare(at + again, std::string::npos, expected, at) == 0) {
      return true;
    }
  }
  return false;
}

// Whether the program catches SIGTSTP now, as /proc tells.
bool CatchesStops(pid_t pid) {
  const std::string status = testing_support::ReadFile("/proc/" + std::to_string(pid) + "/status");
  const std::size_t at = status.find("SigCgt:\t");
  if (at == std::string::npos) return false;
  const unsigned long long caught = std::stoull(status.substr(at + 8, 16), nullptr, 16);
  return (caught >> (SIGTSTP - 1) & 1) != 0;
}

// Waits until ready says yes, polling every 10 ms; false when it never does within 20 s.
template <class Ready>
bool Await(Ready ready) {
  for (int tries = 0; tries < 2000; ++tries) {
    if (ready()) return true;
    ::usleep(10'000);
  }
  return false;
}

class LongListingTest : public ::testing::TestWithParam<LongListing> {};

// Tests that Ctrl-Z typed while the program writes a long listing to the terminal loses none of
// its rows: the kernel would discard what is queued on the terminal when the key is typed, had the
// program not set NOFLSH. Here the program's process group is orphaned, so the stop itself is
// dropped by the kernel, and a SIGCONT once the program has handled the stop plays the shell's fg.
// The terminal's mode is as found at the end, after a SIGTERM.
TEST_P(LongListingTest, CtrlZLosesNoRow) {
  const LongListing& l = GetParam();
  if (testing_support::ProgramsRunUnderEmulator()) {
    GTEST_SKIP() << "the emulator's own handlers hide whether the program catches SIGTSTP";
  }
  PtySession pty(l.path, "ru_RU.UTF-8", LOCALES_DIR, true);
  const termios found = pty.started_mode();
  const std::string menu = OnTerminal(kClear + l.menu);
  ASSERT_EQ(pty.Read(menu.size()), menu);
  for (int i = 0; i < l.rows; ++i) {
    pty.Type(l.addition);
    std::string got;
    while (!got.ends_with(menu)) {
      const std::string more = pty.Read(1);
      ASSERT_FALSE(more.empty()) << "addition " << i << ": " << got;
      got += more;
    }
  }
  pty.Type("3\r");
  const std::string expected = Listed(l);
  std::string seen = pty.Read(2048);
  ASSERT_TRUE(CatchesStops(pty.pid()));
  pty.Type("\x1a");
  ASSERT_TRUE(Await([&] { return !CatchesStops(pty.pid()); }));
  pty.Signal(SIGCONT);
  ASSERT_TRUE(Await([&] { return CatchesStops(pty.pid()); }));
  const std::string start = OnTerminal("3\r" + kClear);
  const std::string end = expected.substr(expected.size() - 40);
  while (seen.size() < start.size() + expected.size() || !seen.ends_with(end)) {
    const std::string more = pty.Read(1);
    if (more.empty()) break;
    seen += more;
  }
  pty.Signal(SIGTERM);
  std::string rest;
  pty.Wait(rest);
  seen += rest;
  ASSERT_TRUE(seen.starts_with(start)) << seen.substr(0, 200);
  seen.erase(0, start.size());
  // The kernel echoes no ^Z: the line editor has taken its echo.
  EXPECT_EQ(seen.find("^Z"), std::string::npos);
  const std::size_t rows = static_cast<std::size_t>(
      std::count_if(seen.begin(), seen.end(), [](char c) { return c == '\n'; }));
  EXPECT_TRUE(WithTheLineAgainAtMostOnce(seen, expected))
      << seen.size() << " bytes, " << rows << " line breaks; expected " << expected.size()
      << " bytes; from the first difference: "
      << seen.substr(static_cast<std::size_t>(
                         std::mismatch(expected.begin(), expected.end(), seen.begin()).first -
                         expected.begin()),
                     300);
  // What stty -g prints.
  const termios after = pty.Mode();
  EXPECT_EQ(after.c_iflag, found.c_iflag);
  EXPECT_EQ(after.c_oflag, found.c_oflag);
  EXPECT_EQ(after.c_cflag, found.c_cflag);
  EXPECT_EQ(after.c_lflag, found.c_lflag);
  EXPECT_TRUE(std::equal(std::begin(after.c_cc), std::end(after.c_cc), std::begin(found.c_cc)));
}

std::vector<LongListing> LongListings() {
  // The names' field of regline is 47 columns wide.
  const std::string split_row = "Иванов Иван Иванович " + std::string(20, ' ') + "5 мая 1990 " +
                                std::string(13, ' ') + "телец";
  const std::string line_row =
      "Иванов Иван Иванович" + std::string(27, ' ') + "5 мая 1990" + std::string(10, ' ') + "телец";
  std::vector<LongListing> cases;
  // 400 rows fit in what the terminal queues; 1500 do not, and the stop comes while the program
  // is in the middle of its write.
  for (const int rows : {400, 1500}) {
    cases.push_back({"regsplit", REGSPLIT_PATH, "1\rИванов Иван Иванович 5 мая 1990\r",
                     split::kMenu, split::kHeading, split_row, true, rows});
    cases.push_back({"regline", REGLINE_PATH, "1\rИванов\rИван\rИванович\r5 мая 1990\r",
                     line::kMenu, line::kHeading, line_row, false, rows});
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Programs, LongListingTest, ::testing::ValuesIn(LongListings()),
                         [](const auto& info) {
                           return std::string(info.param.program) +
                                  std::to_string(info.param.rows) + "Rows";
                         });

// The bytes a pipe holds now.
int Held(int fd) {
  int n = 0;
  return ::ioctl(fd, FIONREAD, &n) == 0 ? n : -1;
}

struct FullPipe {
  const char* program;
  std::string path;
  std::string addition;  // the keys of one addition, Enter as "\r"
};

void PrintTo(const FullPipe& f, std::ostream* os) {
  *os << f.program;
}

class InterruptedWriteTest : public ::testing::TestWithParam<FullPipe> {};

// Tests that a write into a full pipe, which SIGCONT interrupts (the program handles it while it
// holds a terminal, as a shell's kill -CONT or fg sends it), is made again: the run ends with
// status 0, nothing on standard error, and every byte of the output through the pipe. The program
// reads the keyboard on a pseudo-terminal and writes to a pipe that nobody reads until the program
// has waited in its write, and been interrupted there, three times.
TEST_P(InterruptedWriteTest, IsMadeAgain) {
  const FullPipe& f = GetParam();
  std::string keys;
  // Few enough keys for the terminal's input queue of 4096 bytes, which the program leaves
  // unread while it waits in its write.
  for (int i = 0; i < 40; ++i) keys += f.addition;
  ASSERT_LT(keys.size(), 4096u);
  keys += "0\r";
  std::string piped = keys;
  std::replace(piped.begin(), piped.end(), '\r', '\n');
  ::setenv("LC_ALL", "ru_RU.UTF-8", 1);
  ::setenv("LOCPATH", LOCALES_DIR, 1);
  const auto whole = testing_support::RunProgram(f.path, piped, {.alarm_seconds = 30});
  ASSERT_EQ(whole.status, 0);
  int out[2], err[2];
  ASSERT_EQ(::pipe2(out, O_CLOEXEC), 0);
  ASSERT_EQ(::pipe2(err, O_CLOEXEC), 0);
  const int room = ::fcntl(out[0], F_SETPIPE_SZ, 4096);
  ASSERT_GT(room, 0);
  ASSERT_GT(whole.output.size(), 2 * static_cast<std::size_t>(room));
  std::string output, errors;
  int signals = 0;
  {
    PtySession pty(f.path, "ru_RU.UTF-8", LOCALES_DIR, true, {out[1], err[1]});
    ::close(out[1]);
    ::close(err[1]);
    pty.Type(keys);
    const std::string proc = "/proc/" + std::to_string(pty.pid());
    // Waits until the program waits in the write of a pipe, where the kernel says it waits
    // ([anon_]pipe_write); false when it never does, or has ended.
    const auto waits_in_write = [&] {
      for (int tries = 0; tries < 400; ++tries) {
        if (testing_support::ReadFile(proc + "/wchan").ends_with("pipe_write")) return true;
        const std::string stat = testing_support::ReadFile(proc + "/stat");
        const std::size_t name_end = stat.rfind(')');
        if (name_end == std::string::npos || stat.compare(name_end, 3, ") Z") == 0) return false;
        ::usleep(50'000);
      }
      return false;
    };
    if (!waits_in_write()) {
      if (testing_support::ReadFile(proc + "/wchan") == "0") {
        GTEST_SKIP() << "this system does not tell where a process waits";
      }
      FAIL() << "never waits in its write, the pipe holding " << Held(out[0]);
    }
    // Each write is the screens before one wait for the keyboard, fewer bytes than a pipe takes
    // at once: the write waits with nothing put, and the signal ends it with EINTR.
    for (; signals < 3 && waits_in_write(); ++signals) {
      pty.Signal(SIGCONT);
      // Long enough for the program to have made its next write.
      ::usleep(100'000);
    }
    char buf[4096];
    for (ssize_t n; (n = ::read(out[0], buf, sizeof buf)) != 0;) {
      if (n > 0) output.append(buf, static_cast<std::size_t>(n));
      if (n < 0 && errno != EINTR) break;
    }
    for (ssize_t n; (n = ::read(err[0], buf, sizeof buf)) != 0;) {
      if (n > 0) errors.append(buf, static_cast<std::size_t>(n));
      if (n < 0 && errno != EINTR) break;
    }
    std::string rest;
    EXPECT_EQ(pty.Wait(rest), 0);
  }
  ::close(out[0]);
  ::close(err[0]);
  EXPECT_EQ(errors, "");
  EXPECT_EQ(signals, 3) << "the program no longer waited in its write";
  EXPECT_EQ(output.size(), whole.output.size());
  EXPECT_EQ(output, whole.output);
}

INSTANTIATE_TEST_SUITE_P(
    Programs, InterruptedWriteTest,
    ::testing::Values(FullPipe{"regsplit", REGSPLIT_PATH, "1 Иванов Иван Иванович 5 мая 1990\r"},
                      FullPipe{"regline", REGLINE_PATH, "1\rИванов\rИван\rИванович\r5 мая 1990\r"}),
    [](const auto& info) { return std::string(info.param.program); });

}  // namespace
