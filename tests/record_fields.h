// The texts of a record in either layout as a list, for checks that treat every field alike.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "core/line_record.h"
#include "core/split_record.h"
#include "core/text.h"

namespace testing_support {

struct Field {
  std::string_view text;
  std::size_t capacity;
};

template <std::size_t N>
Field FieldOf(const reg::Text<N>& t) {
  return {t.view(), N};
}

// The fields a record takes from the keyboard, in the order they are asked.
inline std::array<Field, 6> Answers(const reg::split::inform& r) {
  return {FieldOf(r.fam),   FieldOf(r.name),    FieldOf(r.fanem),
          FieldOf(r.b_day), FieldOf(r.b_manth), FieldOf(r.b_year)};
}

inline std::array<Field, 4> Answers(const reg::line::inform& r) {
  return {FieldOf(r.fam), FieldOf(r.name), FieldOf(r.fanem), FieldOf(r.b_date)};
}

// True when every text of the record, the sign included, holds no more than its capacity.
template <class Record>
bool WithinCapacity(const Record& r) {
  for (const Field& f : Answers(r)) {
    if (f.text.size() > f.capacity) return false;
  }
  return r.zodiak.size() <= r.zodiak.capacity;
}

}  // namespace testing_support
