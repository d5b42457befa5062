// Runs the real programs under an address-space limit, fed additions until memory runs out.
#include <gtest/gtest.h>

#include <string>

#include "program_run.h"

namespace {

using testing_support::RunOptions;
using testing_support::RunProgram;

constexpr rlim_t kAddressSpace = 32 << 20;

std::string Repeated(std::string_view text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

// Tests that regsplit, when no storage is left for a record, ends with status 1 and writes
// nothing beyond the menus and prompts of the additions that succeeded.
TEST(OutOfMemoryTest, RegsplitEndsWithStatusOne) {
  const std::string addition = "1 Иванов Иван Иванович 5 мая 1990\n";
  const auto result =
      RunProgram(REGSPLIT_PATH, Repeated(addition, 1000), RunOptions{0, kAddressSpace});
  ASSERT_EQ(result.signal, 0);
  EXPECT_EQ(result.status, 1);

  const std::string menu =
      "Выберите действие\n1-Добавить\n2-Удалить\n3-Просмотреть\n4-Сортировать\n0-Выход\n";
  const std::string prompts =
      "Введите фамилию: Введите имя: Введите отчество: Введите день рождения: "
      "Введите месяц рождения: Введите год рождения: ";
  const std::string round = menu + prompts;
  ASSERT_EQ((result.output.size() - menu.size()) % round.size(), 0u);
  const std::size_t added = (result.output.size() - menu.size()) / round.size();
  EXPECT_GT(added, 10'000u) << "memory ran out too early to be the records";
  EXPECT_EQ(result.output, Repeated(round, static_cast<int>(added)) + menu);
}

}  // namespace
