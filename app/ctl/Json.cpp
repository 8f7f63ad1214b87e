/*
 * Builds --json output by string concatenation. JsonString is the only place text is escaped.
 * JsonObject and JsonArray join values that must already be JSON, and PagerMembers encodes one
 * transfer's fields that way.
 */
#include "app/ctl/Json.h"

#include "app/ctl/Csv.h"

#include <cstdio>

namespace pager::ctl {

std::string JsonString(std::string_view text)
{
    const bool utf8 = IsUtf8(text);
    std::string json = "\"";
    for (const char c : text) {
        const auto b = static_cast<unsigned char>(c);
        switch (c) {
        case '"': json += "\\\""; continue;
        case '\\': json += "\\\\"; continue;
        case '\n': json += "\\n"; continue;
        case '\r': json += "\\r"; continue;
        case '\t': json += "\\t"; continue;
        default: break;
        }
        if (b < 0x20 || b == 0x7F || (b >= 0x80 && !utf8)) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(b));
            json += escaped;
        } else {
            json += c;
        }
    }
    return json + "\"";
}

std::string JsonObject(const std::vector<std::pair<std::string, std::string>>& members)
{
    std::string json = "{";
    for (std::size_t i = 0; i < members.size(); ++i)
        json += (i ? ", " : "") + JsonString(members[i].first) + ": " + members[i].second;
    return json + "}";
}

std::string JsonArray(const std::vector<std::string>& values)
{
    std::string json = "[";
    for (std::size_t i = 0; i < values.size(); ++i)
        json += (i ? ", " : "") + values[i];
    return json + "]";
}

// Seconds are shown with two decimals. Row is null for 0, and failure is null whenever the
// transfer succeeded, even if failure text is set.
std::vector<std::pair<std::string, std::string>> PagerMembers(const Transfer& t, const std::string& id1)
{
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.2f", t.seconds);
    const auto orNull = [](const std::string& s) { return s.empty() ? std::string("null") : JsonString(s); };
    return {{"port", JsonString(t.port.name)},
            {"device", orNull(t.device)},
            {"row", t.row > 0 ? std::to_string(t.row) : "null"},
            {"id1", orNull(id1)},
            {"result", JsonString(t.result)},
            {"failure", orNull(t.ok ? std::string() : t.failure)},
            {"seconds", seconds},
            {"backup", orNull(t.backup)}};
}

} // namespace pager::ctl
