// Person record of the split-date program: day, month and year of birth as three texts.
#pragma once

#include "core/record_pool.h"
#include "core/text.h"

namespace reg::split {

// One person of the register ("information").
struct inform {
  Text<14> name;    // first name
  Text<14> fam;     // surname (familiya)
  Text<14> fanem;   // patronymic
  Text<2> b_day;    // day of birth, as typed
  Text<9> b_manth;  // month of birth, as typed (a word)
  Text<4> b_year;   // year of birth, as typed; never interpreted
  Text<8> zodiak;   // zodiac sign name; eight spaces when no sign was found
  inform* next;     // following record, or none
  inform* prev;     // preceding record, or none

  // Records come from a pool of their own (core/record_pool.h); new throws std::bad_alloc when
  // memory has run out.
  static void* operator new(std::size_t) { return RecordPool<inform>::Take(); }
  static void operator delete(void* record) noexcept { RecordPool<inform>::Give(record); }
};

}  // namespace reg::split
