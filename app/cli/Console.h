#pragma once
// Where the paging mode's report goes.

namespace pager {

// Points stderr at the console the program was started from, when it has
// none of its own: a Windows program with a window gets no console, yet one
// started from a command prompt must report there. A stream redirected by
// the caller stays as it is. On other systems the streams are always those
// of the starting terminal, and nothing happens.
void UseStartingConsole();

} // namespace pager
