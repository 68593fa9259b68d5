# Shared by run.sh and test.sh: install what is missing, then configure and build.
# Sourced, not run.

PACKAGES=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools libqt6printsupport6 qt6-translations-l10n
  libsqlite3-dev sqlite3 liblzma-dev libcurl4-openssl-dev libcli11-dev nlohmann-json3-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-noto-cjk libfontconfig-dev clang-format
  espeak-ng libespeak-ng-dev poppler-utils
  clang libclang-rt-14-dev
)

# The precompiled headers stay cacheable when a compiler cache is used.
export CCACHE_SLOPPINESS="${CCACHE_SLOPPINESS:-pch_defines,time_macros}"

lancheng_root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build_dir="${LANCHENG_BUILD_DIR:-$lancheng_root/build}"

ensure_packages() {
  local missing=()
  for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing missing packages: ${missing[*]}"
  local sudo=""
  if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null || { echo "Please install as root: apt-get install ${missing[*]}" >&2; exit 1; }
    sudo="sudo"
  fi
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
}

# CMake settings of the build (test.sh turns warnings into errors); an existing build directory
# takes them over too.
cmake_settings=()

configure_and_build() {
  if [ ! -f "$build_dir/build.ninja" ]; then
    local launcher=()
    # A compiler cache, when the machine has one, makes rebuilds of other checkouts cheap.
    command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
    cmake -S "$lancheng_root" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      "${launcher[@]}" "${cmake_settings[@]}"
  elif [ ${#cmake_settings[@]} -gt 0 ]; then
    cmake -S "$lancheng_root" -B "$build_dir" "${cmake_settings[@]}" >/dev/null
  fi
  cmake --build "$build_dir" "$@"
}
