// The twelve rows of the zodiac table, tested in order.
#include "core/zodiac.h"

#include <array>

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
  return {cp866::Resize<8>(cp866::Text(month)), cp866::Resize<8>(cp866::Text(boundary)),
          cp866::Resize<8>(cp866::Text(before)), cp866::Resize<8>(cp866::Text(from))};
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

}  // namespace

std::optional<std::string_view> SignFor(std::string_view month_key, std::string_view day_key) {
  for (const Row& row : kTable) {
    if (row.month.view() == month_key) {
      return day_key < row.boundary.view() ? row.before.view() : row.from.view();
    }
  }
  return std::nullopt;
}

}  // namespace reg
