// Fuzzes the birth-date line scan with the fuzzer's bytes as a CP866 line. The fuzzer's buffer
// holds exactly the line, so AddressSanitizer reports any read beyond it.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/finding.h"
#include "regline/date_scan.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view line(reinterpret_cast<const char*>(data), size);
  const regline::DateKeys keys = regline::Parse(line);
  if (keys.day.size() > keys.day.capacity) fuzzing::Finding("the day key beyond its capacity");
  if (keys.month.size() > 3) fuzzing::Finding("the month key beyond three characters");
  if (line.find(keys.month) == std::string_view::npos) {
    fuzzing::Finding("the month key is not a piece of the line");
  }
  return 0;
}
