// The fields in which two settings differ, by the field table, with each
// value as the user reads it.

#include "image/SettingsDiff.h"

#include "image/ConfigImage.h"
#include "image/Settings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Row {
    std::string caption, left, right;
    friend bool operator==(const Row&, const Row&) = default;
    friend std::ostream& operator<<(std::ostream& os, const Row& r)
    {
        return os << r.caption << ": [" << r.left << "] / [" << r.right << "]";
    }
};

std::vector<Row> Rows(const std::vector<pager::FieldDifference>& differences)
{
    std::vector<Row> rows;
    for (const auto& d : differences)
        rows.push_back({d.field->caption, d.left, d.right});
    return rows;
}

} // namespace

TEST(SettingsDiff, SameSettingsHaveNoDifference)
{
    const pager::Settings s = pager::Show(pager::DefaultImage());
    EXPECT_TRUE(pager::DiffSettings(s, s).empty());
}

TEST(SettingsDiff, EachKindOfFieldIsListedByCaptionWithBothValues)
{
    const pager::Settings base = pager::Show(pager::DefaultImage());
    const auto field = [](const char* key) {
        const pager::FieldInfo* f = pager::FindField(key);
        EXPECT_NE(f, nullptr) << key;
        return *f;
    };

    const struct {
        const char* what;
        void (*change)(pager::Settings&);
        std::vector<std::string> expectedKeys;
    } cases[] = {
        {"a text, leading blanks count", [](pager::Settings& s) { s.logo = " " + s.logo; }, {"logo"}},
        {"a text's padding does not", [](pager::Settings& s) { s.logo += "  "; }, {}},
        {"a number's padding does not", [](pager::Settings& s) { s.lcdLevel = "  " + s.lcdLevel; }, {}},
        {"a number", [](pager::Settings& s) { s.lcdLevel = "12"; }, {"lcd_level"}},
        {"a check", [](pager::Settings& s) { s.backlight = !s.backlight; }, {"page_options.backlight"}},
        {"a list to no item", [](pager::Settings& s) { s.language = -1; }, {"language"}},
        {"two fields of one ID",
         [](pager::Settings& s) {
             s.ids[2].functions[1].vibrate = !s.ids[2].functions[1].vibrate;
             s.ids[2].number = "0000007";
         },
         {"id3.number", "id3.fun_b.vibrate"}},
    };
    for (const auto& c : cases) {
        pager::Settings changed = base;
        c.change(changed);
        std::vector<Row> expected;
        for (const std::string& key : c.expectedKeys) {
            const pager::FieldInfo f = field(key.c_str());
            expected.push_back({f.caption, pager::ValueText(base, f), pager::ValueText(changed, f)});
            EXPECT_NE(expected.back().left, expected.back().right) << c.what;
        }
        EXPECT_EQ(Rows(pager::DiffSettings(base, changed)), expected) << c.what;
    }
}

TEST(SettingsDiff, ValuesReadAsTheUserSeesThem)
{
    pager::Settings s = pager::Show(pager::DefaultImage());
    s.lcdLevel = " 7";
    s.logo = "  AB   ";
    s.language = 1;
    s.backlight = true;
    s.airDelete = false;
    s.ids[0].functions[0].alert = 99;  // names no item
    const struct {
        const char* key;
        std::string text;
    } cases[] = {
        {"lcd_level", "7"},
        {"logo", "  AB"},
        {"page_options.backlight", "on"},
        {"page_options.air_delete", "off"},
        {"id1.fun_a.alert", "(none)"},
    };
    for (const auto& c : cases) {
        const pager::FieldInfo* f = pager::FindField(c.key);
        ASSERT_NE(f, nullptr) << c.key;
        EXPECT_EQ(pager::ValueText(s, *f), c.text) << c.key;
    }
    const pager::FieldInfo* language = pager::FindField("language");
    ASSERT_NE(language, nullptr);
    ASSERT_GT(language->items.size(), 1u);
    EXPECT_EQ(pager::ValueText(s, *language), language->items[1]);
}
