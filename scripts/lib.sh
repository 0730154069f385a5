# shellcheck shell=bash
# Functions the scripts in this folder have in common; source it, don't run it.
#
# Environment:
#   ZEL_JOBS      build and test jobs (default: the number of cores, at most 8)
#   ZEL_DRY_RUN=1 print the apt-get commands that would install missing packages
#                 instead of running them
#   CCACHE_DIR    compiler cache (default: ccache's own, shared by every clone)

ZEL_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
ZEL_PACKAGE_LIST="$ZEL_ROOT/scripts/packages"


zel_say() { printf 'zelvoria: %s\n' "$*" >&2; }

# Prints a section header, so a long CI log is easy to scan.
zel_section() { printf '\n==== %s ====\n' "$*"; }

# Parallel jobs for building and testing: all cores, but no more than 8.
zel_jobs() {
    if [[ -n "${ZEL_JOBS:-}" ]]; then
        echo "$ZEL_JOBS"
        return
    fi
    local cores
    cores="$(nproc 2>/dev/null || echo 2)"
    echo $((cores < 8 ? cores : 8))
}

# Every package named in scripts/packages, one per line.
zel_package_list() {
    sed -e 's/#.*//' "$ZEL_PACKAGE_LIST" | tr -s '[:space:]' '\n' | sed -e '/^$/d'
}

zel_is_debian12() {
    [[ -r /etc/os-release ]] || return 1
    local id version
    id="$(. /etc/os-release && echo "${ID:-}")"
    version="$(. /etc/os-release && echo "${VERSION_ID:-}")"
    [[ "$id" == debian && "$version" == 12 ]] && command -v apt-get >/dev/null && command -v dpkg-query >/dev/null
}

# Prints the given packages that dpkg does not list as installed.
zel_missing_packages() {
    local installed
    # dpkg-query fails for names it has never seen; those are simply missing.
    installed="$(dpkg-query -W -f='${Package} ${Status}\n' "$@" 2>/dev/null | awk '$4 == "installed" {print $1}' || true)"
    local package
    for package in "$@"; do
        grep -qxF -- "$package" <<<"$installed" || echo "$package"
    done
}

# Installs whichever of the given packages (default: the whole list) are missing.
# Says nothing when all are there. Elsewhere than Debian 12 the names may differ,
# so it only lists them and lets the build try its luck.
zel_ensure_packages() {
    local wanted
    if (($# > 0)); then
        wanted=("$@")
    else
        mapfile -t wanted < <(zel_package_list)
    fi

    if ! zel_is_debian12; then
        zel_say "not Debian 12: install these packages (or your system's equivalents) by hand:"
        zel_say "  ${wanted[*]}"
        zel_say "trying the build anyway"
        return 0
    fi

    local missing
    mapfile -t missing < <(zel_missing_packages "${wanted[@]}")
    ((${#missing[@]} > 0)) || return 0

    local sudo=()
    if [[ "$(id -u)" != 0 ]]; then
        if ! command -v sudo >/dev/null; then
            zel_say "missing packages, and no sudo to install them; install by hand:"
            zel_say "  ${missing[*]}"
            zel_say "trying the build anyway"
            return 0
        fi
        # With no terminal to ask for a password on, fail at once rather than hang.
        if [[ -t 0 ]]; then sudo=(sudo); else sudo=(sudo -n); fi
    fi

    zel_say "installing missing packages: ${missing[*]}"
    local update=("${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update)
    local install=("${sudo[@]}" env DEBIAN_FRONTEND=noninteractive
        apt-get install -y --no-install-recommends "${missing[@]}")
    if [[ "${ZEL_DRY_RUN:-}" == 1 ]]; then
        zel_say "dry run, would run: ${update[*]}"
        zel_say "dry run, would run: ${install[*]}"
        return 0
    fi
    "${update[@]}"
    "${install[@]}"
}

# Configures and builds a preset; extra arguments go to the build (e.g. --target).
# Runs in the repository, where the presets are, and leaves the caller's folder alone.
zel_build() {
    local preset="$1"
    shift
    (
        cd "$ZEL_ROOT" || exit
        cmake --preset "$preset"
        cmake --build --preset "$preset" --parallel "$(zel_jobs)" "$@"
    )
}
