#pragma once
// The message of a page as the pager takes it: the command line gives UTF-8
// (the locale's encoding; a Windows command line is turned into UTF-8 first)
// and the pager shows Latin-1, one byte a character, as in its labels.

#include <optional>
#include <string>
#include <string_view>

namespace pager {

// The text in Latin-1, or nothing and the reason in `problem`: a control
// character (below 0x20, 0x7F, or 0x80 to 0x9F, which would end or split
// the record on the line), a character beyond Latin-1, or bytes that are no
// UTF-8. The reason names the character and where it stands, never the raw
// bytes, so that it is safe on a terminal.
std::optional<std::string> PageTextToLatin1(std::string_view utf8, std::string& problem);

} // namespace pager
