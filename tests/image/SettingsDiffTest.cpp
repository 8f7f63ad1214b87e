// The one comparison of two images by their settings: the fields whose
// values differ, by the field table, with each value as the user reads it.

#include "image/SettingsDiff.h"

#include "image/ConfigImage.h"
#include "image/Settings.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using pager::ConfigImage;

struct Row {
    std::string key, left, right;
    friend bool operator==(const Row&, const Row&) = default;
    friend std::ostream& operator<<(std::ostream& os, const Row& r)
    {
        return os << r.key << ": [" << r.left << "] / [" << r.right << "]";
    }
};

std::vector<Row> Rows(const std::vector<pager::FieldDifference>& differences)
{
    std::vector<Row> rows;
    for (const auto& d : differences)
        rows.push_back({d.field->key, d.left, d.right});
    return rows;
}

ConfigImage With(std::vector<std::pair<int, int>> bytes)
{
    ConfigImage im = pager::DefaultImage();
    for (const auto& [offset, value] : bytes)
        im[offset] = static_cast<std::uint8_t>(value);
    return im;
}

} // namespace

TEST(SettingsDiff, SameImageHasNoDifference)
{
    EXPECT_TRUE(pager::DiffSettings(pager::DefaultImage(), pager::DefaultImage()).empty());
    // Bytes that no field holds are no field's difference.
    EXPECT_TRUE(pager::DiffSettings(pager::DefaultImage(), With({{53, 0x77}, {2, 0x08}})).empty());
}

// Each row: bytes of the right-hand image, and the differences expected
// against the default image (left: what the default image holds).
TEST(SettingsDiff, EachKindOfFieldIsListedByKeyWithBothValues)
{
    const struct {
        const char* what;
        std::vector<std::pair<int, int>> bytes;
        std::vector<Row> expected;
    } cases[] = {
        {"a text, leading blank counts", {{21, ' '}, {22, 'p'}},
         {{"logo", "pager Mr415K", " pger Mr415K"}}},
        {"a number", {{38, 12}}, {{"lcd_level", "4", "12"}}},
        {"a check", {{19, 0x90}}, {{"page_options.backlight", "off", "on"}}},
        {"an item", {{37, 1}}, {{"language", "French(0)", "English(1)"}}},
        // Neither names an item, and still they differ: shown as numbers.
        {"alert 13 against 14", {{88, 14}}, {{"id1.fun_a.alert", "13", "14"}}},
        {"a frequency the box cannot show", {{47, 0x02}, {48, 0xFC}, {49, 0x88}, {51, 0x1E}},
         {{"frequency", "456.0000", "1000.0000"}}},
        {"two fields of one ID", {{6, 0}, {7, 0}, {8, 0x38}, {78, 0x02}},
         {{"id3.number", "1234563", "7"}, {"id3.fun_b.vibrate", "off", "on"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ConfigImage left = pager::DefaultImage();
        left[88] = 13;                   // an alert no item names
        ConfigImage right = left;
        for (const auto& [offset, value] : c.bytes)
            right[offset] = static_cast<std::uint8_t>(value);
        EXPECT_EQ(Rows(pager::DiffSettings(left, right)), c.expected);
    }
}
