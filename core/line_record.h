// Person record of the line-date program: the birth date as one typed line.
#pragma once

#include "core/text.h"

namespace reg::line {

struct inform {
  Text<15> fam;
  Text<15> name;
  Text<15> fanem;
  Text<21> b_date;
  Text<8> zodiak;
  inform* next;
  inform* prev;
};

}  // namespace reg::line
