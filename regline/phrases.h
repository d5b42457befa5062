// Every constant text of the line-date dialogue, encoded once for the terminal.
#pragma once

#include <string>

#include "core/cp866.h"
#include "dialogue/phrasebook.h"
#include "dialogue/row.h"

namespace regline {

struct Phrases : dialogue::Phrasebook {
  using Phrasebook::Phrasebook;

  const std::string menu = Say(reg::cp866::FromUtf8(
      "Выберите действие:\n1-добавить\n2-удалить\n3-просмотреть\n4-сортировать\n0-выход\n"));
  const std::string ask_fam = Say(reg::cp866::FromUtf8("Введите Фамилию: "));
  const std::string ask_name = Say(reg::cp866::FromUtf8("Введите Имя: "));
  const std::string ask_fanem = Say(reg::cp866::FromUtf8("Введите Отчество: "));
  const std::string ask_date = Say(reg::cp866::FromUtf8("Введите Дату рождения: "));
  const std::string empty = Say(reg::cp866::FromUtf8("Таблица пуста\n"));
  const std::string missing = Say(reg::cp866::FromUtf8("Такого нет"));
  const std::string line_break = Say("\n");
  // The heading words end in columns 27, 54 and 74, and the rule fills all 80 columns.
  const std::string heading = Say(dialogue::Row()
                                      .Right(reg::cp866::FromUtf8("Фамилия   Имя   Отчество"), 27)
                                      .Right(reg::cp866::FromUtf8("Дата рождения"), 27)
                                      .Right(reg::cp866::FromUtf8("Знак зодиака"), 20)
                                      .Add("\n")
                                      .Add(std::string(48, '_'))
                                      .Add(std::string(32, '_'))
                                      .Add("\n")
                                      .view());
  const std::string empty_table =
      Say(dialogue::Row().Right(reg::cp866::FromUtf8("Таблица пуста"), 40).Add("\n").view());
  // The run-time error of a heap overflow; the code location is the add screen's.
  const std::string heap_overflow = Say("Runtime error 203 at 0001:0000.\n");
};

}  // namespace regline
