// Every constant text of the split-date dialogue, encoded once for the terminal.
#pragma once

#include <string>

#include "core/cp866.h"
#include "dialogue/phrasebook.h"
#include "dialogue/row.h"
#include "regsplit/listing.h"

namespace regsplit {

struct Phrases : dialogue::Phrasebook {
  using Phrasebook::Phrasebook;

  const std::string menu = Say(reg::cp866::FromUtf8(
      "Выберите действие\n1-Добавить\n2-Удалить\n3-Просмотреть\n4-Сортировать\n0-Выход\n"));
  const std::string ask_fam = Say(reg::cp866::FromUtf8("Введите фамилию: "));
  const std::string ask_name = Say(reg::cp866::FromUtf8("Введите имя: "));
  const std::string ask_fanem = Say(reg::cp866::FromUtf8("Введите отчество: "));
  const std::string ask_day = Say(reg::cp866::FromUtf8("Введите день рождения: "));
  const std::string ask_month = Say(reg::cp866::FromUtf8("Введите месяц рождения: "));
  const std::string ask_year = Say(reg::cp866::FromUtf8("Введите год рождения: "));
  // The six questions of an addition, for when all their answers were typed ahead.
  const std::string ask_person = ask_fam + ask_name + ask_fanem + ask_day + ask_month + ask_year;
  const std::string empty = Say(reg::cp866::FromUtf8("Таблица пуста"));
  const std::string line_break = Say("\n");
  const std::string missing = Say(reg::cp866::FromUtf8("Нет такого"));
  // The heading puts its titles over the day and the sign of every row; the rule fills a whole
  // screen line and no line break follows it.
  const std::string heading = SayRow([](dialogue::Row& row) {
    row.Add(reg::cp866::FromUtf8("Фамилия Имя Отчество"))
        .PadTo(listing::kDayColumn - 1)
        .Add(reg::cp866::FromUtf8("Дата рождения"))
        .PadTo(listing::kSignColumn - 1)
        .Add(reg::cp866::FromUtf8("Знак зодиака"))
        .Add("\n")
        .Add(std::string(listing::kRuleWidth, '-'));
  });
};

}  // namespace regsplit
