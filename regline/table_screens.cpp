// The screens that work on the whole register: the table, the sort.
#include "core/ordering.h"
#include "regline/session.h"

namespace regline {
namespace {

// text right-aligned in a field of width columns; a text as wide or wider is written alone.
void WriteRight(console::Output& out, std::string_view text, int width) {
  if (width > static_cast<int>(text.size())) {
    out.WriteSpaces(static_cast<std::size_t>(width) - text.size());
  }
  out.Write(text);
}

}  // namespace

void Session::Prosm() {
  term_.Clear();
  console::Output& out = term_.out;
  out.WriteEncoded(say_.heading);
  if (reg_.first == nullptr) out.WriteEncoded(say_.empty_table);
  for (reg_.temp = reg_.first; reg_.temp != nullptr; reg_.temp = reg_.temp->next) {
    const reg::line::inform& r = *reg_.temp;
    const int name_width = static_cast<int>(r.fam.size() + r.name.size() + r.fanem.size());
    out.Write(r.fam.view());
    out.Write(" ");
    out.Write(r.name.view());
    out.Write(" ");
    out.Write(r.fanem.view());
    // The date ends in column 57 unless the names leave it no room.
    WriteRight(out, r.b_date.view(), 55 - name_width);
    WriteRight(out, r.zodiak.view(), 15);
    out.WriteEncoded(say_.line_break);
  }
  Pause();
}

void Session::Sortir() {
  term_.Clear();
  if (reg_.first == nullptr) {
    term_.out.WriteEncoded(say_.empty);
    Pause();
    return;
  }
  reg::Order(reg_);
}

}  // namespace regline
