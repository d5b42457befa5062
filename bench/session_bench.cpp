// Whole-process benchmark: each program runs a generated session of many additions, a listing
// and the choice 0, in one of two modes:
// - against the floors (floor_loop, found beside this program: the honest floor, the cheapest
//   loop that does the part of the program's work no program can leave out, and two that do less
//   with the records), with cat (the least work that touches the same bytes) and iconv (only the
//   encoding part of the job) for reference; then peak memory as the slope per record between two
//   sizes of session, and per input byte the cost of sessions of ever longer answers;
// - against another build of the same programs: its build directory, or a commit that the bench
//   builds itself from the source tree with that commit's own default preset.
// Before it times a session it checks, from one run's output, that the session is the one it
// generated: one table row per addition, in order, and the menu after them.
// The commands take turns, pair after pair, the first of a pair alternating, and each run's CPU
// time (user + system, from wait4) is taken: on a shared machine a load that comes and goes slows
// both commands of a pair alike, so the ratio within a pair holds where the times themselves
// swing. Every run is on the processor the bench started on: a run that moves between processors
// finds other caches and clocks, which spread the pairs' ratios several times wider. The figures
// are the ratios' minimum, median and interquartile range; wall time is for reference only.
//
// Usage: session_bench [--pairs N] [--additions N] [--only regsplit|regline] [--work-dir DIR]
//                      [--against BUILD_DIR|COMMIT [--source DIR] [--jobs N]] REGSPLIT REGLINE
#include <fcntl.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "core/line_record.h"
#include "core/split_record.h"

namespace {

struct Options {
  std::size_t pairs = 31;
  std::size_t additions = 1'000'000;
  std::string only;  // one program's name, or both when empty
  std::string work_dir = "/tmp";
  std::string against;  // a build directory or a commit; the floor loop when empty
  std::string source = ".";
  std::string jobs = "8";
  std::string programs[2];  // regsplit, regline
};

// One run's cost.
struct Measure {
  double cpu;   // user + system seconds of the child
  double wall;  // seconds, for reference
  long max_rss_kib;
};

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "session_bench: %s\n", what.c_str());
  std::exit(1);
}

// Starts argv with standard input from in_path and standard output to out_path, standard error
// too when err_path is given; the child exits with 126 or 127 when it cannot start.
pid_t Start(const std::vector<std::string>& argv, const std::string& in_path,
            const std::string& out_path, const std::string& err_path) {
  const pid_t pid = ::fork();
  if (pid < 0) Fail("cannot fork");
  if (pid == 0) {
    const int in = ::open(in_path.c_str(), O_RDONLY);
    const int out = ::open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (in < 0 || out < 0) ::_exit(126);
    ::dup2(in, STDIN_FILENO);
    ::dup2(out, STDOUT_FILENO);
    if (!err_path.empty()) {
      const int err = ::open(err_path.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
      if (err < 0) ::_exit(126);
      ::dup2(err, STDERR_FILENO);
    }
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    ::execvp(args[0], args.data());
    ::_exit(127);
  }
  return pid;
}

// Runs argv as Start does and waits for it; exits when it fails.
Measure Run(const std::vector<std::string>& argv, const std::string& in_path,
            const std::string& out_path, const std::string& err_path = "") {
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = Start(argv, in_path, out_path, err_path);
  int status = 0;
  rusage usage{};
  if (::wait4(pid, &status, 0, &usage) != pid) Fail("lost a child");
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    Fail(argv[0] + " failed with status " + std::to_string(status));
  }
  const auto seconds = [](const timeval& t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
  };
  return {seconds(usage.ru_utime) + seconds(usage.ru_stime), took.count(), usage.ru_maxrss};
}

// One command of a comparison: what it runs, and where its standard input and output go.
struct Command {
  std::vector<std::string> argv;
  std::string in_path, out_path;
};

// The runs of each command, taken in turns: round after round, every command runs once, the
// order reversed every other round so that neither command always runs on the other's heels.
std::vector<std::vector<Measure>> InTurns(const std::vector<Command>& commands,
                                          std::size_t rounds) {
  std::vector<std::vector<Measure>> runs(commands.size());
  for (std::size_t round = 0; round < rounds; ++round) {
    for (std::size_t k = 0; k < commands.size(); ++k) {
      const std::size_t c = round % 2 == 0 ? k : commands.size() - 1 - k;
      runs[c].push_back(Run(commands[c].argv, commands[c].in_path, commands[c].out_path));
    }
  }
  return runs;
}

