/*
 * POSIX versions of the console helpers: argv is used as given, and the console is left unchanged.
 */
#include "app/cli/Console.h"

namespace pager {

std::vector<std::string> ProgramArguments(int argc, char** argv)
{
    return {argv + (argc > 0 ? 1 : 0), argv + argc};
}

void UseStartingConsole() {}

} // namespace pager
