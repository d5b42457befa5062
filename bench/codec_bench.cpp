// Throughput of the UTF-8 codec both ways, on Cyrillic and on ASCII text, and decoding the mixed
// keystrokes of additions.
#include <benchmark/benchmark.h>

#include <string>

#include "console/utf8_codec.h"

namespace {

// 64 KiB of CP866 text: Cyrillic letters only, or ASCII letters only.
std::string Cp866Text(bool cyrillic) {
  std::string text;
  for (std::size_t i = 0; text.size() < 64 * 1024; ++i) {
    text += static_cast<char>(cyrillic ? 0x80 + i % 48 : 'a' + i % 26);
  }
  return text;
}

void BM_Encode(benchmark::State& state) {
  const std::string text = Cp866Text(state.range(0) != 0);
  console::Utf8Codec codec;
  std::string out(text.size() * codec.MaxEncodedLength(), '\0');
  for (auto _ : state) {
    benchmark::DoNotOptimize(codec.Encode(text, out.data()));
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
  state.SetLabel(state.range(0) ? "Cyrillic" : "ASCII");
}
BENCHMARK(BM_Encode)->Arg(1)->Arg(0);

void BM_Decode(benchmark::State& state) {
  console::Utf8Codec codec;
  const std::string utf8 = console::Encode(codec, Cp866Text(state.range(0) != 0));
  std::string out(utf8.size() + console::Codec::kMaxPending, '\0');
  for (auto _ : state) {
    benchmark::DoNotOptimize(codec.Decode(utf8, out.data()));
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * utf8.size()));
  state.SetLabel(state.range(0) ? "Cyrillic" : "ASCII");
}
BENCHMARK(BM_Decode)->Arg(1)->Arg(0);

// 64 KiB of the keystrokes of additions: short Cyrillic words, numbers and line breaks.
void BM_DecodeAdditions(benchmark::State& state) {
  std::string utf8;
  for (std::size_t i = 0; utf8.size() < 64 * 1024; ++i) {
    utf8 += "1\nИванов" + std::to_string(i % 1000) + "\nИван\nИванович\n" +
            std::to_string(1 + i % 28) + "\nмая\n" + std::to_string(1940 + i % 70) + "\n";
  }
  console::Utf8Codec codec;
  std::string out(utf8.size() + console::Codec::kMaxPending, '\0');
  for (auto _ : state) {
    benchmark::DoNotOptimize(codec.Decode(utf8, out.data()));
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * utf8.size()));
}
BENCHMARK(BM_DecodeAdditions);

}  // namespace
