# Shared set-up of ./run and ./test: packages, configure, build.
# Sourced, not run; every message goes to standard error so that a program's
# standard output stays its own.

OSTREL_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
OSTREL_BUILD="${OSTREL_BUILD:-$OSTREL_ROOT/build}"

# Debian packages the project builds and tests with.
OSTREL_PACKAGES=(
  g++ cmake ninja-build pkg-config
  qt6-base-dev libsqlite3-dev libx11-dev
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  locales fonts-dejavu-core
  python3-olefile libgsf-bin msitools xvfb lua5.4 sqlite3 time
  qt6-translations-l10n
)

ostrel_say() { echo "[ostrel] $*" >&2; }

ostrel_missing_packages() {
  local p missing=()
  for p in "${OSTREL_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  echo "${missing[@]}"
}

ostrel_install_packages() {
  local missing
  missing="$(ostrel_missing_packages)"
  [ -z "$missing" ] && return 0
  if [ "$(id -u)" -ne 0 ]; then
    ostrel_say "missing packages; install them with:"
    echo "sudo apt-get install -y --no-install-recommends $missing" >&2
    return 1
  fi
  ostrel_say "installing: $missing"
  export DEBIAN_FRONTEND=noninteractive
  apt-get install -y --no-install-recommends $missing >&2 \
    || { apt-get update >&2 && apt-get install -y --no-install-recommends $missing >&2; }
}

# Tests and programs use the Russian locale; Qt needs no glibc locale for its
# own formatting, but other tools print warnings without one.
ostrel_ensure_locale() {
  locale -a 2>/dev/null | grep -qi '^ru_RU\.utf-\?8$' && return 0
  [ "$(id -u)" -eq 0 ] && localedef -i ru_RU -f UTF-8 ru_RU.UTF-8 >&2 2>/dev/null
  return 0
}

ostrel_build() {
  local jobs
  jobs="$(nproc 2>/dev/null || echo 2)"
  # Extra CMake arguments are applied also to a folder configured before,
  # so that asking for a sanitizer build never runs a plain one.
  if [ ! -f "$OSTREL_BUILD/build.ninja" ] || [ -n "${OSTREL_CMAKE_ARGS:-}" ]; then
    ostrel_say "configuring in $OSTREL_BUILD"
    cmake -S "$OSTREL_ROOT" -B "$OSTREL_BUILD" -G Ninja ${OSTREL_CMAKE_ARGS:-} >&2 || return 1
  fi
  ostrel_say "building"
  cmake --build "$OSTREL_BUILD" -j "$jobs" >&2
}

ostrel_setup() {
  ostrel_install_packages || return 1
  ostrel_ensure_locale
  ostrel_build
}
