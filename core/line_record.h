// Person record of the line-date program: the birth date as one typed line.
#pragma once

#include "core/record_pool.h"
#include "core/text.h"

namespace reg::line {

// One person of the register ("information").
struct inform {
  Text<15> fam;     // surname (familiya)
  Text<15> name;    // first name
  Text<15> fanem;   // patronymic
  Text<21> b_date;  // the birth-date line as typed
  Text<8> zodiak;   // zodiac sign name; a single space when no sign was found
  inform* next;     // following record, or none
  inform* prev;     // preceding record, or none

  // Records come from a pool of their own (core/record_pool.h); new throws std::bad_alloc when
  // memory has run out.
  static void* operator new(std::size_t) { return RecordPool<inform>::Take(); }
  static void operator delete(void* record) noexcept { RecordPool<inform>::Give(record); }
};

}  // namespace reg::line
