# Shared by scripts/run, scripts/test and scripts/bench: installs what the suite needs from
# Debian's packages when it is missing, and builds the suite.
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="$ROOT/build"
STAMP="$BUILD/.built"
PACKAGES=(cmake g++ make qt6-base-dev libqt6sql6-sqlite libsqlite3-dev qt6-translations-l10n libgl-dev
          fonts-ipaexfont-gothic)

install_missing() {
    # one query for all of them: the usual case, everything installed, stays quick
    local installed
    installed=$(dpkg-query -W -f='${db:Status-Abbrev}\n' "${PACKAGES[@]}" 2>/dev/null | grep -c '^ii' || true)
    [ "$installed" -eq ${#PACKAGES[@]} ] && return 0
    local missing=()
    for p in "${PACKAGES[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# A build folder configured for a checkout at another place (the checkout was
# moved or copied) is refused by CMake: start it afresh.
forget_moved_build() {
    local cache="$BUILD/CMakeCache.txt" home
    [ -f "$cache" ] || return 0
    home=$(sed -n 's/^CMAKE_HOME_DIRECTORY:INTERNAL=//p' "$cache")
    # the same folder, however spelt (a link to it, say)
    [ -n "$home" ] && [ "$(cd "$home" 2>/dev/null && pwd -P)" = "$(cd "$ROOT" && pwd -P)" ] && return 0
    echo "build/ was made for $home; configuring it afresh for $ROOT" >&2
    rm -rf "${BUILD:?}"
}

# Configures build/ for this checkout (afresh when it was made for another place).
configure_build() {
    forget_moved_build
    cmake -S "$ROOT" -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
}

build_suite() {
    configure_build
    cmake --build "$BUILD" -j"$(nproc)"
}

# True when no source file or folder changed since the last quiet build (and
# the program named, if any, is there).
build_is_current() {
    [ -f "$STAMP" ] || return 1
    [ -z "${1:-}" ] || [ -x "$BUILD/programs/$1" ] || return 1
    local newer
    newer=$(find -H "$ROOT" -mindepth 1 \( -path "$BUILD" -o -path "$ROOT/demo" -o -path "$ROOT/.git" \) -prune \
                -o -newer "$STAMP" -print -quit)
    [ -z "$newer" ]
}

# Builds only when something changed, printing nothing unless it fails.
build_quietly() {
    forget_moved_build
    build_is_current "${1:-}" && return 0
    mkdir -p "$BUILD"
    local log="$BUILD/build.log" started="$BUILD/.building"
    touch "$started"   # a source saved while the build runs counts as changed next time
    echo "Building the suite in build/ ..." >&2
    if ! { [ -f "$BUILD/CMakeCache.txt" ] || cmake -S "$ROOT" -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo; } \
            >"$log" 2>&1 \
       || ! cmake --build "$BUILD" -j"$(nproc)" >>"$log" 2>&1; then
        local errors
        errors=$(grep -E -B2 -A6 'error|Error' "$log" | tail -n 60 || true)
        if [ -n "$errors" ]; then echo "$errors" >&2; else tail -n 40 "$log" >&2; fi
        echo "The build failed; the whole log is $log" >&2
        return 1
    fi
    mv "$started" "$STAMP"
}
