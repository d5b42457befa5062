// The constant texts of both dialogues as the tests expect to see them, in UTF-8: written out once
// here, apart from the programs' own, so that a changed text shows as a failing test. The Wine
// tests' scripts read them from here too (tests/windows/wine_common.sh): each a single literal or
// literals in a row, escaped as in bash's $'...'.
#pragma once

#include <string>

namespace testing_support {

// What clearing the screen writes on a terminal.
inline const std::string kClear = "\x1b[H\x1b[2J";

namespace split {

inline const std::string kMenu =
    "Выберите действие\n1-Добавить\n2-Удалить\n3-Просмотреть\n4-Сортировать\n0-Выход\n";
inline const std::string kAskFam = "Введите фамилию: ";
inline const std::string kAskName = "Введите имя: ";
inline const std::string kAskFanem = "Введите отчество: ";
inline const std::string kAskDay = "Введите день рождения: ";
inline const std::string kAskMonth = "Введите месяц рождения: ";
inline const std::string kAskYear = "Введите год рождения: ";
inline const std::string kEmpty = "Таблица пуста";
inline const std::string kMissing = "Нет такого";
// The listing's heading and rule, up to its first row.
inline const std::string kHeading =
    "Фамилия Имя Отчество                     Дата рождения           Знак зодиака\n"
    "--------------------------------------------------------------------------------\n";
// What the run writes when memory runs out.
// NOLINTNEXTLINE(readability-redundant-string-init): the Wine tests read each text's literal here.
inline const std::string kOutOfMemory = "";

}  // namespace split

namespace line {

inline const std::string kMenu =
    "Выберите действие:\n1-добавить\n2-удалить\n3-просмотреть\n4-сортировать\n0-выход\n";
inline const std::string kAskFam = "Введите Фамилию: ";
inline const std::string kAskName = "Введите Имя: ";
inline const std::string kAskFanem = "Введите Отчество: ";
inline const std::string kAskDate = "Введите Дату рождения: ";
inline const std::string kEmpty = "Таблица пуста\n";
inline const std::string kMissing = "Такого нет";
inline const std::string kHeading =
    "   Фамилия   Имя   Отчество              Дата рождения        Знак зодиака\n"
    "________________________________________________________________________________\n";
inline const std::string kOutOfMemory = "Runtime error 203 at 0001:0000.\n";

}  // namespace line
}  // namespace testing_support
