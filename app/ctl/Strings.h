#pragma once
// Small text helpers the pagerctl files share.

#include <string>
#include <string_view>

namespace pager::ctl {

// ASCII letters in upper case; every other byte as it is.
std::string Upper(std::string_view s);

bool EndsWith(const std::string& s, const std::string& end);

// s without the blanks, tabs and carriage returns around it.
std::string Trim(std::string_view s);

// s for a terminal: each control character (below 0x20, and 0x7F) as
// \xNN, so that a value cannot move the cursor or retitle the window.
std::string Escaped(std::string_view s);

} // namespace pager::ctl
