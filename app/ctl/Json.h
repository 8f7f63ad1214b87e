#pragma once
// The JSON documents that --json prints, written by hand: strings escaped,
// one document per run.

#include "app/ctl/Transfers.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pager::ctl {

// text as a JSON string, quotes included. Control characters, quotes and
// backslashes are escaped; bytes that are not UTF-8 are taken as Latin-1.
std::string JsonString(std::string_view text);

// {"key": value, ...} from members whose values are JSON already.
std::string JsonObject(const std::vector<std::pair<std::string, std::string>>& members);
std::string JsonArray(const std::vector<std::string>& values);

// A pager of a run as an object: port, device, row (null without one),
// id1, result, failure (null when none), seconds, backup (null when none).
std::vector<std::pair<std::string, std::string>> PagerMembers(const Transfer& t, const std::string& id1);

} // namespace pager::ctl
