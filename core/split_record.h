// Person record of the split-date program: day, month and year of birth as three texts.
#pragma once

#include "core/text.h"

namespace reg::split {

struct inform {
  Text<14> name;
  Text<14> fam;
  Text<14> fanem;
  Text<2> b_day;
  Text<9> b_manth;
  Text<4> b_year;
  Text<8> zodiak;
  inform* next;
  inform* prev;
};

}  // namespace reg::split
