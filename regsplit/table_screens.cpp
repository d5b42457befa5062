// The screens that work on the whole register: the table, the sort.
#include <algorithm>

#include "core/ordering.h"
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
  console::Output& out = term_.out;
  for (reg_.temp = reg_.first; reg_.temp != nullptr; reg_.temp = reg_.temp->next) {
    const reg::split::inform& r = *reg_.temp;
    n = static_cast<int>(r.fam.size() + r.name.size() + r.fanem.size());
    out.WriteEncoded(say_.line_break);
    out.Write(r.fam.view());
    out.Write(" ");
    out.Write(r.name.view());
    out.Write(" ");
    out.Write(r.fanem.view());
    out.Write(" ");
    // Pads the names to put the day in column 42; i ends one past the spaces written, and that
    // extra one is part of the width the second fill starts from.
    for (i = 1; i < 39 - n; ++i) {
    }
    out.WriteSpaces(static_cast<std::size_t>(i - 1));
    out.Write(r.b_day.view());
    out.Write(" ");
    out.Write(r.b_manth.view());
    out.Write(" ");
    out.Write(r.b_year.view());
    out.Write(" ");
    n = n + i + static_cast<int>(r.b_day.size() + r.b_manth.size() + r.b_year.size());
    // Pads to put the sign in column 66.
    for (i = 1; i < 61 - n; ++i) {
    }
    out.WriteSpaces(static_cast<std::size_t>(i - 1));
    out.Write(r.zodiak.view());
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
