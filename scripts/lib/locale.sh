# The locale the scripts run under. A container or a CI machine often starts
# with no LANG at all, and then Wine cannot make a file whose name holds
# characters outside ASCII (the Windows tests' folders have such names),
# and tools differ in how they print. Source it, then one of:
#   use_test_locale   the same UTF-8 locale whatever the caller has: builds
#                     and tests, whose results must not hang on it
#   use_user_locale   the caller's own when there is one (the window speaks
#                     its language), a UTF-8 one when there is none
# C.UTF-8 is built into the C library of Debian 12 and 13: no locale
# package is needed.

use_test_locale() {
    unset LANGUAGE
    export LC_ALL=C.UTF-8 LANG=C.UTF-8
}

use_user_locale() {
    if [ -z "${LC_ALL:-}${LC_CTYPE:-}${LANG:-}" ]; then
        export LANG=C.UTF-8
    fi
}
