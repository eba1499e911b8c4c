#!/bin/sh
# Makes rezf.txt, the results log of the teachers' section of the README, with the program itself:
# belemchek-sim runs the test of test4.TXT (the sample bank, saved as UTF-8 as Notepad saves it) for
# fourteen pupils of three classes, each answering a known number of questions wrong.
#   docs/teachers/make-sample-log.sh [BUILD]        (BUILD: the build folder, build/ by default)
# The chart of the README is then drawn from the log:
#   LANGUAGE=tt build/bin/belemchek-teacher results docs/teachers/rezf.txt -o docs/teachers/chart.png
set -eu
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../../build}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$here/test4.TXT" "$here/../../data/font9.tmf" "$work/"

# name class wrong: the right answer of every question is the first, so Enter answers right and
# Down, Enter wrong.
pupils="Әлфия 5 0
Марат 5 1
Гөлнара 5 1
Рөстәм 5 2
Айгөл 5 4
Ләйсән 6 0
Тимур 6 0
Илнур 6 1
Зәринә 6 3
Булат 7 0
Алсу 7 2
Камил 7 2
Диләрә 7 3
Рамил 7 5"

{
  echo "wait"; echo "key Space"
  echo "$pupils" | while read -r name class wrong; do
    printf 'wait\nkey Enter\ntype %s\nwait\nkey Enter\ntype %s\nwait\nkey Enter\n' "$name" "$class"
    q=0
    while [ $q -lt 10 ]; do
      if [ $q -lt "$wrong" ]; then printf 'wait\nkey Down\nwait\nkey Enter\n'; else printf 'wait\nkey Enter\n'; fi
      q=$((q + 1))
    done
    printf 'wait\nkey Space\n'
  done
  printf 'wait\nkey Up\nwait\nkey Enter\nend\n'
} > "$work/run.sim"

"$build/bin/belemchek-sim" --dir "$work" "$work/run.sim" > /dev/null
cp "$work/rezf.txt" "$here/rezf.txt"
echo "written: $here/rezf.txt"
