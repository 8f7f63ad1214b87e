#pragma once
// Small text helpers the pagerctl files share.

#include <string>
#include <string_view>

namespace pager::ctl {

// ASCII letters in upper case; every other byte as it is.
std::string Upper(std::string_view s);

bool EndsWith(const std::string& s, const std::string& end);

// A value as a message shows it: escaped, and cut after QuotedMax
// characters with "..." so that a huge value gives a short line.
inline constexpr std::size_t QuotedMax = 40;
std::string Shown(std::string_view value);

// The same in single quotes.
inline std::string Quoted(std::string_view value) { return "'" + Shown(value) + "'"; }

// s without the blanks, tabs and carriage returns around it.
std::string Trim(std::string_view s);

// True when text is well-formed UTF-8 (no overlong forms, no surrogates).
bool IsUtf8(std::string_view text);

// s for a terminal, so that a value cannot move the cursor or retitle the
// window: each control character (C0, DEL and C1) as \xNN. Text that is
// not UTF-8 is taken as Latin-1, as the pager stores its texts. A message
// of several lines keeps its line breaks (keepLines).
std::string Escaped(std::string_view s, bool keepLines = false);

} // namespace pager::ctl
