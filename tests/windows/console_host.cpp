// console_host CODE_PAGE COMMAND: runs COMMAND (quotes in it allowed) on a console of its own,
// without a window, whose input and output code pages are CODE_PAGE, passing on the standard
// handles and the exit status; as `chcp CODE_PAGE` before a redirected run in cmd.exe. Status 100
// when it cannot.
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>

namespace {

constexpr int kCannot = 100;

// Runs command with the standard handles of this process and returns its exit status, or none
// when it cannot be started.
int Run(std::wstring command, DWORD flags) {
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = ::GetStdHandle(STD_INPUT_HANDLE);
  startup.hStdOutput = ::GetStdHandle(STD_OUTPUT_HANDLE);
  startup.hStdError = ::GetStdHandle(STD_ERROR_HANDLE);
  PROCESS_INFORMATION process;
  if (!::CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, flags, nullptr, nullptr,
                        &startup, &process)) {
    std::fprintf(stderr, "console_host: cannot start %ls: error %lu\n", command.c_str(),
                 ::GetLastError());
    return kCannot;
  }
  ::CloseHandle(process.hThread);
  ::WaitForSingleObject(process.hProcess, INFINITE);
  DWORD status = kCannot;
  ::GetExitCodeProcess(process.hProcess, &status);
  ::CloseHandle(process.hProcess);
  return static_cast<int>(status);
}

// text as one argument of a command line: in quotes, a quote in it escaped (the commands given
// here end no quoted part with a backslash, which would need doubling).
std::wstring Quoted(const wchar_t* text) {
  std::wstring quoted = L"\"";
  for (; *text != L'\0'; ++text) {
    if (*text == L'"') quoted += L'\\';
    quoted += *text;
  }
  return quoted + L"\"";
}

}  // namespace

// The code page of a console cannot be set from the one a process is started with from outside
// Windows, so the host starts itself again on a console of its own (the second form, with
// "--on-console"), which sets the code page and runs the command there.
int wmain(int argc, wchar_t** argv) {
  if (argc == 4 && std::wcscmp(argv[1], L"--on-console") == 0) {
    const UINT code_page = static_cast<UINT>(std::wcstoul(argv[2], nullptr, 10));
    // Wine's windowless console may not take calls yet when the process starts (the handle is
    // then invalid), so the host waits for it a little.
    bool set = false;
    for (int tries = 0; !set && tries < 100; ++tries) {
      set = ::SetConsoleCP(code_page) && ::SetConsoleOutputCP(code_page);
      if (!set && ::GetLastError() != ERROR_INVALID_HANDLE) break;
      if (!set) ::Sleep(20);
    }
    if (!set) {
      std::fprintf(stderr, "console_host: code page %u refused: error %lu\n", code_page,
                   ::GetLastError());
      return kCannot;
    }
    return Run(argv[3], 0);
  }
  if (argc != 3) {
    std::fprintf(stderr, "usage: console_host CODE_PAGE COMMAND\n");
    return kCannot;
  }
  return Run(Quoted(argv[0]) + L" --on-console " + argv[1] + L" " + Quoted(argv[2]),
             CREATE_NO_WINDOW);
}
