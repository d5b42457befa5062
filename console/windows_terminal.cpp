// The Windows binding of the process's terminal: the standard handles, the console read and
// written in UTF-16 with its own line editing, and the code page of redirected streams. Every
// Windows call of the programs is here, but for the code-page conversions (codec/) and the
// console's input (console_source.cpp), a unit of its own so that tests can drive it.
#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "codec/code_page_choice.h"
#include "console/byte_order_mark.h"
#include "console/console_source.h"
#include "console/line_start.h"
#include "console/standard_terminal.h"
#include "console/system_reason.h"
#include "core/lack_of_memory.h"

namespace console {
namespace {

bool IsConsole(HANDLE handle) {
  DWORD mode;
  return ::GetConsoleMode(handle, &mode) != 0;
}

// The bytes one UTF-8 character starting with byte takes.
std::size_t Utf8Length(unsigned char byte) {
  return byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
}

// A file or a pipe: a pipe whose writer has gone is the end of input; any other error fails, with
// the system's reason.
class HandleSource final : public ByteSource {
 public:
  explicit HandleSource(HANDLE handle) : handle_(handle) {}
  std::size_t Read(char* buf, std::size_t size) override {
    DWORD got = 0;
    if (::ReadFile(handle_, buf, static_cast<DWORD>(size), &got, nullptr)) return got;
    const DWORD error = ::GetLastError();
    if (error != ERROR_BROKEN_PIPE && error != ERROR_HANDLE_EOF) Fail(SystemReason(error).text());
    return 0;
  }

 private:
  HANDLE handle_;
};

// A file or a pipe, written through short writes; an error, such as a pipe whose reader has gone,
// fails with the system's reason.
class HandleSink final : public ByteSink {
 public:
  explicit HandleSink(HANDLE handle) : handle_(handle) {}
  bool Write(std::string_view bytes) override {
    while (!bytes.empty()) {
      DWORD put = 0;
      if (!::WriteFile(handle_, bytes.data(), static_cast<DWORD>(bytes.size()), &put, nullptr)) {
        Fail(SystemReason(::GetLastError()).text());
        return false;
      }
      bytes.remove_prefix(put);
    }
    return true;
  }

 private:
  HANDLE handle_;
};

// The console written in UTF-16 from bytes in UTF-8, so that every character shows whatever the
// console's code page, with the screen clear made by the console's own calls where it does not
// take VT sequences.
class ConsoleSink final : public ByteSink {
 public:
  ConsoleSink(HANDLE handle, bool takes_vt) : handle_(handle), takes_vt_(takes_vt) {}
  bool Write(std::string_view bytes) override {
    for (auto at = bytes.find(kClearScreen); at != bytes.npos; at = bytes.find(kClearScreen)) {
      if (!WriteText(bytes.substr(0, at)) || !ClearScreen()) return false;
      bytes.remove_prefix(at + kClearScreen.size());
    }
    return WriteText(bytes);
  }

 private:
  static constexpr std::size_t kUnits = std::size_t{16} * 1024;

  // Writes text in pieces of whole characters (the output buffer hands over only whole ones).
  bool WriteText(std::string_view bytes) {
    while (!bytes.empty()) {
      // Every byte gives at most one unit.
      std::size_t piece = 0;
      while (piece < bytes.size() && piece + 4 < kUnits) {
        piece += Utf8Length(static_cast<unsigned char>(bytes[piece]));
      }
      piece = std::min(piece, bytes.size());
      const int count = ::MultiByteToWideChar(CP_UTF8, 0, bytes.data(), static_cast<int>(piece),
                                              units_, static_cast<int>(kUnits));
      if (count <= 0) return Failed();
      for (int done = 0; done < count;) {
        DWORD put = 0;
        if (!::WriteConsoleW(handle_, units_ + done, static_cast<DWORD>(count - done), &put,
                             nullptr)) {
          return Failed();
        }
        done += static_cast<int>(put);
      }
      bytes.remove_prefix(piece);
    }
    return true;
  }

  // The VT sequence, while the cursor it moves shows that the console takes it (a console may
  // accept VT processing and still put the sequence on the screen as text); otherwise, and from
  // then on, the console's calls.
  bool ClearScreen() {
    if (takes_vt_) {
      CONSOLE_SCREEN_BUFFER_INFO info;
      if (!WriteText(kClearScreen)) return false;
      if (!::GetConsoleScreenBufferInfo(handle_, &info)) return Failed();
      // The sequence's home is the top left corner of the window, not of the whole buffer.
      if (info.dwCursorPosition.X == 0 && info.dwCursorPosition.Y == info.srWindow.Top) {
        return true;
      }
      takes_vt_ = false;
    }
    return ClearThroughCalls();
  }

