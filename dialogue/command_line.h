// What the programs make of their arguments: with none they run their dialogue; -h or --help
// shows the usage, the version and where the manual is, and --version the version, on standard
// output; anything else is a usage error.
#pragma once

#include <string>
#include <string_view>

#include "console/terminal.h"
#include "dialogue/notices.h"
#include "dialogue/release.h"

namespace dialogue {

// The exit status of a usage error, as the shell's own commands have it.
inline constexpr int kUsageError = 2;

namespace detail {

// "Usage: program [--help | --version]" and a line break, CP866.
inline std::string UsageLine(const Notices& notices, std::string_view program) {
  return std::string(notices.usage) + std::string(program) + " [--help | --version]\n";
}

// The help or the version on standard output; status 0, or 1 with the write error line when
// output fails.
inline int Answer(console::Terminal& terminal, std::string_view program, bool help) {
  const Notices& notices = NoticesIn(terminal.language);
  const std::string version = std::string(program) + " " + std::string(kVersion) + "\n";
  if (help) {
    terminal.out.Write(UsageLine(notices, program));
    terminal.out.Write(notices.summary);
    terminal.out.Write("\n");
    terminal.out.Write(notices.options);
    terminal.out.Write("\n");
    terminal.out.Write(version);
    terminal.out.Write(notices.manual);
    if (kManualPages) {
      terminal.out.Write(notices.manual_pages);
      terminal.out.Write(program);
    } else {
      terminal.out.Write(notices.readme);
    }
    terminal.out.Write("\n");
  } else {
    terminal.out.Write(version);
  }
  terminal.out.Flush();
  if (!terminal.out.failed()) return 0;
  const char* reason = terminal.out.failure();
  Diagnose(terminal, program, notices.write_error, reason ? reason : "unknown");
  return 1;
}

}  // namespace detail

// Runs dialogue, a callable that gives the exit status, when argc counts no arguments; otherwise
// answers them and gives the status: 0 after the help or the version (1 when it cannot be
// written), kUsageError after the line that names the first argument that is none of -h, --help
// and --version, and the usage line, on the error stream. Of several arguments all known, the
// first is answered.
template <class Dialogue>
int Start(console::Terminal& terminal, std::string_view program, int argc, const char* const* argv,
          Dialogue&& dialogue) {
  if (argc <= 1) return dialogue();
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument == "-h" || argument == "--help" || argument == "--version") continue;
    const Notices& notices = NoticesIn(terminal.language);
    Diagnose(terminal, program, notices.unknown_argument, argument);
    terminal.errors.Write(codec::Encode(terminal.out.codec(), detail::UsageLine(notices, program)));
    return kUsageError;
  }
  return detail::Answer(terminal, program, std::string_view(argv[1]) != "--version");
}

}  // namespace dialogue
