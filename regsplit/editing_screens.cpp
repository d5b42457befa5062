// The screens that change the register: add a person, delete a person.
#include "core/zodiac.h"
#include "regsplit/session.h"

namespace regsplit {

void Session::Dobav() {
  term_.Clear();
  reg_.temp = new reg::split::inform;  // throws std::bad_alloc when memory has run out
  reg::split::inform& r = *reg_.temp;
  if (keys_.TypedAhead(r.fam, r.name, r.fanem, r.b_day, r.b_manth, r.b_year)) {
    term_.out.WriteEncoded(say_.ask_person);
  } else if (!(Ask(say_.ask_fam, r.fam) && Ask(say_.ask_name, r.name) &&
               Ask(say_.ask_fanem, r.fanem) && Ask(say_.ask_day, r.b_day) &&
               Ask(say_.ask_month, r.b_manth) && Ask(say_.ask_year, r.b_year))) {
    // A record without all its answers never joins the register.
    delete reg_.temp;
    reg_.temp = nullptr;
    return;
  }
  if (r.b_day.size() == 1) {
    const char padded[] = {'0', r.b_day.view().front()};
    s2.assign({padded, 2});
  } else {
    s2.assign(r.b_day.view());
  }
  s1.assign(r.b_manth.view().substr(0, 3));
  r.zodiak.assign("        ");
  reg::Lookup(s1.view(), s2.view(), r);
  reg::Append(reg_, reg_.temp);
}

void Session::Udal() {
  term_.Clear();
  if (reg_.first == nullptr) {
    term_.out.WriteEncoded(say_.empty);
    term_.out.WriteEncoded(say_.line_break);
    Pause();
    return;
  }
  // As wide as the name fields, so that everyone who can be added can be deleted.
  decltype(reg::split::inform::fam) ffam;
  decltype(reg::split::inform::name) fname;
  decltype(reg::split::inform::fanem) ffanem;
  if (!(Ask(say_.ask_fam, ffam) && Ask(say_.ask_name, fname) && Ask(say_.ask_fanem, ffanem))) {
    return;
  }
  if (reg::split::inform* found = reg::Find(reg_, ffam.view(), fname.view(), ffanem.view())) {
    reg::Unlink(reg_, found);
  } else {
    term_.out.WriteEncoded(say_.missing);
  }
  Pause();
}

}  // namespace regsplit
