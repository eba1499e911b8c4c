# What scripts/fuzz and bench/fuzz_long.sh share: the fuzz targets, the largest input of each, and
# their build. Sourced, with $here set to the tree's top.

fuzz_targets=(bank text music script program record)

# The largest input of each target: a bank big enough for a line past the longest the reader takes;
# a text style and text in front of a whole font file.
fuzz_max_len() {
  case $1 in
    bank) echo 40000 ;;
    text) echo 4400 ;;
    *) echo 4096 ;;
  esac
}

# fuzz_build BUILD_DIR JOBS: the targets built with clang++, the sanitizers and the fuzzer's coverage.
fuzz_build() {
  cmake -S "$here" -B "$1" -DCMAKE_CXX_COMPILER=clang++ -DBELEMCHEK_FUZZ=ON -DBELEMCHEK_WINDOW=OFF \
    -DBELEMCHEK_WERROR=ON >/dev/null
  cmake --build "$1" --target fuzz_targets -j "$2"
}
