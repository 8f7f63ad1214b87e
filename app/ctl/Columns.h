#pragma once
// Rows of cells as lines of aligned columns, two blanks apart, for the
// tables pagerctl prints.

#include <string>
#include <vector>

namespace pager::ctl {

std::string Columns(const std::vector<std::vector<std::string>>& rows);

} // namespace pager::ctl
