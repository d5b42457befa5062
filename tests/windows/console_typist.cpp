// console_typist KEYS COMMAND [OUTPUT]: on the console this process is attached to, types the UTF-8
// text of the file KEYS (a line feed is Enter, the byte 0x1A is Ctrl-Z), runs COMMAND with the
// console as its standard input and its standard output (or the file OUTPUT), and once it has
// ended writes the console's screen to standard output in UTF-8 (each line without its trailing
// blanks, up to the cursor's line) and ends with COMMAND's status. With KEYS "-", nothing is typed
// and COMMAND reads this process's standard input instead. Status 100 when it cannot. Runs under
// console_host, which gives the console.
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

namespace {

constexpr int kCannot = 100;

int Cannot(const char* what) {
  std::fprintf(stderr, "console_typist: %s: error %lu\n", what, ::GetLastError());
  return kCannot;
}

// The key presses and releases that type text.
std::vector<INPUT_RECORD> Keys(const std::vector<wchar_t>& text) {
  std::vector<INPUT_RECORD> keys;
  for (const wchar_t c : text) {
    INPUT_RECORD key{};
    key.EventType = KEY_EVENT;
    KEY_EVENT_RECORD& k = key.Event.KeyEvent;
    k.wRepeatCount = 1;
    k.uChar.UnicodeChar = c == L'\n' ? L'\r' : c;
    if (c == L'\n') {
      k.wVirtualKeyCode = VK_RETURN;
    } else if (c == 0x1A) {
      k.wVirtualKeyCode = 'Z';
      k.dwControlKeyState = LEFT_CTRL_PRESSED;
    }
    k.bKeyDown = TRUE;
    keys.push_back(key);
    k.bKeyDown = FALSE;
    keys.push_back(key);
  }
  return keys;
}

// The text of a UTF-8 file; empty when it cannot be read.
std::vector<wchar_t> ReadUtf8(const wchar_t* path) {
  const HANDLE file =
      ::CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return {};
  std::string bytes;
  char buf[4096];
  for (DWORD got; ::ReadFile(file, buf, sizeof buf, &got, nullptr) && got != 0;) {
    bytes.append(buf, got);
  }
  ::CloseHandle(file);
  std::vector<wchar_t> text(bytes.size());
  const int length = ::MultiByteToWideChar(CP_UTF8, 0, bytes.data(), static_cast<int>(bytes.size()),
                                           text.data(), static_cast<int>(text.size()));
  text.resize(static_cast<std::size_t>(length > 0 ? length : 0));
  return text;
}

std::string Utf8(const std::vector<wchar_t>& text) {
  std::string bytes(text.size() * 3, '\0');
  bytes.resize(static_cast<std::size_t>(
      ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), bytes.data(),
                            static_cast<int>(bytes.size()), nullptr, nullptr)));
  return bytes;
}

// The screen buffer's lines up to the cursor's, without trailing blanks.
std::vector<wchar_t> Screen(HANDLE output) {
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (!::GetConsoleScreenBufferInfo(output, &info)) return {};
  std::vector<wchar_t> screen;
  std::vector<wchar_t> line(static_cast<std::size_t>(info.dwSize.X));
  for (SHORT y = 0; y <= info.dwCursorPosition.Y; ++y) {
    DWORD got = 0;
    ::ReadConsoleOutputCharacterW(output, line.data(), static_cast<DWORD>(line.size()), {0, y},
                                  &got);
    while (got != 0 && line[got - 1] == L' ') --got;
    screen.insert(screen.end(), line.begin(), line.begin() + got);
    screen.push_back(L'\n');
  }
  return screen;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 3 && argc != 4) {
    std::fprintf(stderr, "usage: console_typist KEYS COMMAND [OUTPUT]\n");
    return kCannot;
  }
  SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
  const HANDLE input =
      ::CreateFileW(L"CONIN$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    &inherited, OPEN_EXISTING, 0, nullptr);
  const HANDLE output =
      ::CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    &inherited, OPEN_EXISTING, 0, nullptr);
  if (input == INVALID_HANDLE_VALUE || output == INVALID_HANDLE_VALUE) return Cannot("no console");

  const bool typed = std::wcscmp(argv[1], L"-") != 0;
  if (typed) {
    const std::vector<wchar_t> keys = ReadUtf8(argv[1]);
    if (keys.empty()) return Cannot("no keys to type");
    const std::vector<INPUT_RECORD> presses = Keys(keys);
    DWORD written = 0;
    if (!::WriteConsoleInputW(input, presses.data(), static_cast<DWORD>(presses.size()),
                              &written)) {
      return Cannot("cannot type");
    }
  }

  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = typed ? input : ::GetStdHandle(STD_INPUT_HANDLE);
  startup.hStdOutput = output;
  startup.hStdError = output;
  if (argc == 4) {
    startup.hStdOutput =
        ::CreateFileW(argv[3], GENERIC_WRITE, 0, &inherited, CREATE_ALWAYS, 0, nullptr);
    if (startup.hStdOutput == INVALID_HANDLE_VALUE) return Cannot("cannot make the output file");
  }
  PROCESS_INFORMATION process;
  std::vector<wchar_t> command(argv[2], argv[2] + std::wcslen(argv[2]) + 1);
  if (!::CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                        &startup, &process)) {
    return Cannot("cannot start the command");
  }
  ::CloseHandle(process.hThread);
  ::WaitForSingleObject(process.hProcess, INFINITE);
  DWORD status = kCannot;
  ::GetExitCodeProcess(process.hProcess, &status);

  const std::string screen = Utf8(Screen(output));
  DWORD put = 0;
  ::WriteFile(::GetStdHandle(STD_OUTPUT_HANDLE), screen.data(), static_cast<DWORD>(screen.size()),
              &put, nullptr);
  return static_cast<int>(status);
}
