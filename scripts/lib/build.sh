# What scripts/build and scripts/run share: the build folder told apart from the CMake options, and
# the configure step with its output kept in a log. Sourced, with $here set to the tree's top.

# Parallel jobs of a build: CMake's own variable where it is set, else every core.
build_jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}

# build_dir_of ARGS...: the build folder, the first argument unless it begins with "-" (then it is a
# CMake option and the folder is build/). Sets build_shift to the arguments the folder took (0 or 1).
build_dir_of() {
  if [ $# -gt 0 ] && [[ $1 != -* ]]; then
    build_dir=$1
    build_shift=1
  else
    build_dir="$here/build"
    build_shift=0
  fi
}

# build_configure BUILD_DIR [CMAKE_OPTIONS...]: configures with warnings as errors. CMake's output goes
# to BUILD_DIR/configure.log; its end is shown when configuring fails, and a line points to it when
# CMake warned.
build_configure() {
  local build=$1 log
  shift
  mkdir -p "$build"
  log="$build/configure.log"
  if ! cmake -S "$here" -B "$build" -DBELEMCHEK_WERROR=ON "$@" >"$log" 2>&1; then
    echo "$(basename "$0"): configuring $build failed; the end of $log:" >&2
    tail -n 40 "$log" >&2
    exit 1
  fi
  if grep -q '^CMake Warning' "$log"; then
    echo "$(basename "$0"): CMake warned while configuring $build (see $log)" >&2
  fi
}
