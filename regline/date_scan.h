// The scan of a typed birth-date line for the day and the month of the zodiac lookup.
#pragma once

#include <string_view>

#include "core/text.h"

namespace regline {

struct DateKeys {
  reg::Text<2> day;  // the day's digit and the one after it, or "0" and the digit
  // Up to three characters from the start of the month word: a piece of the scanned line, so the
  // line must outlive the keys.
  std::string_view month;
};

// Finds the day from the first digit and the month from the first Cyrillic letter after it,
// neither search going past the tenth character. Never fails, never reads beyond the line.
DateKeys Parse(std::string_view b_date);

}  // namespace regline
