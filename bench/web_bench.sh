#!/usr/bin/env bash
# The page in a browser against the program in its desktop window, in one run: how long each takes to
# its first picture and its complete title screen, how long a whole short test takes from its first
# key to the record in rezf.txt, key by key (web_timing.mjs, driving window-test-timing for the
# window), and then the page's idle on its title against a blank page's (web_idle.mjs).
#   bench/web_bench.sh [--starts N] [--tests N] [--between-keys MS] [BUILD_WEB [BUILD]]
# BUILD_WEB is a browser build (scripts/build-web; build-web beside bench/ unless given), BUILD a
# native one configured with -DBELEMCHEK_BENCH=ON (build beside bench/ unless given), in which
# belemchek-bench, window-test-timing and belemchek-sim are built. 5 starts and 3 tests unless told;
# in a test each key follows 100 ms after the program has done with the one before unless told, as a
# quick pupil types (a key sent at once would come just after a picture, and wait for the next refresh).
# The page is served by python3 -m http.server on the loopback and shown in Debian's headless
# Chromium through puppeteer-core, which is installed from the npm registry into BUILD_WEB/web-bench
# at the version tests/web/package-lock.json holds. Every line the two measurements gave is kept in
# BUILD_WEB/web-bench/raw.txt. Stops with a message and a non-zero status when a figure cannot be taken.
set -euo pipefail
shopt -s inherit_errexit
fail() {
  echo "web_bench: $*" >&2
  exit 1
}
say() { echo "web_bench: $*" >&2; }

starts=5
tests=3
between=100
while [ $# -gt 0 ]; do
  case $1 in
    --starts) starts=${2:?--starts needs a count}; shift 2 ;;
    --tests) tests=${2:?--tests needs a count}; shift 2 ;;
    --between-keys) between=${2:?--between-keys needs milliseconds}; shift 2 ;;
    -*) fail "usage: bench/web_bench.sh [--starts N] [--tests N] [--between-keys MS] [BUILD_WEB [BUILD]]" ;;
    *) break ;;
  esac
done
[[ $starts =~ ^[0-9]+$ && $tests =~ ^[0-9]+$ && $between =~ ^[0-9]+$ ]] || fail "--starts, --tests and --between-keys take whole numbers"
here=$(cd "$(dirname "$0")/.." && pwd)
web_given=${1:-$here/build-web}
native_given=${2:-$here/build}
web=$(cd "$web_given" 2>/dev/null && pwd) || fail "no browser build folder $web_given (from $PWD)"
native=$(cd "$native_given" 2>/dev/null && pwd) || fail "no build folder $native_given (from $PWD)"
[ -f "$web/web/index.html" ] || fail "no page in $web/web (scripts/build-web $web)"
for program in bench/belemchek-bench bench/window-test-timing bin/belemchek-sim; do
  [ -x "$native/$program" ] || fail "build first: $native/$program is missing (configure $native with -DBELEMCHEK_BENCH=ON, then cmake --build $native --target belemchek-bench window-test-timing belemchek-sim)"
done
command -v Xvfb >/dev/null || fail "needs Xvfb (scripts/bootstrap installs it)"
BELEMCHEK_BOOTSTRAP_LOG="$web/packages.log" "$here/scripts/install-packages" chromium python3

# ---- puppeteer-core, as the page's check has it ----
tools="$web/web-bench"
mkdir -p "$tools"
if ! cmp -s "$here/tests/web/package-lock.json" "$tools/package-lock.json" || [ ! -d "$tools/node_modules" ]; then
  cp "$here/tests/web/package.json" "$here/tests/web/package-lock.json" "$tools/"
  say "installing puppeteer-core from the npm registry (npm's output: $tools/npm.log)"
  (cd "$tools" && npm ci --no-audit --no-fund) >"$tools/npm.log" 2>&1 || fail "npm failed; see $tools/npm.log"
fi
cp "$here/bench/web_timing.mjs" "$here/bench/web_idle.mjs" "$here/tests/web/png.mjs" "$tools/"

