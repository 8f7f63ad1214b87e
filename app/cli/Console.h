#pragma once
// Where the paging mode's arguments come from and its report goes.

#include <string>
#include <vector>

namespace pager {

// The arguments after the program's name, in UTF-8. Windows hands main()
// its command line in the local code page, which may lack characters the
// user typed; the command line is read again as Windows keeps it (UTF-16).
// Elsewhere argv already holds the locale's text.
std::vector<std::string> ProgramArguments(int argc, char** argv);

// Points stderr at the console the program was started from, when it has
// none of its own: a Windows program with a window gets no console, yet one
// started from a command prompt must report there. A stream redirected by
// the caller stays as it is. On other systems the streams are always those
// of the starting terminal, and nothing happens.
void UseStartingConsole();

} // namespace pager
