// Whole-process benchmark: each program runs a generated session of many additions, a listing
// and the choice 0, and is timed side by side with the least work that touches the same bytes
// (cat) and with a peer that does only the encoding part of the job (iconv).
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

// The median wall time and the largest peak memory of kRuns runs.
Measure Median(const std::vector<std::string>& argv, const std::string& in_path,
               const std::string& out_path) {
  std::array<double, kRuns> times{};
  long rss = 0;
  for (double& t : times) {
    const Measure m = Run(argv, in_path, out_path);
    t = m.seconds;
    rss = std::max(rss, m.max_rss_kib);
  }
  std::sort(times.begin(), times.end());
  return {times[kRuns / 2], rss};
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

void Generate(const std::string& path, std::size_t additions, bool line_date) {
  std::ofstream out(path, std::ios::binary);
  std::string block;
  for (std::size_t i = 0; i < additions; ++i) {
    const Person p = PersonNumber(i);
    if (line_date) {
      block += "1\n" + p.fam + '\n' + p.name + '\n' + p.fanem + '\n' + p.day + ' ' + p.month + ' ' +
               p.year + '\n';
    } else {
      block += "1\n" + p.fam + ' ' + p.name + ' ' + p.fanem + ' ' + p.day + ' ' + p.month + ' ' +
               p.year + '\n';
    }
    if (block.size() > (1 << 20)) out << block, block.clear();
  }
  block += line_date ? "3\n\n0\n" : "3\nx\n0\n";
  out << block;
}

void Bench(const std::string& name, const std::string& program, std::size_t additions,
           const std::string& dir) {
  const std::string input = dir + "/" + name + ".in";
  const std::string output = dir + "/" + name + ".out";
  const std::string cp866 = dir + "/" + name + ".cp866";
  Generate(input, additions, name == "regline");
  Run({program}, input, output);
  Run({"iconv", "-f", "UTF-8", "-t", "CP866", output}, "/dev/null", cp866);

  const Measure prog = Median({program}, input, "/dev/null");
  const Measure cat = Median({"cat", input, output}, "/dev/null", "/dev/null");
  const Measure conv =
      Median({"iconv", "-f", "CP866", "-t", "UTF-8", cp866}, "/dev/null", "/dev/null");
  const double megabytes = static_cast<double>(FileSize(input) + FileSize(output)) / 1e6;
  const double per_record =
      static_cast<double>(prog.max_rss_kib * 1024) / static_cast<double>(additions);
  std::printf("%-9s %9zu %8.1f %8.1f %9.3f %9.3f %9.3f %8.0f %8.2f %8.2f %9.1f %8.1f\n",
              name.c_str(), additions, static_cast<double>(FileSize(input)) / 1e6,
              static_cast<double>(FileSize(output)) / 1e6, prog.seconds, cat.seconds, conv.seconds,
              megabytes / prog.seconds, prog.seconds / cat.seconds, prog.seconds / conv.seconds,
              static_cast<double>(prog.max_rss_kib) / 1024, per_record);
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
  const long rss = Median({program}, input, "/dev/null").max_rss_kib;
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
  std::printf("median of %d runs; wall times in seconds; MB = 10^6 bytes\n", kRuns);
  std::printf("%-9s %9s %8s %8s %9s %9s %9s %8s %8s %8s %9s %8s\n", "program", "additions", "in MB",
              "out MB", "program", "cat", "iconv", "MB/s", "/cat", "/iconv", "peak MiB", "B/rec");
  Bench("regsplit", argv[1], additions, dir);
  Bench("regline", argv[2], additions, dir);

  std::printf("\npeak memory (KiB) of one addition whose surname is 10 bytes or 10 MB long\n");
  for (const auto& [name, program] : {std::pair{"regsplit", argv[1]}, {"regline", argv[2]}}) {
    std::printf("%-9s %8ld %8ld\n", name, PeakWithAnswerOf(name, program, 10, dir),
                PeakWithAnswerOf(name, program, 10'000'000, dir));
  }
}
