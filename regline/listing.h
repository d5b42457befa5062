// The columns of the line-date table: every field is right-aligned at a fixed width.
#pragma once

#include <cstddef>

namespace regline::listing {

// The heading titles end in columns 27, 54 and 74.
inline constexpr std::size_t kNamesTitleWidth = 27;
inline constexpr std::size_t kDateTitleWidth = 27;
inline constexpr std::size_t kSignTitleWidth = 20;
inline constexpr std::size_t kRuleWidth = 80;
// "Таблица пуста" ends in column 40.
inline constexpr std::size_t kEmptyWidth = 40;
// The names and the date fill 55 columns, so that with the two spaces between the names the date
// ends in column 57, unless the names leave no room.
inline constexpr std::size_t kNamesAndDateWidth = 55;
inline constexpr std::size_t kSignWidth = 15;

}  // namespace regline::listing