  // Blanks the whole screen buffer in its current colours and puts the cursor at the top left.
  bool ClearThroughCalls() {
    CONSOLE_SCREEN_BUFFER_INFO info;
    if (!::GetConsoleScreenBufferInfo(handle_, &info)) return Failed();
    const DWORD cells = static_cast<DWORD>(info.dwSize.X) * static_cast<DWORD>(info.dwSize.Y);
    const COORD home{0, 0};
    DWORD done;
    if (!::FillConsoleOutputCharacterW(handle_, L' ', cells, home, &done) ||
        !::FillConsoleOutputAttribute(handle_, info.wAttributes, cells, home, &done) ||
        !::SetConsoleCursorPosition(handle_, home)) {
      return Failed();
    }
    return true;
  }

  // Keeps the reason of the call that just failed; false.
  bool Failed() {
    Fail(SystemReason(::GetLastError()).text());
    return false;
  }

  HANDLE handle_;
  bool takes_vt_;
  wchar_t units_[kUnits];
};

// Sets flags in a console's mode while it lives, then takes back those it set.
class ConsoleMode {
 public:
  // Leaves the mode as it is when the console refuses the flags; see set().
  ConsoleMode(HANDLE handle, DWORD flags) : handle_(handle) {
    DWORD mode;
    if (!::GetConsoleMode(handle_, &mode)) return;
    added_ = flags & ~mode;
    if (added_ != 0 && !::SetConsoleMode(handle_, mode | added_)) added_ = 0, refused_ = true;
  }
  ~ConsoleMode() {
    DWORD mode;
    if (added_ != 0 && ::GetConsoleMode(handle_, &mode)) ::SetConsoleMode(handle_, mode & ~added_);
  }
  ConsoleMode(const ConsoleMode&) = delete;
  ConsoleMode& operator=(const ConsoleMode&) = delete;

  // True when the flags are all in the mode.
  bool set() const { return !refused_; }

 private:
  HANDLE handle_;
  DWORD added_ = 0;
  bool refused_ = false;
};

// The code page of the bytes at one end, each end deciding alone: the console is read and written
// in UTF-16, so UTF-8 loses nothing on the way; a redirected stream has the code page the console
// gives its direction (the OEM code page when there is no console).
UINT CodePageOfEnd(bool console, UINT (*console_code_page)()) {
  if (console) return CP_UTF8;
  const UINT code_page = console_code_page();
  return code_page != 0 ? code_page : ::GetOEMCP();
}

UINT InputCodePage() {
  return ::GetConsoleCP();
}

UINT OutputCodePage() {
  return ::GetConsoleOutputCP();
}

// The diagnostic lines' sink: standard error, given text in the code page of standard output's
// codec, in which the lines are made. A console is written in UTF-16, so that every character
// shows; a redirected stream takes the code page the console gives output, as standard output
// does.
class ErrorSink final : public ByteSink {
 public:
  ErrorSink(HANDLE handle, UINT code_page)
      : handle_(handle),
        console_(IsConsole(handle)),
        from_(code_page),
        to_(CodePageOfEnd(false, OutputCodePage)),
        file_(handle) {}
  bool Write(std::string_view bytes) override {
    if (!console_ && from_ == to_) return Passed(file_.Write(bytes));
    while (!bytes.empty()) {
      // Cut after a line break, which is no byte of a longer character in any code page.
      std::size_t piece = bytes.size();
      if (piece > kBytes) {
        const std::size_t end = bytes.rfind('\n', kBytes - 1);
        piece = end != bytes.npos ? end + 1 : kBytes;
      }
      // A character of any code page takes at least as many bytes as UTF-16 units.
      const int count = ::MultiByteToWideChar(from_, 0, bytes.data(), static_cast<int>(piece),
                                              units_, static_cast<int>(kBytes));
      if (count <= 0) return Failed();
      if (!(console_ ? WriteUnits(count) : WriteInCodePage(count))) return false;
      bytes.remove_prefix(piece);
    }
    return true;
  }

 private:
  static constexpr std::size_t kBytes = 1024;

  bool WriteUnits(int count) {
    for (int done = 0; done < count;) {
      DWORD put = 0;
      if (!::WriteConsoleW(handle_, units_ + done, static_cast<DWORD>(count - done), &put,
                           nullptr)) {
        return Failed();
      }
      done += static_cast<int>(put);
    }
    return true;
  }

  bool WriteInCodePage(int count) {
    const int n =
        ::WideCharToMultiByte(to_, 0, units_, count, bytes_, sizeof bytes_, nullptr, nullptr);
    if (n <= 0) return Failed();
    return Passed(file_.Write({bytes_, static_cast<std::size_t>(n)}));
  }

  // Keeps the reason of the file's write that failed; written.
  bool Passed(bool written) {
    if (!written) Fail(file_.failure());
    return written;
  }

  // Keeps the reason of the call that just failed; false.
  bool Failed() {
    Fail(SystemReason(::GetLastError()).text());
    return false;
  }

