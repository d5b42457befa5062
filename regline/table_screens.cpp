// The screens that work on the whole register: the table, the sort.
#include "core/ordering.h"
#include "dialogue/row.h"
#include "regline/listing.h"
#include "regline/session.h"

namespace regline {

// Shows the register's linked list as a table or has it sorted. Prosm walks the list with the
// shared reg_.temp, which is null afterwards. It then waits in Pause(), because the menu clears
// the screen next.
void Session::Prosm() {
  term_.Clear();
  console::Output& out = term_.out;
  out.WriteEncoded(say_.heading);
  if (reg_.first == nullptr) out.WriteEncoded(say_.empty_table);
  for (reg_.temp = reg_.first; reg_.temp != nullptr; reg_.temp = reg_.temp->next) {
    const reg::line::inform& r = *reg_.temp;
    const std::size_t name_width = r.fam.size() + r.name.size() + r.fanem.size();
    dialogue::RowRoom room;
    dialogue::Row row(room);
    row.Add(r.fam).Add(' ').Add(r.name).Add(' ').Add(r.fanem);
    // name_width leaves out the two spaces: names of 6, 4 and 8 characters count 18 though 20 are
    // written. Names that reach the limit get width 0, since the unsigned subtraction would wrap.
    row.Right(r.b_date, name_width < listing::kNamesAndDateWidth
                            ? listing::kNamesAndDateWidth - name_width
                            : 0);
    row.Right(r.zodiak, listing::kSignWidth).Add('\n');
    out.Write(row.view());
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
  // No pause after sorting: the menu returns at once.
  reg::Order(reg_);
}

}  // namespace regline
