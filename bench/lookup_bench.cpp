// Cost of the zodiac lookup and of the birth-date line scan.
#include <benchmark/benchmark.h>

#include <array>
#include <string>

#include "core/zodiac.h"
#include "cp866_convert.h"
#include "regline/date_scan.h"

namespace {

using testing_support::Cp866;

// The first row, the last row, and a month no row matches.
void BM_SignFor(benchmark::State& state) {
  const std::array<std::string, 3> months = {Cp866("апр"), Cp866("мар"), Cp866("май")};
  const std::string& month = months[static_cast<std::size_t>(state.range(0))];
  for (auto _ : state) benchmark::DoNotOptimize(reg::SignFor(month, "15"));
}
BENCHMARK(BM_SignFor)->Arg(0)->Arg(1)->Arg(2);

void BM_ParseDate(benchmark::State& state) {
  const std::string line = Cp866("12 сентября 1985 года");
  for (auto _ : state) benchmark::DoNotOptimize(regline::Parse(line));
}
BENCHMARK(BM_ParseDate);

}  // namespace
