// Throughput of the UTF-8 codec both ways, on Cyrillic and on ASCII text, and decoding the mixed
// keystrokes of additions; each on the scalar path and on the vector ones.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "codec/utf8_codec.h"
#include "codec/utf8_kernel.h"

namespace {

using Path = codec::Utf8Codec::Path;

// The benchmarks' last argument: the index of a path in the codec's list.
const std::vector<std::int64_t> kPathArgs =
    benchmark::CreateDenseRange(0, static_cast<int>(std::size(codec::utf8::kPaths)) - 1, 1);

// The path of the benchmark's last argument, named in its label; false, with the benchmark
// skipped, when this processor lacks it.
bool TakePath(benchmark::State& state, Path& path, const std::string& label) {
  const codec::utf8::PathEntry& entry = codec::utf8::kPaths[state.range(1)];
  path = entry.path;
  if (!codec::utf8::Supports(path)) {
    state.SkipWithError((std::string("this processor lacks ") + entry.name).c_str());
    return false;
  }
  state.SetLabel(label + ", " + entry.name);
  return true;
}

// 64 KiB of CP866 text: Cyrillic letters only, or ASCII letters only.
std::string Cp866Text(bool cyrillic) {
  std::string text;
  for (std::size_t i = 0; text.size() < std::size_t{64} * 1024; ++i) {
    text += static_cast<char>(cyrillic ? 0x80 + i % 48 : 'a' + i % 26);
  }
  return text;
}

void BM_Encode(benchmark::State& state) {
  Path path;
  if (!TakePath(state, path, state.range(0) ? "Cyrillic" : "ASCII")) return;
  const std::string text = Cp866Text(state.range(0) != 0);
  const codec::Utf8Codec codec(path);
  std::string out(text.size() * 3, '\0');
  for (auto _ : state) {
    benchmark::DoNotOptimize(codec.Encode(text, out.data(), out.size()));
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_Encode)->ArgsProduct({{1, 0}, kPathArgs});

// The rows of a listing, encoded one call a row as the table screens write them: Cyrillic names,
// digits and runs of spaces.
void BM_EncodeListing(benchmark::State& state) {
  Path path;
  if (!TakePath(state, path, "listing")) return;
  codec::Utf8Codec codec(path);
  std::vector<std::string> rows;
  for (const std::string_view utf8 :
       {"Попова982 Ольга Петрович                 19 февраля 1972         водолей\n",
        "Ёлкина988 Иван Андреевна                 25 февраля 1978         рыбы\n",
        "Сидоренко986 Иван Андреевна              23 февраля 1976         рыбы\n"}) {
    std::string row(utf8.size(), '\0');
    row.resize(codec.Decode(utf8, row.data(), row.size()).written);
    rows.push_back(row);
  }
  std::string out(std::size_t{128} * 3, '\0');
  std::size_t bytes = 0;
  for (auto _ : state) {
    for (const std::string& row : rows) {
      benchmark::DoNotOptimize(codec.Encode(row, out.data(), out.size()));
      benchmark::ClobberMemory();
      bytes += row.size();
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(bytes));
}
BENCHMARK(BM_EncodeListing)->ArgsProduct({{0}, kPathArgs});

void BM_Decode(benchmark::State& state) {
  Path path;
  if (!TakePath(state, path, state.range(0) ? "Cyrillic" : "ASCII")) return;
  codec::Utf8Codec codec(path);
  const std::string utf8 = codec::Encode(codec, Cp866Text(state.range(0) != 0));
  std::string out(utf8.size(), '\0');
  for (auto _ : state) {
    benchmark::DoNotOptimize(codec.Decode(utf8, out.data(), out.size()));
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * utf8.size()));
}
BENCHMARK(BM_Decode)->ArgsProduct({{1, 0}, kPathArgs});

// 64 KiB of the keystrokes of additions: short Cyrillic words, numbers and line breaks.
void BM_DecodeAdditions(benchmark::State& state) {
  Path path;
  if (!TakePath(state, path, "additions")) return;
  std::string utf8;
  for (std::size_t i = 0; utf8.size() < std::size_t{64} * 1024; ++i) {
    utf8 += "1\nИванов" + std::to_string(i % 1000) + "\nИван\nИванович\n" +
            std::to_string(1 + i % 28) + "\nмая\n" + std::to_string(1940 + i % 70) + "\n";
  }
  codec::Utf8Codec codec(path);
  std::string out(utf8.size(), '\0');
  for (auto _ : state) {
    benchmark::DoNotOptimize(codec.Decode(utf8, out.data(), out.size()));
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * utf8.size()));
}
BENCHMARK(BM_DecodeAdditions)->ArgsProduct({{0}, kPathArgs});

}  // namespace
