// The menu loop of the line-date program.
#include "regline/session.h"

namespace regline {

// Makes a temporary Session for each call and lets its loop send one choice per pass to a screen;
// an unknown choice just redraws the menu.
int Run(console::Terminal& terminal, Register& reg) {
  return Session(terminal, reg).Run();
}

int Session::Run() {
  reg::Reset(reg_);
  do {
    term_.Clear();
    term_.out.WriteEncoded(say_.menu);
    const auto choice = keys_.Choice();
    // Leaves with ch unchanged, so the break ends the loop and Close() still gives the status.
    if (!choice) break;
    ch = *choice;
    switch (ch) {
      case '1': Dobav(); break;
      case '2': Udal(); break;
      case '3': Prosm(); break;
      case '4': Sortir(); break;
      default: break;
    }
  } while (ch != '0' && !stopped_);
  return Close();
}

}  // namespace regline