// The q-quantile of sorted values, between the two nearest ranks.
double Quantile(const std::vector<double>& sorted, double q) {
  const double at = q * static_cast<double>(sorted.size() - 1);
  const auto low = static_cast<std::size_t>(at);
  const std::size_t high = std::min(low + 1, sorted.size() - 1);
  return sorted[low] + (sorted[high] - sorted[low]) * (at - static_cast<double>(low));
}

struct Summary {
  double min, q1, median, q3;
};

Summary Summarize(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return {values.front(), Quantile(values, 0.25), Quantile(values, 0.5), Quantile(values, 0.75)};
}

std::vector<double> Cpu(const std::vector<Measure>& runs) {
  std::vector<double> v;
  for (const Measure& m : runs) v.push_back(m.cpu);
  return v;
}

double MedianWall(const std::vector<Measure>& runs) {
  std::vector<double> v;
  for (const Measure& m : runs) v.push_back(m.wall);
  return Summarize(v).median;
}

long PeakKib(const std::vector<Measure>& runs) {
  long peak = 0;
  for (const Measure& m : runs) peak = std::max(peak, m.max_rss_kib);
  return peak;
}

// The ratio of each pair: the runs of a over those of b, round by round.
std::vector<double> Ratios(const std::vector<Measure>& a, const std::vector<Measure>& b) {
  std::vector<double> r;
  for (std::size_t k = 0; k < a.size(); ++k) r.push_back(a[k].cpu / b[k].cpu);
  return r;
}

void PrintTimesHeading() {
  std::printf("  %-16s %8s %8s %8s %8s %9s %9s\n", "CPU seconds", "min", "q1", "median", "q3",
              "wall med", "peak MiB");
}

void PrintTimes(const char* label, const std::vector<Measure>& runs) {
  const Summary s = Summarize(Cpu(runs));
  std::printf("  %-16s %8.3f %8.3f %8.3f %8.3f %9.3f %9.1f\n", label, s.min, s.q1, s.median, s.q3,
              MedianWall(runs), static_cast<double>(PeakKib(runs)) / 1024);
}

// The pairs' ratios, and the ratio of the two commands' least times: the run least disturbed by
// other work comes nearest to what a command costs on a quiet machine.
void PrintRatios(const std::string& label, const std::vector<Measure>& a,
                 const std::vector<Measure>& b) {
  const Summary s = Summarize(Ratios(a, b));
  std::printf("  %-16s min %.3f  median %.3f  IQR %.3f-%.3f (%.3f); least times' ratio %.3f\n",
              label.c_str(), s.min, s.median, s.q1, s.q3, s.q3 - s.q1,
              Summarize(Cpu(a)).min / Summarize(Cpu(b)).min);
}

long long FileSize(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? st.st_size : 0;
}

bool SameBytes(const std::string& a, const std::string& b) {
  std::ifstream fa(a, std::ios::binary), fb(b, std::ios::binary);
  return std::equal(std::istreambuf_iterator<char>(fa), std::istreambuf_iterator<char>(),
                    std::istreambuf_iterator<char>(fb), std::istreambuf_iterator<char>());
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
  std::size_t fam_capacity;  // characters of a surname the record keeps
};

constexpr Program kPrograms[] = {
    {"regsplit", sizeof(reg::split::inform), 7, false, decltype(reg::split::inform::fam)::capacity},
    {"regline", sizeof(reg::line::inform), 5, true, decltype(reg::line::inform::fam)::capacity},
};

// n lowercase Cyrillic letters, the alphabet over and over.
std::string Letters(std::size_t n) {
  static const std::string kAlphabet = "абвгдежзийклмнопрстуфхцчшщъыьэюя";
  std::string s;
  s.reserve(2 * n);
  for (std::size_t k = 0; k < n; ++k) s.append(kAlphabet, 2 * (k % 32), 2);
  return s;
}

// A surname that every addition of a session takes in place of PersonNumber's: lead, then letters
// of Letters; none when letters is zero.
struct Surname {
  std::string lead;
  std::size_t letters = 0;
};

// The surname of addition i as typed, or as far as the first n characters when it is long.
std::string SurnameOf(std::size_t i, const Surname& s, std::size_t n) {
  return s.letters == 0 ? PersonNumber(i).fam : s.lead + Letters(std::min(s.letters, n));
}

