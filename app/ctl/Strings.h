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

} // namespace pager::ctl
