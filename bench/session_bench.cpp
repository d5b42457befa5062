// Whole-process benchmark: each program runs a generated session of many additions, a listing
// and the choice 0, and is timed side by side with the least work that touches the same bytes
// (cat), with a peer that does only the encoding part of the job (iconv), and with the floor
// loop, the cheapest loop that does the irreducible part of the program's own work (floor_loop,
// found beside this program).
//
// Usage: session_bench REGSPLIT REGLINE [ADDITIONS] [WORK_DIR]
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "core/line_record.h"
#include "core/split_record.h"

namespace {

constexpr int kRuns = 5;

struct Measure {
  double seconds;
  long max_rss_kib;
};

// Runs argv with standard input from in_path and standard output to out_path; exits on failure.
Measure Run(const std::vector<std::string>& argv, const std::string& in_path,
            const std::string& out_path) {
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = ::fork();
  if (pid == 0) {
    const int in = ::open(in_path.c_str(), O_RDONLY);
    const int out = ::open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (in < 0 || out < 0) ::_exit(126);
    ::dup2(in, STDIN_FILENO);
    ::dup2(out, STDOUT_FILENO);
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    ::execvp(args[0], args.data());
    ::_exit(127);
  }
  int status = 0;
  rusage usage{};
  ::wait4(pid, &status, 0, &usage);
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "%s failed with status %d\n", argv[0].c_str(), status);
    std::exit(1);
  }
  return {took.count(), usage.ru_maxrss};
}

// One command of a comparison: what it runs, and where its standard input and output go.
struct Command {
  std::vector<std::string> argv;
  std::string in_path, out_path;
};

// The median wall time and the largest peak memory of kRuns runs of each command. The commands
// take turns, run by run, so that a machine that slows down for a while slows them alike and
// their ratios hold.
std::vector<Measure> Medians(const std::vector<Command>& commands) {
  std::vector<std::array<double, kRuns>> times(commands.size());
  std::vector<long> rss(commands.size(), 0);
  for (int run = 0; run < kRuns; ++run) {
    for (std::size_t c = 0; c < commands.size(); ++c) {
      const Measure m = Run(commands[c].argv, commands[c].in_path, commands[c].out_path);
      times[c][static_cast<std::size_t>(run)] = m.seconds;
      rss[c] = std::max(rss[c], m.max_rss_kib);
    }
  }
  std::vector<Measure> medians;
  for (std::size_t c = 0; c < commands.size(); ++c) {
    std::sort(times[c].begin(), times[c].end());
    medians.push_back({times[c][kRuns / 2], rss[c]});
  }
  return medians;
}

long long FileSize(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? st.st_size : 0;
}

// Varied UTF-8 names and dates, the same persons for both programs.
struct Person {
  std::string fam, name, fanem, day, month, year;
};

Person PersonNumber(std::size_t i) {
  static const std::array<const char*, 8> kFam = {"Иванов", "Петрова", "Сидоренко", "Кузнецов",
                                                  "Ёлкина", "Смирнов", "Попова",    "Лебедев"};
  static const std::array<const char*, 6> kName = {"Иван",  "Анна", "Сергей",
                                                   "Мария", "Пётр", "Ольга"};
  static const std::array<const char*, 5> kFanem = {"Иванович", "Сергеевна", "Петрович",
                                                    "Андреевна", "Ильич"};
  static const std::array<const char*, 12> kMonth = {"января",   "февраля", "марта",  "апреля",
                                                     "мая",      "июня",    "июля",   "августа",
                                                     "сентября", "октября", "ноября", "декабря"};
  return {std::string(kFam[i % kFam.size()]) + std::to_string(i % 1000),
          kName[(i / 8) % kName.size()],
          kFanem[(i / 48) % kFanem.size()],
          std::to_string(1 + i % 28),
          kMonth[(i / 28) % kMonth.size()],
          std::to_string(1940 + i % 70)};
}

// The keyboard lines of one program's session.
struct Program {
  const char* name;
  std::size_t record_size;
  std::size_t lines_per_addition;  // the choice and every answer on a line of its own
  bool line_date;
};

// Writes the session and returns the number of its lines.
std::size_t Generate(const std::string& path, std::size_t additions, const Program& p) {
  std::ofstream out(path, std::ios::binary);
  std::string block;
  for (std::size_t i = 0; i < additions; ++i) {
    const Person a = PersonNumber(i);
    if (p.line_date) {
      block += "1\n" + a.fam + '\n' + a.name + '\n' + a.fanem + '\n' + a.day + ' ' + a.month + ' ' +
               a.year + '\n';
    } else {
      block += "1\n" + a.fam + '\n' + a.name + '\n' + a.fanem + '\n' + a.day + '\n' + a.month +
               '\n' + a.year + '\n';
    }
    if (block.size() > (1 << 20)) out << block, block.clear();
  }
  const char* const tail = p.line_date ? "3\n\n0\n" : "3\nx\n0\n";
  out << block << tail;
  return additions * p.lines_per_addition + 3;
}