// Writes block to out once it passes 1 MiB, so that a session of any size is written in pieces.
void WriteOnceLarge(std::ofstream& out, std::string& block) {
  if (block.size() > (1 << 20)) out << block, block.clear();
}

// Writes a session of additions, each person's surname s unless it is none, then a listing and
// the choice 0; returns the number of its lines.
std::size_t Generate(const std::string& path, std::size_t additions, const Program& p,
                     const Surname& s = {}) {
  static const std::string kRun = Letters(std::size_t{32} * 1024);  // whole alphabets
  std::ofstream out(path, std::ios::binary);
  std::string block;
  for (std::size_t i = 0; i < additions; ++i) {
    const Person a = PersonNumber(i);
    block += "1\n";
    if (s.letters == 0) {
      block += a.fam;
    } else {
      block += s.lead;
      for (std::size_t left = s.letters; left > 0;) {
        const std::size_t take = std::min(left, kRun.size() / 2);
        block.append(kRun, 0, 2 * take);
        left -= take;
        WriteOnceLarge(out, block);
      }
    }
    if (p.line_date) {
      block += '\n' + a.name + '\n' + a.fanem + '\n' + a.day + ' ' + a.month + ' ' + a.year + '\n';
    } else {
      block +=
          '\n' + a.name + '\n' + a.fanem + '\n' + a.day + '\n' + a.month + '\n' + a.year + '\n';
    }
    WriteOnceLarge(out, block);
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

// The first n characters of a UTF-8 text, all of it when it is shorter.
std::string FirstCharacters(const std::string& utf8, std::size_t n) {
  std::size_t at = 0;
  for (std::size_t seen = 0; at < utf8.size(); ++at) {
    const bool starts_character = (static_cast<unsigned char>(utf8[at]) & 0xC0) != 0x80;
    if (starts_character && seen++ == n) break;
  }
  return utf8.substr(0, at);
}

bool IsRule(const std::string& line) {
  return line.size() == 80 && (line == std::string(80, '-') || line == std::string(80, '_'));
}

// Checks that a session Generate wrote measured what it was meant to: below the rule under the
// table's heading, one row for each addition in order, each starting with the person's names as
// the record keeps them and holding the year, and after the rows nothing but the last screen, the
// menu the session began with. Exits when it finds otherwise: a new question, or a changed screen,
// would leave the session's lines misaligned, and its times would measure another session.
void CheckSession(const std::string& output_path, std::size_t additions, const Program& p,
                  const Surname& s = {}) {
  const auto fail = [&](const std::string& what) {
    Fail(std::string(p.name) + "'s session is not the one generated: " + what);
  };
  std::ifstream in(output_path, std::ios::binary);
  std::string line;
  std::vector<std::string> menu;  // the lines of the first screen, up to the choice 0
  while (std::getline(in, line)) {
    menu.push_back(line);
    if (line.starts_with("0-")) break;
  }
  if (menu.empty() || !menu.back().starts_with("0-")) fail("no menu with a choice 0 opens it");
  while (std::getline(in, line) && !IsRule(line)) {
  }
  if (!in) fail("no table's rule");
  for (std::size_t k = 0; k < additions; ++k) {
    if (!std::getline(in, line)) fail("the table ends at row " + std::to_string(k + 1));
    const Person a = PersonNumber(k);
    const std::string names = FirstCharacters(SurnameOf(k, s, p.fam_capacity), p.fam_capacity) +
                              ' ' + a.name + ' ' + a.fanem;
    if (!line.starts_with(names) || line.find(a.year, names.size()) == std::string::npos) {
      fail("row " + std::to_string(k + 1) + " is not addition " + std::to_string(k + 1));
    }
  }
  // The last screen is the menu, its first line on the last row's when the rows end in no line
  // break.
  const std::string last_row = line;
  std::vector<std::string> rest;
  while (rest.size() <= menu.size() && std::getline(in, line)) rest.push_back(line);
  const std::size_t merged = menu.size() - std::min(menu.size(), rest.size());
  if (rest.size() > menu.size() || merged > 1 ||
      !std::equal(rest.begin(), rest.end(), menu.begin() + static_cast<std::ptrdiff_t>(merged)) ||
      (merged == 1 && !last_row.ends_with(menu.front()))) {
    fail("the table's rows are not followed by the menu alone");
  }
}

// Peak memory of a session of additions, the most of three runs.
long PeakOf(const Program& p, const std::string& program, std::size_t additions,
            const std::string& dir) {
  const std::string input = dir + "/" + p.name + ".memory.in";
  Generate(input, additions, p);
  long rss = 0;
  for (int run = 0; run < 3; ++run) {
    rss = std::max(rss, Run({program}, input, "/dev/null").max_rss_kib);
  }
  std::remove(input.c_str());
  return rss;
}

// Peak memory as what each record adds, the slope between sessions of n and 4n additions, and
// what is left of the smaller session's peak at no records: the program, its libraries, its
// buffers.
void PrintMemory(const Program& p, const std::string& program, const Options& o) {
  const long small = PeakOf(p, program, o.additions, o.work_dir);
  const long large = PeakOf(p, program, 4 * o.additions, o.work_dir);
  const double per_record =
      static_cast<double>((large - small) * 1024) / static_cast<double>(3 * o.additions);
  const double base_mib =
      (static_cast<double>(small * 1024) - per_record * static_cast<double>(o.additions)) /
      (1024.0 * 1024.0);
  std::printf(
      "  peak memory %.1f and %.1f MiB at %zu and %zu additions: %.1f B per record (the "
      "record is %zu B), %.1f MiB at none\n\n",
      static_cast<double>(small) / 1024, static_cast<double>(large) / 1024, o.additions,
      4 * o.additions, per_record, p.record_size, base_mib);
}

void Heading(const Program& p, const Options& o, const std::string& input,
             const std::string& output) {
  std::printf("%s: %zu additions (in %.1f MB, out %.1f MB; MB = 10^6 bytes), %zu pairs in turns\n",
              p.name, o.additions, static_cast<double>(FileSize(input)) / 1e6,
              static_cast<double>(FileSize(output)) / 1e6, o.pairs);
}

void AgainstFloor(const Program& p, const std::string& program, const Options& o) {
  const std::string base = o.work_dir + "/" + p.name;
  const std::string input = base + ".in", output = base + ".out", cp866 = base + ".cp866";
  const std::size_t lines = Generate(input, o.additions, p);
  Run({program}, input, output);
  CheckSession(output, o.additions, p);
  Run({"iconv", "-f", "UTF-8", "-t", "CP866", output}, "/dev/null", cp866);

  const auto floor = [&](const char* kind) -> Command {
    return {{OwnDirectory() + "/floor_loop", kind, std::to_string(p.record_size),
             std::to_string(p.lines_per_addition), std::to_string(lines),
             std::to_string(FileSize(output))},
            input,
            "/dev/null"};
  };
  const auto runs = InTurns(
      {
          {{program}, input, "/dev/null"},
          floor("honest"),
          floor("old"),
          floor("plain"),
          {{"cat", input, output}, "/dev/null", "/dev/null"},
          {{"iconv", "-f", "CP866", "-t", "UTF-8", cp866}, "/dev/null", "/dev/null"},
      },
      o.pairs);
  Heading(p, o, input, output);
  PrintTimesHeading();
  PrintTimes(p.name, runs[0]);
  PrintTimes("floor", runs[1]);
  PrintTimes("old floor", runs[2]);
  PrintTimes("plain floor", runs[3]);
  PrintTimes("cat", runs[4]);
  PrintTimes("iconv", runs[5]);
  std::printf("  ratios of the pairs' CPU times\n");
  PrintRatios("/floor", runs[0], runs[1]);
  PrintRatios("/old floor", runs[0], runs[2]);
  PrintRatios("/plain floor", runs[0], runs[3]);
  PrintRatios("/cat", runs[0], runs[4]);
  PrintRatios("/iconv", runs[0], runs[5]);
  std::remove(input.c_str());
  std::remove(output.c_str());
  std::remove(cp866.c_str());
  PrintMemory(p, program, o);
}

// Per input byte, the CPU time of sessions of long answers, in turns: sessions of about 20 bytes
// for each of the session's additions (20 MB for 1,000,000) whose every surname is 10, 100, 1,000
// or 10,000 letters, and one addition whose surname is 10 MB of letters starting at an even or at
// an odd offset of the input (after "1\n", or after "1\nx"). A decoder that loses its fast path
// on long runs, or on where the reads cut the letters, shows here: the ratios should stay near 1
// either way.
void AnswerLengths(const Program& p, const std::string& program, const Options& o) {
  struct Row {
    std::string label;
    Surname surname;
    std::size_t additions;
  };
  std::vector<Row> rows;
  for (const std::size_t letters : {10, 100, 1'000, 10'000}) {
    rows.push_back({std::to_string(letters) + " letters",
                    {"", letters},
                    std::max<std::size_t>(1, 20 * o.additions / (2 * letters + 40))});
  }
  rows.push_back({"10 MB, even", {"", 5'000'000}, 1});
  rows.push_back({"10 MB, odd", {"x", 5'000'000}, 1});

  std::vector<Command> commands;
  std::vector<double> bytes;
  for (std::size_t k = 0; k < rows.size(); ++k) {
    const std::string input = o.work_dir + "/" + p.name + ".length" + std::to_string(k) + ".in";
    const std::string output = o.work_dir + "/" + p.name + ".length.out";
    Generate(input, rows[k].additions, p, rows[k].surname);
    Run({program}, input, output);
    CheckSession(output, rows[k].additions, p, rows[k].surname);
    std::remove(output.c_str());
    commands.push_back({{program}, input, "/dev/null"});
    bytes.push_back(static_cast<double>(FileSize(input)));
  }
  auto runs = InTurns(commands, o.pairs);
  for (std::size_t k = 0; k < runs.size(); ++k) {
    for (Measure& m : runs[k]) m.cpu *= 1e9 / bytes[k];
  }
  std::printf("%s: sessions of long surnames, %zu rounds in turns\n", p.name, o.pairs);
  std::printf("  %-16s %8s %8s %8s %8s %9s %9s\n", "CPU ns per byte", "min", "q1", "median", "q3",
              "additions", "in MB");
  for (std::size_t k = 0; k < rows.size(); ++k) {
    const Summary s = Summarize(Cpu(runs[k]));
    std::printf("  %-16s %8.3f %8.3f %8.3f %8.3f %9zu %9.1f\n", rows[k].label.c_str(), s.min, s.q1,
                s.median, s.q3, rows[k].additions, bytes[k] / 1e6);
  }
  std::printf("  ratios of the pairs' CPU times per byte\n");
  PrintRatios("10,000/1,000", runs[3], runs[2]);
  PrintRatios("even/odd", runs[4], runs[5]);
  std::printf("\n");
  for (std::size_t k = 0; k < rows.size(); ++k) std::remove(commands[k].in_path.c_str());
}

// Returns whether the two programs wrote the same bytes.
bool AgainstOther(const Program& p, const std::string& other, const std::string& program,
                  const Options& o) {
  const std::string base = o.work_dir + "/" + p.name;
  const std::string input = base + ".in", output = base + ".out", other_output = base + ".other";
  Generate(input, o.additions, p);
  Run({program}, input, output);
  CheckSession(output, o.additions, p);
  Run({other}, input, other_output);
  const bool same = SameBytes(output, other_output);

  const auto runs =
      InTurns({{{program}, input, "/dev/null"}, {{other}, input, "/dev/null"}}, o.pairs);
  Heading(p, o, input, output);
  std::printf("  this:  %s\n  other: %s\n", program.c_str(), other.c_str());
  std::printf("  output: %s\n", same ? "byte-identical" : "DIFFERS");
  PrintTimesHeading();
  PrintTimes("this", runs[0]);
  PrintTimes("other", runs[1]);
  std::printf("  ratios of the pairs' CPU times\n");
  PrintRatios("this/other", runs[0], runs[1]);
  std::printf("\n");
  std::remove(input.c_str());
  std::remove(output.c_str());
  std::remove(other_output.c_str());
  return same;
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
  long rss = 0;
  for (int run = 0; run < 3; ++run)
    rss = std::max(rss, Run({program}, input, "/dev/null").max_rss_kib);
  std::remove(input.c_str());
  return rss;
}

bool IsDirectory(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool IsFile(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The first line a command writes, or "" when it fails.
std::string FirstLineOf(const std::vector<std::string>& argv, const std::string& dir) {
  const std::string out = dir + "/session_bench.line";
  int status = 0;
  ::waitpid(Start(argv, "/dev/null", out, "/dev/null"), &status, 0);
  std::string line;
  std::ifstream in(out);
  std::getline(in, line);
  std::remove(out.c_str());
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? line : "";
}

// The build directory of the other programs: the one given, or the commit given built once into
// WORK_DIR/session_bench-COMMIT (kept, and taken again by later runs), from a snapshot of the
// commit's tree, with the commit's own default preset.
std::string OtherBuild(const Options& o) {
  if (IsDirectory(o.against)) return o.against;
  const std::string commit = FirstLineOf(
      {"git", "-C", o.source, "rev-parse", "--verify", o.against + "^{commit}"}, o.work_dir);
  if (commit.empty()) Fail(o.against + " is neither a build directory nor a commit of " + o.source);
  const std::string tree = o.work_dir + "/session_bench-" + commit;
  std::string build = tree + "/build/default";  // returned, so not const: it moves out
  if (IsFile(build + "/regsplit/regsplit") && IsFile(build + "/regline/regline")) return build;
  const std::string log = o.work_dir + "/session_bench-" + commit + ".log";
  std::fprintf(stderr, "session_bench: building %s in %s (log: %s)\n", commit.c_str(), tree.c_str(),
               log.c_str());
  std::remove(log.c_str());
  const std::string script =
      "rm -rf \"$2\" && mkdir -p \"$2\" && git -C \"$1\" archive \"$3\" | tar -x -C \"$2\" && "
      "cd \"$2\" && cmake --preset default && "
      "cmake --build build/default -j \"$4\" --target regsplit regline";
  Run({"sh", "-c", script, "sh", o.source, tree, commit, o.jobs}, "/dev/null", log, log);
  return build;
}

Options Parse(int argc, char** argv) {
  Options o;
  std::vector<std::string> programs;
  for (int k = 1; k < argc; ++k) {
    const std::string arg = argv[k];
    const auto value = [&]() -> std::string {
      if (k + 1 >= argc) Fail(arg + " needs a value");
      return argv[++k];
    };
    if (arg == "--pairs") {
      o.pairs = std::stoul(value());
    } else if (arg == "--additions") {
      o.additions = std::stoul(value());
    } else if (arg == "--only") {
      o.only = value();
    } else if (arg == "--work-dir") {
      o.work_dir = value();
    } else if (arg == "--against") {
      o.against = value();
    } else if (arg == "--source") {
      o.source = value();
    } else if (arg == "--jobs") {
      o.jobs = value();
    } else {
      programs.push_back(arg);
    }
  }
  if (programs.size() != 2 || o.pairs == 0 || o.additions == 0 ||
      !(o.only.empty() || o.only == "regsplit" || o.only == "regline")) {
    std::fprintf(stderr,
                 "usage: %s [--pairs N] [--additions N] [--only regsplit|regline] [--work-dir DIR]"
                 "\n       [--against BUILD_DIR|COMMIT [--source DIR] [--jobs N]] REGSPLIT "
                 "REGLINE\n",
                 argv[0]);
    std::exit(2);
  }
  o.programs[0] = programs[0], o.programs[1] = programs[1];
  return o;
}

}  // namespace

// Binds this process, and so every command it starts, to the processor it runs on; returns that.
int StayOnThisProcessor() {
  const int cpu = ::sched_getcpu();
  if (cpu < 0) Fail("cannot tell which processor this is");
  cpu_set_t one;
  CPU_ZERO(&one);
  CPU_SET(cpu, &one);
  if (::sched_setaffinity(0, sizeof one, &one) != 0) Fail("cannot stay on one processor");
  return cpu;
}

int main(int argc, char** argv) {
  const Options o = Parse(argc, argv);
  const std::string other = o.against.empty() ? "" : OtherBuild(o);
  std::printf("every run on processor %d\n", StayOnThisProcessor());
  if (other.empty()) {
    std::printf("against the floor loop, cat and iconv; CPU time is user + system\n\n");
  } else {
    std::printf("against the build in %s; CPU time is user + system\n\n", other.c_str());
  }
  bool same = true;
  for (std::size_t k = 0; k < 2; ++k) {
    const Program& p = kPrograms[k];
    if (!o.only.empty() && o.only != p.name) continue;
    if (other.empty()) {
      AgainstFloor(p, o.programs[k], o);
      AnswerLengths(p, o.programs[k], o);
    } else {
      same &= AgainstOther(p, other + "/" + p.name + "/" + p.name, o.programs[k], o);
    }
  }
  if (other.empty()) {
    std::printf("peak memory (KiB) of one addition whose surname is 10 bytes or 10 MB long\n");
    for (std::size_t k = 0; k < 2; ++k) {
      const char* name = kPrograms[k].name;
      if (!o.only.empty() && o.only != name) continue;
      std::printf("  %-9s %8ld %8ld\n", name, PeakWithAnswerOf(name, o.programs[k], 10, o.work_dir),
                  PeakWithAnswerOf(name, o.programs[k], 10'000'000, o.work_dir));
    }
  }
  return same ? 0 : 1;
}
