// Runs both programs on a pseudo-terminal, where what only a terminal shows can be seen: the
// clear at the start of every screen, every prompt on the screen before the program waits for
// the answer, and the terminal's own line editing of Cyrillic letters.
//
// Test plan:
//   1. A session through every screen of each program: after each line typed, the terminal has
//      received exactly the echo of the line and the next screen or prompt, clears included.
//   2. Backspace after a Cyrillic letter erases the whole letter, whatever IUTF8 the terminal
//      started with, and the program leaves IUTF8 as it found it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pty_session.h"
#include "recode.h"

namespace {

using testing_support::PtySession;

const std::string kClear = "\x1b[H\x1b[2J";

// What the terminal sends back for text the program writes or a line typed: every line break
// goes out as carriage return and line feed, and the Enter key is echoed as both.
std::string OnTerminal(std::string_view text) {
  std::string out;
  for (const char c : text) {
    if (c == '\n' || c == '\r') {
      out += "\r\n";
    } else {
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

const std::string kSplitMenu =
    kClear + "Выберите действие\n1-Добавить\n2-Удалить\n3-Просмотреть\n4-Сортировать\n0-Выход\n";
const std::string kLineMenu =
    kClear + "Выберите действие:\n1-добавить\n2-удалить\n3-просмотреть\n4-сортировать\n0-выход\n";

Session Regsplit() {
  const std::string empty = kClear + "Таблица пуста";
  return {"regsplit",
          REGSPLIT_PATH,
          {{"", kSplitMenu},
           {"3\r", empty},
           {"x\r", kSplitMenu},
           {"4\r", empty},
           {"x\r", kSplitMenu},
           {"2\r", empty + "\n"},
           {"x\r", kSplitMenu},
           {"1\r", kClear + "Введите фамилию: "},
           {"Иванов\r", "Введите имя: "},
           {"Иван\r", "Введите отчество: "},
           {"Иванович\r", "Введите день рождения: "},
           {"5\r", "Введите месяц рождения: "},
           {"мая\r", "Введите год рождения: "},
           {"1990\r", kSplitMenu},
           {"4\r", kClear},
           {"x\r", kSplitMenu},
           {"3\r", kClear + "Фамилия Имя Отчество" + std::string(21, ' ') + "Дата рождения" +
                       std::string(11, ' ') + "Знак зодиака\n" + std::string(80, '-') +
                       "\nИванов Иван Иванович " + std::string(20, ' ') + "5 мая 1990 " +
                       std::string(13, ' ') + "телец"},
           {"x\r", kSplitMenu},
           {"2\r", kClear + "Введите фамилию: "},
           {"Петров\r", "Введите имя: "},
           {"Пётр\r", "Введите отчество: "},
           {"Петрович\r", "Нет такого"},
           {"x\r", kSplitMenu},
           {"2\r", kClear + "Введите фамилию: "},
           {"Иванов\r", "Введите имя: "},
           {"Иван\r", "Введите отчество: "},
           {"Иванович\r", ""},
           {"x\r", kSplitMenu},
           {"0\r", ""}}};
}

const std::string kLineHeading = "   Фамилия   Имя   Отчество" + std::string(14, ' ') +
                                 "Дата рождения" + std::string(8, ' ') + "Знак зодиака\n" +
                                 std::string(80, '_') + "\n";

Session Regline() {
  const std::string empty = kClear + "Таблица пуста\n";
  return {"regline",
          REGLINE_PATH,
          {{"", kLineMenu},
           {"3\r", kClear + kLineHeading + std::string(27, ' ') + "Таблица пуста\n"},
           {"\r", kLineMenu},
           {"4\r", empty},
           {"\r", kLineMenu},
           {"2\r", empty},
           {"\r", kLineMenu},
           {"1\r", kClear + "Введите Фамилию: "},
           {"Иванов\r", "Введите Имя: "},
           {"Иван\r", "Введите Отчество: "},
           {"Иванович\r", "Введите Дату рождения: "},
           {"5 мая 1990\r", kLineMenu},
           {"4\r", kClear + kLineMenu},
           {"3\r", kClear + kLineHeading + "Иванов Иван Иванович" + std::string(27, ' ') +
                       "5 мая 1990" + std::string(10, ' ') + "телец\n"},
           {"\r", kLineMenu},
           {"2\r", kClear + "Введите Фамилию: "},
           {"Петров\r", "Введите Имя: "},
           {"Пётр\r", "Введите Отчество: "},
           {"Петрович\r", "Такого нет"},
           {"\r", kLineMenu},
           {"2\r", kClear + "Введите Фамилию: "},
           {"Иванов\r", "Введите Имя: "},
           {"Иван\r", "Введите Отчество: "},
           {"Иванович\r", kLineMenu},
           {"0\r", ""}}};
}

class PtySessionTest : public ::testing::TestWithParam<Session> {};

// Tests that after each line typed the terminal has exactly the echo and the next screen or
// prompt: whatever the program wrote is on the screen before it waits (else the read runs into
// the hang guard), every screen opens with a clear, and nothing else is written.
TEST_P(PtySessionTest, EveryScreenClearedAndEveryPromptShownBeforeTheWait) {
  PtySession pty(GetParam().path, "ru_RU.UTF-8", LOCALES_DIR, true);
  for (const Step& step : GetParam().steps) {
    pty.Type(step.keys);
    const std::string expected = OnTerminal(step.keys) + OnTerminal(step.screen);
    ASSERT_EQ(pty.Read(expected.size()), expected) << "after typing " << step.keys;
  }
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
};

void PrintTo(const Erase& e, std::ostream* os) {
  *os << e.what;
}

class BackspaceTest : public ::testing::TestWithParam<Erase> {};

// Tests that a surname typed with one letter too many and erased with backspace is stored and
// listed without it, and that the terminal's IUTF8 is as it was once the program has ended.
TEST_P(BackspaceTest, ErasesTheWholeLetter) {
  const Erase& e = GetParam();
  const auto in_locale = [&](std::string_view utf8) {
    return testing_support::Recode(utf8, "UTF-8", e.codeset).value();
  };
  PtySession pty(REGLINE_PATH, e.locale, LOCALES_DIR, e.iutf8);
  const std::string menu = OnTerminal(in_locale(kLineMenu));
  ASSERT_EQ(pty.Read(menu.size()), menu);
  pty.Type(in_locale("1\rИванова\x7f\rИван\rИванович\r5 мая 1990\r3\r\r0\r"));
  std::string rest;
  EXPECT_EQ(pty.Wait(rest), 0);
  const std::string row = in_locale("\r\nИванов Иван Иванович" + std::string(27, ' ') +
                                    "5 мая 1990" + std::string(10, ' ') + "телец\r\n");
  EXPECT_NE(rest.find(row), std::string::npos) << rest;
  EXPECT_EQ(pty.Iutf8(), e.iutf8);
}

INSTANTIATE_TEST_SUITE_P(
    Terminals, BackspaceTest,
    ::testing::Values(Erase{"Utf8TerminalWithoutIutf8", "ru_RU.UTF-8", "UTF-8", false},
                      Erase{"Utf8TerminalWithIutf8", "ru_RU.UTF-8", "UTF-8", true},
                      Erase{"CLocaleTerminalWithoutIutf8", "C", "UTF-8", false},
                      Erase{"Koi8rTerminal", "ru_RU.KOI8-R", "KOI8-R", false}),
    [](const auto& info) { return std::string(info.param.what); });

}  // namespace
