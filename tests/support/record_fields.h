// The texts of a record in either layout as a list, for checks that treat every field alike.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>
#include <tuple>
#include <utility>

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

// Converts to the type of any field, so that the braces of a record's initialisation count its
// fields (each field is a Text or a pointer, none an aggregate that braces could be elided into).
struct AnyField {
  template <class T>
  operator T() const;
};

template <class Record, class... Fields>
constexpr std::size_t FieldCount() {
  if constexpr (requires { Record{Fields{}..., AnyField{}}; }) {
    return FieldCount<Record, Fields..., AnyField>();
  } else {
    return sizeof...(Fields);
  }
}

// Every field of a record is an answer but the sign and the two links: a field added to a record
// and not to its Answers fails to compile here, rather than escape the checks that use them.
template <class Record>
constexpr bool kAnswersAreAllButTheSignAndLinks =
    FieldCount<Record>() == std::tuple_size_v<decltype(Answers(std::declval<const Record&>()))> + 3;
static_assert(kAnswersAreAllButTheSignAndLinks<reg::split::inform>);
static_assert(kAnswersAreAllButTheSignAndLinks<reg::line::inform>);

// True when every text of the record, the sign included, holds no more than its capacity.
template <class Record>
bool WithinCapacity(const Record& r) {
  for (const Field& f : Answers(r)) {
    if (f.text.size() > f.capacity) return false;
  }
  return r.zodiak.size() <= r.zodiak.capacity;
}

}  // namespace testing_support