  HANDLE handle_;
  bool console_;
  UINT from_;
  UINT to_;
  HandleSink file_;
  wchar_t units_[kBytes];
  char bytes_[4 * kBytes];  // a UTF-16 unit takes at most three bytes in UTF-8, a pair four
};

// The language of the user's Windows: Russian under a Russian Windows, English under any other.
Language UserLanguage() {
  return PRIMARYLANGID(::GetUserDefaultUILanguage()) == LANG_RUSSIAN ? Language::kRussian
                                                                     : Language::kEnglish;
}

std::unique_ptr<ByteSource> MakeSource(HANDLE handle, bool console, LineStart* line) {
  if (console) return std::make_unique<ConsoleSource>(handle, line);
  return std::make_unique<HandleSource>(handle);
}

std::unique_ptr<ByteSink> MakeSink(HANDLE handle, bool console, bool takes_vt) {
  if (console) return std::make_unique<ConsoleSink>(handle, takes_vt);
  return std::make_unique<HandleSink>(handle);
}

}  // namespace

struct StandardTerminal::Binding {
  Binding()
      : input(::GetStdHandle(STD_INPUT_HANDLE)),
        output(::GetStdHandle(STD_OUTPUT_HANDLE)),
        input_console(IsConsole(input)),
        output_console(IsConsole(output)),
        line_editing(input, ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT | ENABLE_PROCESSED_INPUT),
        vt(output, ENABLE_PROCESSED_OUTPUT | ENABLE_VIRTUAL_TERMINAL_PROCESSING),
        input_choice(codec::CodecForCodePage(CodePageOfEnd(input_console, InputCodePage))),
        output_choice(codec::CodecForCodePage(CodePageOfEnd(output_console, OutputCodePage))),
        // The console's echo lands on the screen only when output goes to the console too.
        source(MakeSource(input, input_console, output_console ? &line : nullptr)),
        sink(MakeSink(output, output_console, vt.set())),
        shown(*sink, line),
        unmarked(*source),
        errors(::GetStdHandle(STD_ERROR_HANDLE), output_choice.code_page),
        language(UserLanguage()),
        // Typed text comes in as UTF-8 from the console, never with a byte order mark.
        terminal(!input_console && input_choice.code_page == CP_UTF8
                     ? static_cast<ByteSource&>(unmarked)
                     : *source,
                 shown, errors, *input_choice.codec, *output_choice.codec,
                 output_console ? ScreenStart::kClear : ScreenStart::kNothing, language) {
    // The reasons end diagnostic lines made in standard output's code page.
    SystemReason::Speak(language, output_choice.code_page);
  }
  // Input that ended mid-line leaves the line for the prompt of cmd.exe to start anew.
  ~Binding() {
    terminal.out.Flush();
    if (output_console && !line.at_start() && !terminal.out.failed()) shown.Write("\n");
  }

  HANDLE input;
  HANDLE output;
  bool input_console;
  bool output_console;
  ConsoleMode line_editing;
  ConsoleMode vt;
  codec::CodePageChoice input_choice;
  codec::CodePageChoice output_choice;
  LineStart line;
  std::unique_ptr<ByteSource> source;
  std::unique_ptr<ByteSink> sink;
  ShownSink shown;
  ByteOrderMarkDropped unmarked;  // taken only for UTF-8 input from a pipe or a file
  ErrorSink errors;
  Language language;
  Terminal terminal;
  std::vector<std::string> arguments;  // in standard output's code page
  std::vector<const char*> argument_values;
};

ByteSink& StandardOutput() {
  static HandleSink sink(::GetStdHandle(STD_OUTPUT_HANDLE));
  return sink;
}

StandardTerminal::StandardTerminal() : binding_(std::make_unique<Binding>()) {}
StandardTerminal::~StandardTerminal() = default;

Terminal& StandardTerminal::terminal() {
  return binding_->terminal;
}

Arguments StandardTerminal::arguments(int /*argc*/, char** /*argv*/) {
  int count = 0;
  wchar_t** const wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
  if (wide == nullptr) reg::LackOfMemory();
  Binding& b = *binding_;
  b.arguments.clear();
  b.argument_values.clear();
  for (int i = 0; i < count; ++i) {
    const UINT code_page = b.output_choice.code_page;
    const int size = ::WideCharToMultiByte(code_page, 0, wide[i], -1, nullptr, 0, nullptr, nullptr);
    std::string& argument = b.arguments.emplace_back(size > 0 ? size - 1 : 0, '\0');
    if (size > 1) {
      ::WideCharToMultiByte(code_page, 0, wide[i], -1, argument.data(), size, nullptr, nullptr);
    }
  }
  ::LocalFree(wide);
  for (const std::string& argument : b.arguments) b.argument_values.push_back(argument.c_str());
  return {count, b.argument_values.data()};
}

}  // namespace console
