// The screens that change the register: add a person, delete a person.
#include "core/zodiac.h"
#include "regline/date_scan.h"
#include "regline/session.h"

namespace regline {

void Session::Dobav() {
  term_.Clear();
  reg_.temp = new reg::line::inform;  // throws std::bad_alloc when memory has run out
  reg::line::inform& r = *reg_.temp;
  if (keys_.TypedAhead(r.fam, r.name, r.fanem, r.b_date)) {
    term_.out.WriteEncoded(say_.ask_person);
  } else if (!(Ask(say_.ask_fam, r.fam) && Ask(say_.ask_name, r.name) &&
               Ask(say_.ask_fanem, r.fanem) && Ask(say_.ask_date, r.b_date))) {
    // A record without all its answers never joins the register.
    delete reg_.temp;
    reg_.temp = nullptr;
    return;
  }
  const DateKeys keys = Parse(r.b_date.view());
  r.zodiak.assign(" ");
  reg::Lookup(keys.month, keys.day.view(), r);
  reg::Append(reg_, reg_.temp);
}

void Session::Udal() {
  term_.Clear();
  if (reg_.first == nullptr) {
    term_.out.WriteEncoded(say_.empty);
    Pause();
    return;
  }
  if (!(Ask(say_.ask_fam, ffam) && Ask(say_.ask_name, fname) && Ask(say_.ask_fanem, ffanem))) {
    return;
  }
  reg::line::inform* found = reg::Find(reg_, ffam.view(), fname.view(), ffanem.view());
  if (found == nullptr) {
    term_.out.WriteEncoded(say_.missing);
    Pause();
    return;
  }
  // A deletion that succeeds returns to the menu at once.
  reg::Unlink(reg_, found);
}

}  // namespace regline
