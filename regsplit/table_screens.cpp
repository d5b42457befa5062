// The screens that work on the whole register: the table, the sort.
#include <algorithm>

#include "core/ordering.h"
#include "dialogue/row.h"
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
    dialogue::Row row;
    row.Add("\n").Add(r.fam.view()).Add(" ").Add(r.name.view()).Add(" ").Add(r.fanem.view());
    row.Add(" ");
    // First fill: pads the names to put the day in column 42. i counts one past the spaces
    // written, and that extra one enters the width the second fill starts from.
    i = std::max(1, 39 - n);
    row.Spaces(static_cast<std::size_t>(i - 1));
    row.Add(r.b_day.view()).Add(" ").Add(r.b_manth.view()).Add(" ").Add(r.b_year.view()).Add(" ");
    n = n + i + static_cast<int>(r.b_day.size() + r.b_manth.size() + r.b_year.size());
    // Second fill: pads to put the sign in column 66.
    i = std::max(1, 61 - n);
    row.Spaces(static_cast<std::size_t>(i - 1)).Add(r.zodiak.view());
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
