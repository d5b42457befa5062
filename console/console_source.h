// The Windows console's input as a byte stream: its lines as the console's cooked mode edits them,
// read in UTF-16 and handed on in UTF-8, so that what is typed arrives whatever the console's code
// page.
#pragma once

#include <windows.h>

#include <cstddef>

#include "console/byte_stream.h"
#include "console/line_start.h"

namespace console {

// Reads at most count units of the console's input into units and sets got to how many, as
// ReadConsoleW does; false, with the error for GetLastError, when the read fails.
using ReadUnits = BOOL (*)(HANDLE console, wchar_t* units, DWORD count, DWORD* got);

// ReadConsoleW itself.
BOOL ReadConsoleUnits(HANDLE console, wchar_t* units, DWORD count, DWORD* got);

// Every read ends with Enter, whose echo leaves the cursor of a screen that shows it (line, when
// not null) at the start of a line. Ctrl-Z typed on a line ends the input there, as the C runtime
// has it. Reads into buffers of any size, however small, hand on the UTF-8 of what was typed, no
// character lost.
class ConsoleSource final : public ByteSource {
 public:
  ConsoleSource(HANDLE handle, LineStart* line, ReadUnits read_units = ReadConsoleUnits)
      : handle_(handle), line_(line), read_units_(read_units) {}
  std::size_t Read(char* buf, std::size_t size) override;

 private:
  static constexpr std::size_t kUnits = std::size_t{16} * 1024;
  // A half surrogate pair held from the last read and the unit after it, three bytes each in
  // UTF-8 at most: a smaller buffer is served from a spill of this size.
  static constexpr std::size_t kLeastRoom = 6;

  // Read into a buffer of kLeastRoom bytes or more.
  std::size_t ReadLines(char* buf, std::size_t size);
  // Converts the first count units to UTF-8 at buf; returns the bytes written.
  std::size_t Narrow(std::size_t count, char* buf, std::size_t size) const;

  HANDLE handle_;
  LineStart* line_;
  ReadUnits read_units_;
  wchar_t units_[kUnits];
  std::size_t held_ = 0;  // units carried over to the front of units_
  bool ended_ = false;
  char spill_[kLeastRoom];
  std::size_t spilled_ = 0;   // bytes in spill_
  std::size_t spill_at_ = 0;  // of those, the ones handed on
};

}  // namespace console
