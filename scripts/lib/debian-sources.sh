# Debian's source packages for a build of libraries for another system (scripts/build-windows,
# scripts/build-web): fetched through apt with a sources list of the build's own, leaving the machine's
# apt sources as they are, and built again only when Debian offers another version. Sourced, with
# $deps set to the build's folder for them, $toolchain to the CMake toolchain file of the system, $jobs
# and say() defined; runs apt's update when sourced (a build without the network goes on with the
# libraries it has).

# Runs a step with its output in a log; on failure shows the log's end.
logged() {
  local log=$1
  shift
  if ! "$@" >"$log" 2>&1; then
    say "failed: $*; the end of $log:"
    tail -n 30 "$log" >&2
    exit 1
  fi
}

# apt with a sources list of this build only: the machine's own package sources, as source-package
# entries, and package lists of its own, kept in BUILD_DIR/deps/apt so that a later build asks apt
# only what changed.
apt_dir="$deps/apt"
apt_options=(-o Dir::Etc::SourceList=/dev/null -o Dir::Etc::SourceParts="$apt_dir/parts"
             -o Dir::State::Lists="$apt_dir/lists" -o Dir::Cache="$apt_dir/cache")
# The downloads run as this user, into a folder of this build.
[ "$(id -u)" -ne 0 ] || apt_options+=(-o APT::Sandbox::User=root)

# Brings this build's package lists up to date; fails (with the log's end shown) when apt cannot
# reach the sources.
apt_update() {
  rm -rf "$apt_dir/parts"
  mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$apt_dir/parts"
  : >"$apt_dir/parts/machine.list"
  if [ -f /etc/apt/sources.list ]; then
    sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' /etc/apt/sources.list >"$apt_dir/parts/machine.list"
  fi
  for list in /etc/apt/sources.list.d/*.list; do
    [ -f "$list" ] && sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' "$list" >>"$apt_dir/parts/machine.list"
  done
  local n=0 sources
  for sources in /etc/apt/sources.list.d/*.sources; do
    [ -f "$sources" ] || continue
    n=$((n + 1))
    sed 's/^Types:.*$/Types: deb-src/' "$sources" >"$apt_dir/parts/machine-$n.sources"
  done
  say "asking apt for Debian's source packages (apt's output: $deps/apt-update.log)"
  if ! apt-get "${apt_options[@]}" update >"$deps/apt-update.log" 2>&1; then
    say "apt-get update failed; the end of $deps/apt-update.log:"
    tail -n 20 "$deps/apt-update.log" >&2
    return 1
  fi
}

# Prints the version of Debian's source package $1 that apt would fetch, as its .dsc file names it.
source_version() {
  local package=$1 uris
  uris=$(apt-get "${apt_options[@]}" source --print-uris "$package" 2>>"$deps/apt-update.log") || return 1
  sed -n "s/^'[^']*' ${package}_\(.*\)\.dsc .*/\1/p" <<<"$uris" | head -n 1 | grep .
}

# The version of source package $1 to build, for the library whose stamp is the file $2: the one apt
# offers now, or, where apt cannot be reached, the one already built (with a word), so that a build
# without the network still goes on.
wanted_version() {
  local package=$1 stamp=$2 version
  if [ -n "$apt_updated" ] && version=$(source_version "$package"); then
    echo "$version"
  elif [ -f "$stamp" ]; then
    say "cannot learn the version of Debian's $package from apt; keeping the one built, $(cat "$stamp")"
    cat "$stamp"
  else
    say "cannot learn the version of Debian's $package from apt (see $deps/apt-update.log)"
    return 1
  fi
}

# Fetches Debian's source package $1, which apt has at version $2, into the folder $3 (unpacked).
fetch_source() {
  local package=$1 version=$2 unpacked=$3
  local fetch="$deps/$package-fetch"
  rm -rf "$fetch" "$unpacked"
  mkdir -p "$fetch"
  say "fetching Debian's source of $package $version (apt's output: $deps/$package-fetch.log)"
  logged "$deps/$package-fetch.log" bash -c 'cd "$1" && shift && apt-get "$@" source --download-only "$0"' \
    "$package" "$fetch" "${apt_options[@]}"
  logged "$deps/$package-unpack.log" dpkg-source --no-check -x "$fetch/${package}_$version.dsc" "$unpacked"
  rm -rf "$fetch"
}

# Each library is built again when Debian's source package has another version than the one built
# (its version is in the library's file "built").
apt_updated=""
if apt_update; then apt_updated=yes; fi


# cmake_source_library PACKAGE PREFIX WHAT [CMAKE_OPTIONS...]: Debian's source package PACKAGE built
# with CMake and $toolchain as a static library and installed into PREFIX, whose file "built" holds the
# version built from; nothing to do when that is the version apt offers. Sets source_library_version.
cmake_source_library() {
  local package=$1 prefix=$2 what=$3
  shift 3
  source_library_version=$(wanted_version "$package" "$prefix/built")
  [ "$(cat "$prefix/built" 2>/dev/null)" != "$source_library_version" ] || return 0
  rm -rf "$deps/$package-build" "$prefix"
  fetch_source "$package" "$source_library_version" "$deps/$package-src"
  say "building $what $source_library_version (output: $deps/$package-build.log)"
  logged "$deps/$package-build.log" bash -c '
    cmake -S "$1" -B "$2" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$3" -DCMAKE_BUILD_TYPE=Release \
      -DCMAKE_INSTALL_PREFIX="$4" -DBUILD_SHARED_LIBS=OFF "${@:6}" &&
    cmake --build "$2" -j "$5" && cmake --install "$2"' \
    "$package" "$deps/$package-src" "$deps/$package-build" "$toolchain" "$prefix" "$jobs" "$@"
  rm -rf "$deps/$package-build"
  echo "$source_library_version" >"$prefix/built"
}
