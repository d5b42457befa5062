// The Windows console's input as a byte stream.
#include "console/console_source.h"

#include <algorithm>
#include <cstring>

#include "console/system_reason.h"

namespace console {
namespace {

constexpr wchar_t kEndOfInput = 0x1A;  // Ctrl-Z

bool IsHighSurrogate(wchar_t unit) {
  return unit >= 0xD800 && unit <= 0xDBFF;
}

}  // namespace

BOOL ReadConsoleUnits(HANDLE console, wchar_t* units, DWORD count, DWORD* got) {
  return ::ReadConsoleW(console, units, count, got, nullptr);
}

std::size_t ConsoleSource::Read(char* buf, std::size_t size) {
  if (spill_at_ == spilled_) {
    if (size >= kLeastRoom) return ReadLines(buf, size);
    spilled_ = ReadLines(spill_, kLeastRoom);
    spill_at_ = 0;
  }
  const std::size_t n = std::min(size, spilled_ - spill_at_);
  std::memcpy(buf, spill_ + spill_at_, n);
  spill_at_ += n;
  return n;
}

std::size_t ConsoleSource::ReadLines(char* buf, std::size_t size) {
  // A UTF-16 unit takes at most three bytes in UTF-8, so the room is two units at least: one for
  // the console after a held half pair.
  const std::size_t room = std::min(size / 3, kUnits);
  while (!ended_) {
    DWORD got = 0;
    if (!read_units_(handle_, units_ + held_, static_cast<DWORD>(room - held_), &got)) {
      const DWORD error = ::GetLastError();
      // Ctrl-C or Ctrl-Break broke off the read (or made it read nothing): the console's own
      // handler is ending the process meanwhile, the register with it, so this waits in the
      // next read rather than report an error.
      if (error == ERROR_OPERATION_ABORTED) continue;
      Fail(SystemReason(error).text());
      break;
    }
    if (line_ != nullptr) line_->LineEnded();
    std::size_t count = held_ + got;
    for (std::size_t i = held_; i < count; ++i) {
      if (units_[i] == kEndOfInput) count = i, ended_ = true;
    }
    held_ = 0;
    // Half of a surrogate pair waits for the other half from the next read.
    if (!ended_ && count != 0 && IsHighSurrogate(units_[count - 1])) held_ = 1, --count;
    const std::size_t put = Narrow(count, buf, size);
    if (held_ != 0) units_[0] = units_[count];
    if (put != 0) return put;
  }
  ended_ = true;
  // A half pair still held never gets its other half.
  const std::size_t put = Narrow(held_, buf, size);
  held_ = 0;
  return put;
}

std::size_t ConsoleSource::Narrow(std::size_t count, char* buf, std::size_t size) const {
  if (count == 0) return 0;
  const int put = ::WideCharToMultiByte(CP_UTF8, 0, units_, static_cast<int>(count), buf,
                                        static_cast<int>(size), nullptr, nullptr);
  return put > 0 ? static_cast<std::size_t>(put) : 0;
}

}  // namespace console
