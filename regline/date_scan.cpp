// The birth-date line scan. Positions count from 1, as the user reads the line; beyond its end a
// position holds the empty text, which is neither a digit nor a letter.
#include "regline/date_scan.h"

namespace regline {
namespace {

constexpr std::size_t kSearchLimit = 10;

// The one-character text at position k, or the empty text past the end.
std::string_view At(std::string_view line, std::size_t k) {
  return k <= line.size() ? line.substr(k - 1, 1) : std::string_view();
}

bool IsDigit(std::string_view c) {
  return c.size() == 1 && c[0] >= '0' && c[0] <= '9';
}

// "А" to "я" in CP866, the pseudographics between its two halves included.
bool IsCyrillic(std::string_view c) {
  return c.size() == 1 && static_cast<unsigned char>(c[0]) >= 128 &&
         static_cast<unsigned char>(c[0]) <= 239;
}

}  // namespace

DateKeys Parse(std::string_view b_date) {
  DateKeys keys;
  std::size_t k = 1;
  std::string_view a = At(b_date, k);
  while (!IsDigit(a) && k < kSearchLimit) a = At(b_date, ++k);
  std::string_view b = At(b_date, ++k);
  if (IsDigit(b)) {
    const char day[] = {a[0], b[0]};
    keys.day.assign({day, 2});
  } else {
    const char day[] = {'0', a.empty() ? '\0' : a[0]};
    keys.day.assign({day, a.empty() ? 1u : 2u});
  }
  while (!IsCyrillic(b) && k < kSearchLimit) b = At(b_date, ++k);
  if (k <= b_date.size()) keys.month = b_date.substr(k - 1, 3);
  return keys;
}

}  // namespace regline
