// The zodiac table and the lookup of a sign from a day key and a month key.
#pragma once

#include <optional>
#include <string_view>

namespace reg {

// The sign of the first table row whose month text equals month_key; the row's boundary day,
// compared with day_key as a byte string, picks the sign before or from it. None when no row
// matches. Cannot fail.
std::optional<std::string_view> SignFor(std::string_view month_key, std::string_view day_key);

// Sets the record's zodiak to the sign of the keys, or leaves the default blank the caller stored
// there when no row matches. Cannot fail.
template <class Record>
void Lookup(std::string_view month_key, std::string_view day_key, Record& record) {
  if (const auto sign = SignFor(month_key, day_key)) record.zodiak.assign(*sign);
}

}  // namespace reg
