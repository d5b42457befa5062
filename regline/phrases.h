// Every constant text of the line-date dialogue, encoded once for the terminal.
#pragma once

#include <string>

#include "core/cp866.h"
#include "dialogue/phrasebook.h"
#include "dialogue/row.h"
#include "regline/listing.h"

namespace regline {

struct Phrases : dialogue::Phrasebook {
  using Phrasebook::Phrasebook;

  const std::string menu = Say(reg::cp866::FromUtf8(
      "Выберите действие:\n1-добавить\n2-удалить\n3-просмотреть\n4-сортировать\n0-выход\n"));
  const std::string ask_fam = Say(reg::cp866::FromUtf8("Введите Фамилию: "));
  const std::string ask_name = Say(reg::cp866::FromUtf8("Введите Имя: "));
  const std::string ask_fanem = Say(reg::cp866::FromUtf8("Введите Отчество: "));
  const std::string ask_date = Say(reg::cp866::FromUtf8("Введите Дату рождения: "));
  // The four questions of an addition, for when all their answers were typed ahead.
  const std::string ask_person = ask_fam + ask_name + ask_fanem + ask_date;
  const std::string empty = Say(reg::cp866::FromUtf8("Таблица пуста\n"));
  const std::string missing = Say(reg::cp866::FromUtf8("Такого нет"));
  // The rule fills a whole screen line.
  const std::string heading = SayRow([](dialogue::Row& row) {
    row.Right(reg::cp866::FromUtf8("Фамилия   Имя   Отчество"), listing::kNamesTitleWidth)
        .Right(reg::cp866::FromUtf8("Дата рождения"), listing::kDateTitleWidth)
        .Right(reg::cp866::FromUtf8("Знак зодиака"), listing::kSignTitleWidth)
        .Add("\n")
        .Add(std::string(listing::kRuleWidth, '_'))
        .Add("\n");
  });
  const std::string empty_table = SayRow([](dialogue::Row& row) {
    row.Right(reg::cp866::FromUtf8("Таблица пуста"), listing::kEmptyWidth).Add("\n");
  });
};

}  // namespace regline
