#pragma once
// Small text helpers the pagerctl files share.

#include <string>
#include <string_view>

namespace pager::ctl {

// ASCII letters in upper case; every other byte as it is.
std::string Upper(std::string_view s);

bool EndsWith(const std::string& s, const std::string& end);

// s for a terminal: control characters (C0, DEL and C1) as \x1b, the way
// the text form writes them, so no value can move the cursor, retitle the
// window or hide a line.
// A message of several lines keeps its line breaks (keepLines).
std::string Escaped(std::string_view s, bool keepLines = false);

// A value as a message shows it: escaped, and cut after QuotedMax
// characters with "..." so that a huge value gives a short line.
inline constexpr std::size_t QuotedMax = 40;
std::string Shown(std::string_view value);

// The same in single quotes.
inline std::string Quoted(std::string_view value) { return "'" + Shown(value) + "'"; }

// s without the blanks, tabs and carriage returns around it.
std::string Trim(std::string_view s);

} // namespace pager::ctl
