# Configures a build folder the way the scripts build: with Ninja, whose
# up-to-date check over every target takes milliseconds where make's takes
# seconds (cpack runs that check before it packs anything). A folder that
# was configured before keeps its generator; CMake refuses to switch one.
# Source it, then: configure_build FOLDER [cmake options...]

configure_build() {
    local dir=$1
    shift
    local generator=()
    [ -f "$dir/CMakeCache.txt" ] || generator=(-G Ninja)
    cmake -S . -B "$dir" "${generator[@]}" "$@"
}
