#include "app/cli/Console.h"

namespace pager {

void UseStartingConsole() {}

} // namespace pager
