// The screens that work on the whole register: the table, the sort.
#include <algorithm>

#include "core/ordering.h"
#include "dialogue/row.h"
#include "regsplit/listing.h"
#include "regsplit/session.h"

namespace regsplit {

void Session::Prosm() {
  term_.Clear();
  if (reg_.first == nullptr) {
    term_.out.WriteEncoded(say_.empty);
    Pause();
    return;
  }
  term_.out.WriteEncoded(say_.heading);
  for (reg_.temp = reg_.first; reg_.temp != nullptr; reg_.temp = reg_.temp->next) {
    const reg::split::inform& r = *reg_.temp;
    n = static_cast<int>(r.fam.size() + r.name.size() + r.fanem.size());
    dialogue::RowRoom room;
    dialogue::Row row(room);
    row.Add('\n').Add(r.fam).Add(' ').Add(r.name).Add(' ').Add(r.fanem).Add(' ');
    // First fill: pads the names (and their three spaces) to put the day in its column. i counts
    // one past the spaces written, and that extra one enters the width the second fill starts
    // from.
    i = std::max(1, listing::kDayColumn - 3 - n);
    row.Spaces(static_cast<std::size_t>(i - 1));
    row.Add(r.b_day).Add(' ').Add(r.b_manth).Add(' ').Add(r.b_year).Add(' ');
    n = n + i + static_cast<int>(r.b_day.size() + r.b_manth.size() + r.b_year.size());
    // Second fill: the text before the sign is n + 5 characters; pads it to put the sign in its
    // column.
    i = std::max(1, listing::kSignColumn - 5 - n);
    row.Spaces(static_cast<std::size_t>(i - 1)).Add(r.zodiak);
    term_.out.Write(row.view());
  }
  Pause();
}

void Session::Sortir() {
  term_.Clear();
  if (reg_.first == nullptr) {
    term_.out.WriteEncoded(say_.empty);
  } else {
    reg::Order(reg_);
  }
  Pause();
}

}  // namespace regsplit
