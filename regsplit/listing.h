// The columns of the split-date table, counted from 1 as the user sees them.
#pragma once

#include <cstddef>

namespace regsplit::listing {

inline constexpr int kDayColumn = 42;   // where "Дата рождения" and every day start
inline constexpr int kSignColumn = 66;  // where "Знак зодиака" and every sign start
inline constexpr std::size_t kRuleWidth = 80;

}  // namespace regsplit::listing