# ---- the files: the sample bank, and a short bank of three alike questions whose first answer is right ----
files="$tools/files"
rm -rf "$files"
mkdir -p "$files/sample" "$files/short"
cp "$here/data/font9.tmf" "$here/data/test4.TXT" "$files/sample/"
cp "$here/data/font9.tmf" "$files/short/"
answers=3
{
  head -n 1 "$here/data/test4.TXT"
  printf '%s\r\n%s\r\n' "$answers" "$answers"
  for _ in $(seq "$answers"); do sed -n 4,10p "$here/data/test4.TXT"; done
} >"$files/short/test4.TXT"
[ "$(sed -n 10p "$here/data/test4.TXT" | tr -d '\r')" = 1 ] || fail "the sample bank's first question no longer has its first answer right"

# What the page and the window must show and write: belemchek-sim on the same files and keys.
sim() {  # FOLDER SCRIPT-TEXT
  printf "$2" >"$1/bench.sim"
  (cd "$1" && "$native/bin/belemchek-sim" --dir . bench.sim) >>"$tools/sim.log" 2>&1 || fail "belemchek-sim failed; see $tools/sim.log"
}
: >"$tools/sim.log"
sim "$files/sample" 'wait\nshot title.png\nkey Space\nwait\nkey Up\nwait\nkey Enter\nend\n'
mv "$files/sample/title.png" "$tools/title.png"
rm "$files/sample/bench.sim"
questions=$(for _ in $(seq "$answers"); do printf 'wait\\nkey Enter\\n'; done)
sim "$files/short" "wait\nkey Space\nwait\nkey Enter\ntype abcd\nwait\nkey Enter\ntype 7\nwait\nkey Enter\n${questions}wait\nkey Space\nwait\nkey Up\nwait\nkey Enter\nend\n"
mv "$files/short/rezf.txt" "$tools/expected-rezf.txt"
rm "$files/short/bench.sim"

# The pages: the program's page with each folder's files beside it.
sites="$tools/sites"
rm -rf "$sites"
for site in sample short; do
  mkdir -p "$sites/$site"
  for file in "$web/web"/*; do ln -s "$file" "$sites/$site/"; done
  rm "$sites/$site/test4.TXT"
  cp "$files/$site/test4.TXT" "$sites/$site/"
done

# ---- the page, served from a port of its own on the loopback ----
server=""
stop_server() { [ -z "$server" ] || kill "$server" 2>/dev/null || true; }
trap stop_server EXIT
port=""
for candidate in $(shuf -i 20000-60000 -n 10); do
  python3 -m http.server --bind 127.0.0.1 --directory "$sites" "$candidate" >"$tools/http-server.log" 2>&1 &
  server=$!
  for _ in $(seq 50); do
    if python3 -c "import urllib.request; urllib.request.urlopen('http://127.0.0.1:$candidate/sample/index.html', timeout=1)" 2>/dev/null; then
      port=$candidate
      break 2
    fi
    kill -0 "$server" 2>/dev/null || break
    sleep 0.1
  done
  stop_server
  server=""
done
[ -n "$port" ] || fail "python3 -m http.server did not start: $(tail -3 "$tools/http-server.log")"
site="http://127.0.0.1:$port"

commit=$(git -C "$here" rev-parse --short HEAD 2>/dev/null || echo unknown)
[ -z "$(git -C "$here" status --porcelain --untracked-files=no 2>/dev/null)" ] || commit="$commit with changes"
echo "$(date -I), commit $commit, $(nproc) cores, load average $(cut -d' ' -f1-3 /proc/loadavg) at the start"
echo "$(chromium --version 2>/dev/null | head -1), node $(node --version), Xvfb $(dpkg-query -W -f='${Version}' xvfb 2>/dev/null), SDL $(dpkg-query -W -f='${Version}' libsdl2-2.0-0 2>/dev/null)"
echo
: >"$tools/raw.txt"
(cd "$tools" && node web_timing.mjs --chromium /usr/bin/chromium --sample-url "$site/sample/index.html" \
  --test-url "$site/short/index.html" --title-shot "$tools/title.png" --expected-record "$tools/expected-rezf.txt" \
  --window-timing "$native/bench/window-test-timing" --belemchek-bench "$native/bench/belemchek-bench" \
  --test-data "$files/short" --answers "$answers" --starts "$starts" --tests "$tests" --between-keys "$between" --raw "$tools/raw.txt")
echo
echo "The page idling on its title screen against a blank page:"
(cd "$tools" && node web_idle.mjs "$site/sample/index.html" /usr/bin/chromium 10)
echo
echo "load average $(cut -d' ' -f1-3 /proc/loadavg) at the end"
