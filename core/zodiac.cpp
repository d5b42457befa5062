// The twelve rows of the zodiac table, tested in order.
#include "core/zodiac.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "core/cp866.h"

namespace reg {
namespace {

using Word = cp866::Literal<8>;

struct Row {
  Word month;     // first three letters of the genitive month name
  Word boundary;  // first day of the later sign, two digits
  Word before;
  Word from;
};

template <std::size_t A, std::size_t B, std::size_t C, std::size_t D>
consteval Row MakeRow(const char (&month)[A], const char (&boundary)[B], const char (&before)[C],
                      const char (&from)[D]) {
  return {cp866::Resize<8>(cp866::FromUtf8(month)), cp866::Resize<8>(cp866::FromUtf8(boundary)),
          cp866::Resize<8>(cp866::FromUtf8(before)), cp866::Resize<8>(cp866::FromUtf8(from))};
}

// clang-format off
constexpr std::array<Row, 12> kTable = {
    //      month  boundary  before      from
    MakeRow("апр", "21",     "овен",     "телец"),
    MakeRow("мая", "21",     "телец",    "близнецы"),
    MakeRow("июн", "22",     "близнецы", "рак"),
    MakeRow("июл", "23",     "рак",      "лев"),
    MakeRow("авг", "24",     "лев",      "дева"),
    MakeRow("сен", "24",     "дева",     "весы"),
    MakeRow("окт", "24",     "весы",     "скорпион"),
    MakeRow("ноя", "23",     "скорпион", "стрелец"),
    MakeRow("дек", "22",     "стрелец",  "козерог"),
    MakeRow("янв", "21",     "козерог",  "водолей"),
    MakeRow("фев", "21",     "водолей",  "рыбы"),
    MakeRow("мар", "21",     "рыбы",     "овен"),
};
// clang-format on

// The three bytes of a month text as one number, so that a row is tested with one comparison
// rather than a library call; every month text has three letters.
constexpr std::uint32_t Packed(std::string_view month) {
  return static_cast<unsigned char>(month[0]) | static_cast<unsigned char>(month[1]) << 8 |
         static_cast<unsigned char>(month[2]) << 16;
}

constexpr std::array<std::uint32_t, kTable.size()> PackMonths() {
  std::array<std::uint32_t, kTable.size()> months{};
  for (std::size_t i = 0; i < kTable.size(); ++i) {
    if (kTable[i].month.size != 3) throw "a month text without three letters";
    months[i] = Packed(kTable[i].month.view());
  }
  return months;
}

constexpr std::array<std::uint32_t, kTable.size()> kMonths = PackMonths();

}  // namespace

std::optional<std::string_view> SignFor(std::string_view month_key, std::string_view day_key) {
  if (month_key.size() != 3) return std::nullopt;
  const std::uint32_t month = Packed(month_key);
  for (std::size_t i = 0; i < kTable.size(); ++i) {
    if (kMonths[i] == month) {
      const Row& row = kTable[i];
      // In unsigned byte order, as string_view orders them, but without the library call that
      // costs more than the two bytes of a boundary.
      const std::string_view boundary = row.boundary.view();
      const bool before = std::lexicographical_compare(
          day_key.begin(), day_key.end(), boundary.begin(), boundary.end(), [](char a, char b) {
            return static_cast<unsigned char>(a) < static_cast<unsigned char>(b);
          });
      return before ? row.before.view() : row.from.view();
    }
  }
  return std::nullopt;
}

}  // namespace reg
