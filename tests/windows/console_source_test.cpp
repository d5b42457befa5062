// Tests the console's input as a byte stream on a scripted console in place of ReadConsoleW: each
// script read through buffers of every size from one byte up, and through a buffer of six bytes
// and then smaller ones, which meet a half surrogate pair held from the read before, gives exactly
// the UTF-8 of what was typed, writes nothing past a buffer, and ends where Ctrl-Z was typed.
// Names each case and way of reading that fails and ends with status 1; otherwise status 0.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "console/console_source.h"

namespace {

// What the scripted console answers a read: at most the count asked for of these units, the rest
// to the reads after it, as a console hands on a line longer than the count; or, with an error,
// a read that fails.
struct Answer {
  std::wstring units;
  DWORD error = 0;
};

struct Script {
  std::vector<Answer> answers;
  std::size_t answer = 0;  // the one the next read gets
  std::size_t at = 0;      // its units already handed on
  int reads = 0;
};

// A source that asked for nothing again and again would wait for ever on a real console.
constexpr int kMostReads = 1000;

// The script's next answer; the handle is the script.
BOOL ScriptedRead(HANDLE handle, wchar_t* units, DWORD count, DWORD* got) {
  Script& s = *static_cast<Script*>(handle);
  if (++s.reads > kMostReads || s.answer == s.answers.size()) {
    ::SetLastError(ERROR_READ_FAULT);
    return FALSE;
  }
  const Answer& a = s.answers[s.answer];
  if (a.error != 0) {
    ++s.answer;
    ::SetLastError(a.error);
    return FALSE;
  }
  const std::size_t n = std::min<std::size_t>(count, a.units.size() - s.at);
  std::copy_n(a.units.data() + s.at, n, units);
  s.at += n;
  if (s.at == a.units.size()) ++s.answer, s.at = 0;
  *got = static_cast<DWORD>(n);
  return TRUE;
}

struct Case {
  const char* what;
  std::vector<Answer> answers;
  std::string expected;  // UTF-8
};

// U+1D538 and U+1D539, each a surrogate pair in UTF-16.
const Case kCases[] = {
    {"PairAfterALetter", {{L"A\xD835\xDD38\r\n"}, {L"\x1A\r\n"}}, "A\xF0\x9D\x94\xB8\r\n"},
    {"PairsInARow",
     {{L"\xD835\xDD38\xD835\xDD39\x044F\r\n"}, {L"\x1A\r\n"}},
     "\xF0\x9D\x94\xB8\xF0\x9D\x94\xB9\xD1\x8F\r\n"},
    {"PairSplitBetweenAnswers",
     {{L"A\xD835"}, {L"\xDD38\r\n"}, {L"\x1A\r\n"}},
     "A\xF0\x9D\x94\xB8\r\n"},
    {"ReadBrokenOffAmidAPair",
     {{L"A\xD835"}, {L"", ERROR_OPERATION_ABORTED}, {L"\xDD38\r\n"}, {L"\x1A\r\n"}},
     "A\xF0\x9D\x94\xB8\r\n"},
    // A half pair that never gets its other half is a character of its own, the replacement.
    {"HalfPairBeforeEnter", {{L"\xD835\r\n"}, {L"\x1A\r\n"}}, "\xEF\xBF\xBD\r\n"},
    {"HalfPairBeforeCtrlZ", {{L"A\xD835\x1A\r\n"}}, "A\xEF\xBF\xBD"},
};

// The buffer of the first read, and of every read after it.
struct Reads {
  std::size_t first;
  std::size_t then;
};

// Reads the case's script to its end; false, saying why, when it gives other bytes, writes past a
// buffer, fails or does not end.
bool ReadsWhole(const Case& c, Reads reads) {
  Script script{c.answers};
  console::ConsoleSource source(&script, nullptr, ScriptedRead);
  std::string got;
  constexpr char kUntouched = '\xFF';  // no byte of UTF-8
  for (std::size_t size = reads.first;; size = reads.then) {
    std::vector<char> buf(size + 8, kUntouched);
    const std::size_t n = source.Read(buf.data(), size);
    if (n > size || std::any_of(buf.begin() + static_cast<std::ptrdiff_t>(size), buf.end(),
                                [](char b) { return b != kUntouched; })) {
      std::printf("%s, reads of %zu then %zu: written past the buffer\n", c.what, reads.first,
                  reads.then);
      return false;
    }
    if (n == 0) break;
    got.append(buf.data(), n);
  }
  if (source.failure() != nullptr || got != c.expected) {
    std::printf("%s, reads of %zu then %zu: %s after %d reads of the console, bytes", c.what,
                reads.first, reads.then, source.failure() ? source.failure() : "ended",
                script.reads);
    for (const char b : got) std::printf(" %02X", static_cast<unsigned char>(b));
    std::printf(", expected");
    for (const char b : c.expected) std::printf(" %02X", static_cast<unsigned char>(b));
    std::printf("\n");
    return false;
  }
  return true;
}

}  // namespace

int main() {
  std::vector<Reads> ways;
  for (std::size_t size = 1; size <= 12; ++size) ways.push_back({size, size});
  for (std::size_t then = 1; then < 6; ++then) ways.push_back({6, then});
  int failed = 0;
  for (const Case& c : kCases) {
    for (const Reads reads : ways) failed += ReadsWhole(c, reads) ? 0 : 1;
  }
  std::printf("%zu cases, each read %zu ways: %d failed\n", std::size(kCases), ways.size(), failed);
  return failed == 0 ? 0 : 1;
}