// This program's directory, where floor_loop is built beside it.
std::string OwnDirectory() {
  char path[4096];
  const ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
  if (n <= 0) return ".";
  const std::string self(path, static_cast<std::size_t>(n));
  return self.substr(0, self.rfind('/'));
}

// Memory a session holds before its records: the program, its libraries and its buffers.
constexpr long kBaseKib = 4L * 1024;

void Bench(const Program& p, const std::string& program, std::size_t additions,
           const std::string& dir) {
  const std::string name = p.name;
  const std::string input = dir + "/" + name + ".in";
  const std::string output = dir + "/" + name + ".out";
  const std::string cp866 = dir + "/" + name + ".cp866";
  const std::size_t lines = Generate(input, additions, p);
  Run({program}, input, output);
  Run({"iconv", "-f", "UTF-8", "-t", "CP866", output}, "/dev/null", cp866);

  const std::vector<Measure> medians = Medians({
      {{program}, input, "/dev/null"},
      {{"cat", input, output}, "/dev/null", "/dev/null"},
      {{"iconv", "-f", "CP866", "-t", "UTF-8", cp866}, "/dev/null", "/dev/null"},
      {{OwnDirectory() + "/floor_loop", std::to_string(p.record_size),
        std::to_string(p.lines_per_addition), std::to_string(lines),
        std::to_string(FileSize(output))},
       input,
       "/dev/null"},
  });
  const Measure& prog = medians[0];
  const Measure& cat = medians[1];
  const Measure& conv = medians[2];
  const Measure& floor = medians[3];
  const double megabytes = static_cast<double>(FileSize(input) + FileSize(output)) / 1e6;
  const double per_record = static_cast<double>(std::max(0L, prog.max_rss_kib - kBaseKib) * 1024) /
                            static_cast<double>(additions);
  std::printf(
      "%-9s %9zu %7.1f %7.1f %8.3f %7.3f %7.3f %7.3f %6.0f %7.2f %7.2f %7.2f %8.1f %6.1f %4zu\n",
      name.c_str(), additions, static_cast<double>(FileSize(input)) / 1e6,
      static_cast<double>(FileSize(output)) / 1e6, prog.seconds, floor.seconds, cat.seconds,
      conv.seconds, megabytes / prog.seconds, prog.seconds / floor.seconds,
      prog.seconds / cat.seconds, prog.seconds / conv.seconds,
      static_cast<double>(prog.max_rss_kib) / 1024, per_record, p.record_size + 4);
  std::remove(input.c_str());
  std::remove(output.c_str());
  std::remove(cp866.c_str());
}

// Peak memory of a session whose one addition has a surname of the given length: the answer is
// cut to its field as it streams in, so the length must not show in the figure.
long PeakWithAnswerOf(const std::string& name, const std::string& program, std::size_t length,
                      const std::string& dir) {
  const std::string input = dir + "/" + name + ".long.in";
  {
    std::ofstream out(input, std::ios::binary);
    out << "1\n";
    const std::string chunk(1 << 20, 'x');
    for (std::size_t left = length; left > 0; left -= std::min(left, chunk.size())) {
      out.write(chunk.data(), static_cast<std::streamsize>(std::min(left, chunk.size())));
    }
    out << (name == "regline" ? "\nИван\nИванович\n5 мая 1990\n3\n\n0\n"
                              : " Иван Иванович 5 мая 1990\n3\nx\n0\n");
  }
  const long rss = Medians({{{program}, input, "/dev/null"}}).front().max_rss_kib;
  std::remove(input.c_str());
  return rss;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s REGSPLIT REGLINE [ADDITIONS] [WORK_DIR]\n", argv[0]);
    return 2;
  }
  const std::size_t additions = argc > 3 ? std::stoul(argv[3]) : 1'000'000;
  const std::string dir = argc > 4 ? argv[4] : "/tmp";
  std::printf(
      "median of %d runs, taken in turns; wall times in seconds; MB = 10^6 bytes; B/rec: peak "
      "memory beyond %ld "
      "MiB per record, against the target of the record's size plus 4 bytes\n",
      kRuns, kBaseKib / 1024);
  std::printf("%-9s %9s %7s %7s %8s %7s %7s %7s %6s %7s %7s %7s %8s %6s %4s\n", "program",
              "additions", "in MB", "out MB", "program", "floor", "cat", "iconv", "MB/s", "/floor",
              "/cat", "/iconv", "peak MiB", "B/rec", "aim");
  Bench({"regsplit", sizeof(reg::split::inform), 7, false}, argv[1], additions, dir);
  Bench({"regline", sizeof(reg::line::inform), 5, true}, argv[2], additions, dir);

  std::printf("\npeak memory (KiB) of one addition whose surname is 10 bytes or 10 MB long\n");
  for (const auto& [name, program] : {std::pair{"regsplit", argv[1]}, {"regline", argv[2]}}) {
    std::printf("%-9s %8ld %8ld\n", name, PeakWithAnswerOf(name, program, 10, dir),
                PeakWithAnswerOf(name, program, 10'000'000, dir));
  }
}
