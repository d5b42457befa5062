// The menu loop of the split-date program.
#include "regsplit/session.h"

namespace regsplit {

int Run(console::Terminal& terminal, Register& reg) {
  return Session(terminal, reg).Run();
}

int Session::Run() {
  reg::Reset(reg_);
  do {
    term_.Clear();
    term_.out.WriteEncoded(say_.menu);
    switch (keys_.Integer(ch)) {
      case WordReader::Number::kEnd: stopped_ = true; break;
      case WordReader::Number::kNoChoice:
        ch = -1;  // not a number, or none that fits: no choice at all
        break;
      case WordReader::Number::kRead:
        switch (ch) {
          case 1: Dobav(); break;
          case 2: Udal(); break;
          case 3: Prosm(); break;
          case 4: Sortir(); break;
          default: break;
        }
        break;
    }
  } while (ch != 0 && !stopped_);
  return Close();
}

}  // namespace regsplit
