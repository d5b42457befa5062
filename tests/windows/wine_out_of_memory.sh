#!/usr/bin/env bash
# wine_out_of_memory.sh regsplit|regline PROGRAM BUDGET
# Feeds additions without end under Wine, through pipes in CP866, to a copy of the program whose
# heap holds BUDGET records, and expects the status of the out-of-memory ending and nothing
# written but the menus and prompts of the BUDGET additions, the last menu and the last words.
set -uo pipefail

variant=$1 program=$2 budget=$3
case $variant in
  regsplit)
    addition=$'1 Иванов Иван Иванович 5 мая 1990\n'
    menu=$'Выберите действие\n1-Добавить\n2-Удалить\n3-Просмотреть\n4-Сортировать\n0-Выход\n'
    prompts='Введите фамилию: Введите имя: Введите отчество: Введите день рождения: '
    prompts+='Введите месяц рождения: Введите год рождения: '
    status=1 last_words='' ;;
  regline)
    addition=$'1\nИванов\nИван\nИванович\n5 мая 1990\n'
    menu=$'Выберите действие:\n1-добавить\n2-удалить\n3-просмотреть\n4-сортировать\n0-выход\n'
    prompts='Введите Фамилию: Введите Имя: Введите Отчество: Введите Дату рождения: '
    status=203 last_words=$'Runtime error 203 at 0001:0000.\n' ;;
  *) echo "unknown program $variant" >&2; exit 2 ;;
esac

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for ((i = 0; i < budget + 100; ++i)); do printf '%s' "$addition"; done |
  iconv -f UTF-8 -t CP866 >"$work/in"
{
  for ((i = 0; i < budget; ++i)); do printf '%s' "$menu$prompts"; done
  printf '%s' "$menu$last_words"
} | iconv -f UTF-8 -t CP866 >"$work/expected"

"$WINE" "$program" <"$work/in" >"$work/out"
got=$?
failed=0
if [[ $got != "$status" ]]; then
  echo "exit status $got, expected $status"
  failed=1
fi
if ! cmp "$work/out" "$work/expected"; then
  echo "last output written:"
  tail -c 300 "$work/out" | iconv -f CP866 -t UTF-8
  failed=1
fi
exit $failed
