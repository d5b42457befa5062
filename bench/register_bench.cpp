// Cost of the register operations: append, find, unlink, and the exchange sort.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "core/ordering.h"
#include "core/register.h"
#include "core/split_record.h"

namespace {

using Record = reg::split::inform;

// A surname unique to n whose byte order follows n.
std::string Surname(std::size_t n) {
  std::string s = "\x88\xA2";  // Ив
  // Spells the low 16 bits of n as four base-16 digits, highest first, each a byte from 0xA0 to
  // 0xAF. The fixed width makes byte order agree with number order: 18 gives A0 A0 A1 A2 and 33
  // gives A0 A0 A2 A1.
  for (int shift = 12; shift >= 0; shift -= 4) s += static_cast<char>(0xA0 + ((n >> shift) & 15));
  return s;
}

// Every record gets the same name and fanem, so two records differ in fam alone and a full-name
// comparison is decided there. The caller must see to the release.
Record* NewRecord(std::size_t n) {
  auto* r = new Record{};
  r->fam.assign(Surname(n));
  r->name.assign("\x88\xA2\xA0\xAD");                   // Иван
  r->fanem.assign("\x88\xA2\xA0\xAD\xAE\xA2\xA8\xE7");  // Иванович
  return r;
}

void BM_Append(benchmark::State& state) {
  std::vector<Record*> records(1024);
  for (std::size_t i = 0; i < records.size(); ++i) records[i] = NewRecord(i);
  for (auto _ : state) {
    // Each pass links the same 1,024 records into a fresh register, so no allocation of records is
    // timed. They outlive every register and are deleted once, after the loop.
    reg::Register<Record> r;
    for (Record* rec : records) reg::Append(r, rec);
    benchmark::DoNotOptimize(r.cut);
  }
  for (Record* rec : records) delete rec;
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * records.size()));
}
BENCHMARK(BM_Append);

// Find over 100,000 records: the last one, and a name that is not there.
void BM_Find(benchmark::State& state) {
  constexpr std::size_t kRecords = 100'000;
  reg::Register<Record> r;
  for (std::size_t i = 0; i < kRecords; ++i) reg::Append(r, NewRecord(i));
  const bool hit = state.range(0) != 0;
  const std::string fam = Surname(hit ? kRecords - 1 : kRecords);
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        reg::Find(r, fam, "\x88\xA2\xA0\xAD", "\x88\xA2\xA0\xAD\xAE\xA2\xA8\xE7"));
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kRecords));
  state.SetLabel(hit ? "hit at the end" : "miss");
  reg::Clear(r);
}
BENCHMARK(BM_Find)->Arg(1)->Arg(0);

// Unlink of every record of a chain of 4,096, in random positions, storage release included.
void BM_Unlink(benchmark::State& state) {
  constexpr std::size_t kRecords = 4096;
  std::vector<std::size_t> order(kRecords);
  for (std::size_t i = 0; i < kRecords; ++i) order[i] = i;
  // The fixed seed repeats the same removal order in every pass and every run, which keeps results
  // comparable.
  std::shuffle(order.begin(), order.end(), std::mt19937(7));
  std::vector<Record*> records(kRecords);
  for (auto _ : state) {
    // Unlinking releases the records, so each pass needs a new set; building it stays off the
    // clock.
    state.PauseTiming();
    reg::Register<Record> r;
    for (std::size_t i = 0; i < kRecords; ++i) reg::Append(r, records[i] = NewRecord(i));
    state.ResumeTiming();
    for (const std::size_t i : order) reg::Unlink(r, records[i]);
    benchmark::DoNotOptimize(r.first);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kRecords));
}
BENCHMARK(BM_Unlink);

// These values travel as the benchmark's second argument and are cast back in BM_Order.
enum Arrangement { kRandom, kOrdered, kReversed };

// The full-name order, counting how often the sort asks it.
std::size_t comparisons = 0;
std::strong_ordering CountedCompareFullName(const Record& a, const Record& b) {
  ++comparisons;
  return reg::CompareFullName(a, b);
}

std::vector<Record*> Arranged(std::size_t n, Arrangement how) {
  std::vector<std::size_t> keys(n);
  // For n = 4, reversed keys are 3, 2, 1, 0; the other arrangements start from 0, 1, 2, 3.
  for (std::size_t i = 0; i < n; ++i) keys[i] = how == kReversed ? n - 1 - i : i;
  if (how == kRandom) std::shuffle(keys.begin(), keys.end(), std::mt19937(42));
  std::vector<Record*> records;
  for (const std::size_t k : keys) records.push_back(NewRecord(k));
  return records;
}

void Chain(reg::Register<Record>& r, const std::vector<Record*>& records) {
  // Drops the links of the previous pass but not the records, which BM_Order chains again and
  // deletes itself.
  reg::Reset(r);
  for (Record* rec : records) reg::Append(r, rec);
}

void BM_Order(benchmark::State& state) {
  const auto n = static_cast<std::size_t>(state.range(0));
  const auto how = static_cast<Arrangement>(state.range(1));
  const auto records = Arranged(n, how);
  reg::Register<Record> r;
  for (auto _ : state) {
    state.PauseTiming();
    Chain(r, records);
    state.ResumeTiming();
    reg::Order(r);
  }

  // The same sort once more, counting what it compares.
  Chain(r, records);
  // The counter is global because the comparison is passed as a template argument and can carry no
  // state, so it must be cleared before each count.
  comparisons = 0;
  reg::Order<Record, CountedCompareFullName>(r);
  for (Record* rec : records) delete rec;
  state.counters["comparisons"] = static_cast<double>(comparisons);
  // One sort's count times the timed sorts, divided by the measured time: 1,000 comparisons over
  // 200 sorts in 0.1 s give 2,000,000 a second. Counting in a separate sort keeps its cost out of
  // the timing.
  state.counters["comparisons/s"] =
      benchmark::Counter(static_cast<double>(comparisons) * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate);
  state.SetLabel(how == kRandom ? "random" : how == kOrdered ? "ordered" : "reversed");
}
BENCHMARK(BM_Order)
    ->ArgsProduct({{256, 1024, 4096}, {kRandom, kOrdered, kReversed}})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
