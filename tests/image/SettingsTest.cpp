// The settings model: what Show makes of crafted images, what Collect
// writes for texts a user may leave in the boxes, the failure that stops
// collect part way, a round trip over many random images against an
// expectation computed here from the byte rules alone, and the field table
// that names every value.

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <random>
#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "image/ConfigImage.h"
#include "image/Settings.h"

using namespace pager;

namespace {

// A field's value in s by its key, for the fields no member names.
std::string& TextOf(Settings& s, const char* key)
{
    // Looks up key and dereferences both pointers without a check. The key must name a field of
    // text kind; IndexOf needs a list or choice field, and CheckOf needs a check field.
    return *pager::TextValue(s, *pager::FindField(key));
}
int& IndexOf(Settings& s, const char* key)
{
    return *pager::IndexValue(s, *pager::FindField(key));
}
bool& CheckOf(Settings& s, const char* key)
{
    return *pager::CheckValue(s, *pager::FindField(key));
}

using Bytes = std::vector<std::pair<int, int>>;

// A field's value as one comparable text: the text itself, "#3" for an
// index, "on"/"off" for a check.
std::string Shown(const Settings& s, const std::string& key)
{
    // Tries the accessors in turn. A field answers through the accessor of its kind only, so at
    // most one of them gives a value. An unknown key or a field without a value comes back as a
    // marked text that no expected value equals, so the test fails with a readable message and
    // does not crash.
    const FieldInfo* f = FindField(key);
    if (!f)
        return "<no field " + key + ">";
    if (const std::string* text = TextValue(s, *f))
        return *text;
    if (const int* index = IndexValue(s, *f))
        return "#" + std::to_string(*index);
    if (const bool* check = CheckValue(s, *f))
        return *check ? "on" : "off";
    return "<no value>";
}

// Sets a field from the same form Shown gives.
void Set(Settings& s, const std::string& key, const std::string& value)
{
    // The inverse of Shown. "#5" sets index 5 from the digits after the '#', "#-1" sets -1, and
    // any check text other than "on" clears the box.
    const FieldInfo* f = FindField(key);
    ASSERT_NE(f, nullptr) << key;
    if (std::string* text = TextValue(s, *f))
        *text = value;
    else if (int* index = IndexValue(s, *f))
        *index = std::stoi(value.substr(1));
    else if (bool* check = CheckValue(s, *f))
        *check = value == "on";
}

// Starts from the default image, so only the listed bytes differ from it. Each value is truncated
// to one byte.
ConfigImage With(const Bytes& bytes)
{
    ConfigImage im = DefaultImage();
    for (const auto& [offset, value] : bytes)
        im[offset] = static_cast<std::uint8_t>(value);
    return im;
}

// Each character becomes its own (offset, byte) pair. The cast to std::uint8_t keeps bytes from
// 0x80 upward positive where char is signed, so '\xFF' compares equal to the 255 read from the
// image.
Bytes Text(int offset, const std::string& bytes)
{
    Bytes b;
    for (std::size_t i = 0; i < bytes.size(); ++i)
        b.push_back({offset + static_cast<int>(i), static_cast<std::uint8_t>(bytes[i])});
    return b;
}

// Empty when image holds the given bytes.
std::string Mismatches(const ConfigImage& image, const Bytes& want)
{
    // Lists every wanted byte that the image does not hold, with both values. An empty result
    // means every byte matches, which reads clearly in an EXPECT_EQ against "".
    std::string out;
    for (const auto& [offset, value] : want) {
        if (image[offset] != value)
            out += "byte " + std::to_string(offset) + " is " + std::to_string(image[offset]) + ", want "
                   + std::to_string(value) + "; ";
    }
    return out;
}

// The same comparison over the whole image, for the round trip, where any byte may differ.
std::string Differences(const ConfigImage& got, const ConfigImage& want)
{
    std::string out;
    for (std::size_t i = 0; i < ConfigImage::Size; ++i) {
        if (got[i] != want[i])
            out += "byte " + std::to_string(i) + ": " + std::to_string(got[i]) + " want "
                   + std::to_string(want[i]) + "; ";
    }
    return out;
}

// Each byte takes the low eight bits of one generator draw, so a fixed seed gives the same image
// on every run.
ConfigImage RandomImage(std::mt19937& gen)
{
    ConfigImage im;
    for (auto& b : im.bytes())
        b = static_cast<std::uint8_t>(gen());
    return im;
}

// ---- What show then collect must give, from the byte rules ----------------------

// The frequency is written again exactly: with the step its digits pick
// when that holds it, else with the step it was stored with (by its
// standard code); one the box cannot show keeps its bytes.
void ExpectFrequency(const ConfigImage& x, ConfigImage& e)
{
    // Any code not listed in the switch, 0x18 and 0 included, counts as step 125.
    int step = 125;
    switch (x[51]) {
    case 0x1C: step = 250; break;
    case 0x1E: step = 100; break;
    case 0x50: step = 25; break;
    default: break;
    }
    // The channel is the 24 bits of bytes 47 to 49, without the lowest bit. For the default bytes
    // 01 0F A0 with code 0x18: 0x010FA0 = 69536, the channel is 34768, and f = 34768 * 125 +
    // 214000 = 4560000.
    const long long channel = ((x[47] << 16) | (x[48] << 8) | x[49]) >> 1;
    const long long f = channel * step + 214000;
    // Bytes 50 and 52 are set to these values whatever the frequency is.
    e[50] = 0;
    e[52] = 9;
    // Eight digits do not fit the seven-digit box, so bytes 47 to 49 and 51 stay as they were. For
    // example, bytes 02 FC 88 with code 0x1E give 97860 * 100 + 214000 = 10000000 and stop here.
    if (f > 9999999)
        return;
    char text[32];
    // "%7lld" pads to seven places with blanks, so 214125 becomes " 214125". Its text[0] is a
    // blank, which matches neither of the first two rules.
    std::snprintf(text, sizeof text, "%7lld", f);
    int newStep = 125, code = 24;
    // The digits pick the step: a leading 1 picks 25, a leading 9 picks 250, two trailing zeros
    // pick 100, and anything else 125. For 4560000 the last two digits are 0, so the step is 100
    // and the code 30.
    if (text[0] == '1')
        newStep = 25, code = 80;
    else if (text[0] == '9')
        newStep = 250, code = 28;
    else if (text[5] == '0' && text[6] == '0')
        newStep = 100, code = 30;
    // If the chosen step does not divide the value, the stored step is kept. For 456.0025 stored
    // with code 0x50: the digits pick 125, 4346025 % 125 = 25, so step 25 and code 80 remain.
    if ((f - 214000) % newStep != 0) {
        newStep = step;
        code = step == 250 ? 28 : step == 100 ? 30 : step == 25 ? 80 : 24;
    }
    // The channel is written back doubled, with its lowest bit 0. For the default image: 4346000 /
    // 100 * 2 = 86920 = 0x015388, which gives bytes 01 53 88.
    const long long doubled = (f - 214000) / newStep * 2;
    e[47] = static_cast<std::uint8_t>(doubled >> 16);
    e[48] = static_cast<std::uint8_t>(doubled >> 8);
    e[49] = static_cast<std::uint8_t>(doubled);
    e[51] = static_cast<std::uint8_t>(code);
}

// The image that collect(show(x)) must give: x, apart from the bits every
// collect sets, and the frequency written again.
ConfigImage Expected(const ConfigImage& x)
{
    ConfigImage e = x;
    // Byte 3n+2 is the last of ID n+1's three bytes, and its low three bits are cleared, so 0xFF
    // becomes 0xF8.
    for (int n = 0; n < 6; ++n)
        e[3 * n + 2] &= 0xF8;
    // Byte 18 loses bit 7, and bytes 20 and 75 lose their top two bits.
    e[18] &= 0x7F;
    e[20] &= 0x3F;
    e[75] &= 0x3F;
    // Bytes 55 and 56 become 1 whatever x held.
    e[55] = 1;
    e[56] = 1;

    // Texts and passwords keep their bytes; the logo's last byte is NUL.
    e[36] = 0;
    ExpectFrequency(x, e);
    return e;
}

// The groups of bytes in the order collect writes them.
std::vector<std::vector<int>> CollectOrder()
{
    // range gives from..to, with both ends included.
    const auto range = [](int from, int to) {
        std::vector<int> r;
        for (int i = from; i <= to; ++i)
            r.push_back(i);
        return r;
    };
    // A group's position in this list is the failingGroup that FailureStopsAtItsField uses. 0 is
    // bytes 55 and 56, 1 the logo, 3 both passwords, 5 byte 57, 11 to 16 the six IDs, 21 all
    // labels from 118 to 501, and 24 the frequency bytes 47 to 52.
    std::vector<std::vector<int>> order = {{55, 56}, range(21, 36), {37}, range(39, 46), {58}, {57},
                                           {38},     {60},          {59}, {18},           {19}};
    for (int n = 0; n < 6; ++n)
        order.push_back(range(3 * n, 3 * n + 2));
    for (auto group : {std::vector<int>{20}, std::vector<int>{75}, range(76, 81), range(112, 117),
                       range(118, 501), range(82, 87), range(88, 111), range(47, 52)})
        order.push_back(group);
    return order;
}

} // namespace

// ---- Show, then collect ---------------------------------------------------------

struct ShowCase {
    const char* name;
    // Only the listed bytes differ from the default image.
    Bytes image;
    std::vector<std::pair<std::string, std::string>> shown;  // key, value as Shown() gives it
    // The bytes the collected image must hold. Bytes not listed are not checked.
    Bytes collected;
};

TEST(Settings, ShowThenCollect)
{
    // Bytes 09 57 FF are 0x0957FF = 612351; shifted right by three that is 76543, shown with seven
    // digits, and collect clears the low three bits to 0xF8. Byte 112 = 0x24 reads 00 10 01 00 in
    // two-bit groups: from the low end, FUN-A is 0, FUN-B 1, FUN-C 2 and FUN-D 0. A group of 3
    // names no item and shows #-1.
    const std::vector<ShowCase> cases{
        {"unread time 5", {{58, 5}}, {{"times.unread_alarm", " 5"}}, {{58, 5}}},
        {"start position 12", {{60, 12}}, {{"msg_start_position", "12"}}, {{60, 12}}},
        {"start position 7", {{60, 7}}, {{"msg_start_position", " 7"}}, {{60, 7}}},
        {"lcd level 200, no range check", {{38, 200}}, {{"lcd_level", "200"}}, {{38, 200}}},
        {"sequential and range icon", {{57, 9}, {59, 3}},
         {{"times.sequential", " 9"}, {"times.range_icon", " 3"}}, {{57, 9}, {59, 3}}},
        {"ID 76543, low bits dropped", {{0, 0x09}, {1, 0x57}, {2, 0xFF}}, {{"id1.number", "0076543"}},
         {{0, 0x09}, {1, 0x57}, {2, 0xF8}}},
        {"ID6 2097151", {{15, 0xFF}, {16, 0xFF}, {17, 0xFF}}, {{"id6.number", "2097151"}},
         {{15, 0xFF}, {16, 0xFF}, {17, 0xF8}}},
        {"language 3", {{37, 3}}, {{"language", "#3"}}, {{37, 3}}},
        {"language 7 names none and is kept", {{37, 7}}, {{"language", "#-1"}}, {{37, 7}}},
        {"alert 12", {{101, 12}}, {{"id4.fun_b.alert", "#12"}}, {{101, 12}}},
        {"alert 13 names none and is kept", {{101, 13}}, {{"id4.fun_b.alert", "#-1"}}, {{101, 13}}},
        {"types of ID1 from 0x24", {{112, 0x24}},
         {{"id1.fun_a.type", "#0"}, {"id1.fun_b.type", "#1"}, {"id1.fun_c.type", "#2"},
          {"id1.fun_d.type", "#0"}},
         {{112, 0x24}}},
        {"type group 3 names none, no spill", {{112, 0xFF}},
         {{"id1.fun_a.type", "#-1"}, {"id1.fun_d.type", "#-1"}}, {{112, 0xFF}}},
        {"type group 3 beside others", {{113, 0x1B}},
         {{"id2.fun_a.type", "#-1"}, {"id2.fun_b.type", "#2"}, {"id2.fun_c.type", "#1"},
          {"id2.fun_d.type", "#0"}},
         {{113, 0x1B}}},
        {"alert length ID2 FUN-D", {{83, 0xC0}},
         {{"id2.fun_d.alert_length", "#3"}, {"id2.fun_a.alert_length", "#0"}}, {{83, 0xC0}}},
        {"rate code 7 shows no rate and is kept", {{18, 0x07}}, {{"bit_rate", "#-1"}}, {{18, 0x07}}},
        {"0x71: 1200, manual, air, inverse", {{18, 0x71}},
         {{"bit_rate", "#1"}, {"manual_program", "on"}, {"air_program", "on"}, {"signal_inverse", "on"},
          {"page_options.numeric_chars", "off"}},
         {{18, 0x71}}},
        {"0xFA: 2400, bit 7 cleared", {{18, 0xFA}},
         {{"bit_rate", "#2"}, {"page_options.numeric_chars", "on"}}, {{18, 0x7A}}},
        {"page flags 0xA5", {{19, 0xA5}},
         {{"page_options.battery_check", "on"}, {"page_options.unread_alarm", "off"},
          {"page_options.unread_vibrate", "on"}, {"page_options.air_delete", "on"},
          {"page_options.backlight", "on"}, {"page_options.hour_12_24", "off"}},
         {{19, 0xA5}}},
        {"page flags 0x5A", {{19, 0x5A}},
         {{"page_options.unread_alarm", "on"}, {"page_options.date_dd_mm", "on"},
          {"page_options.mail_drop_menu", "on"}, {"page_options.hour_12_24", "on"},
          {"page_options.battery_check", "off"}},
         {{19, 0x5A}}},
        {"all IDs enabled, bits 6-7 cleared", {{20, 0xFF}},
         {{"id1.enabled", "on"}, {"id6.enabled", "on"}}, {{20, 0x3F}}},
        {"mail drop of ID2, bits 6-7 cleared", {{75, 0xC2}},
         {{"id2.mail_drop", "on"}, {"id1.mail_drop", "off"}}, {{75, 0x02}}},
        {"ID3 FUN-C vibrate and show", {{78, 0x44}},
         {{"id3.fun_c.vibrate", "on"}, {"id3.fun_c.show_source", "on"}, {"id3.fun_a.show_source", "off"}},
         {{78, 0x44}}},
        {"default logo keeps its NULs", Text(21, std::string("pager Mr415K\0\0\0\0", 16)),
         {{"logo", "pager Mr415K"}}, Text(21, std::string("pager Mr415K\0\0\0\0", 16))},
        {"logo after one round shows its blanks", Text(21, std::string("pager Mr415K   \0", 16)),
         {{"logo", "pager Mr415K   "}}, Text(21, std::string("pager Mr415K   \0", 16))},
        {"logo of 16 keeps 15", Text(21, "ABCDEFGHIJKLMNOP"), {{"logo", "ABCDEFGHIJKLMNOP"}},
         Text(21, std::string("ABCDEFGHIJKLMNO\0", 16))},
        {"logo of blanks is empty", Text(21, std::string(16, ' ')), {{"logo", ""}},
         Text(21, std::string("               \0", 16))},
        {"logo bytes 0x80-0xFF", Text(21, std::string("\x80\xA0\xE9\xFF\0", 5)),
         {{"logo", "\x80\xA0\xE9\xFF"}}, Text(21, std::string("\x80\xA0\xE9\xFF\0", 5))},
        {"default label keeps its one blank", Text(118, std::string("Source 1A \0\0\0\0\0\0", 16)),
         {{"id1.fun_a.label", "Source 1A"}}, Text(118, std::string("Source 1A \0\0\0\0\0\0", 16))},
        {"label of 16 shown and kept whole", Text(134, "ABCDEFGHIJKLMNOP"),
         {{"id1.fun_b.label", "ABCDEFGHIJKLMNOP"}}, Text(134, "ABCDEFGHIJKLMNOP")},
        {"label of 15 kept byte for byte", Text(486, std::string("ABCDEFGHIJKLMNO\0", 16)),
         {{"id6.fun_d.label", "ABCDEFGHIJKLMNO"}}, Text(486, std::string("ABCDEFGHIJKLMNO\0", 16))},
        {"label without its blank kept", Text(118, std::string("Fire\0xy", 7)),
         {{"id1.fun_a.label", "Fire"}}, Text(118, std::string("Fire\0xy", 7))},
        {"label with two blanks loses only one", Text(150, std::string("AB  \0xyz", 8)),
         {{"id1.fun_c.label", "AB "}}, Text(150, std::string("AB  \0xyz", 8))},
        {"label bytes 0x80-0xFF", Text(166, std::string("\xFF\xE4\x80 \0", 5)),
         {{"id1.fun_d.label", "\xFF\xE4\x80"}}, Text(166, std::string("\xFF\xE4\x80 \0", 5))},
        {"short password kept as it came", Text(39, std::string("12\0\0", 4)), {{"passwords.pager", "12"}},
         Text(39, std::string("12\0\0", 4))},
        {"air password with a letter kept", Text(43, "8a4x"), {{"passwords.air", "8a4x"}}, Text(43, "8a4x")},
        {"456 MHz re-encoded in 10 kHz steps", Text(47, std::string("\x01\x0F\xA0\x00\x18\x09", 6)),
         {{"frequency", "456.0000"}}, Text(47, std::string("\x01\x53\x88\x00\x1E\x09", 6))},
        {"98.5 MHz shows a leading blank", Text(47, std::string("\x00\x3C\x3C\x00\x1E\x09", 6)),
         {{"frequency", " 98.5000"}}, Text(47, std::string("\x00\x3C\x3C\x00\x1E\x09", 6))},
        {"1021.4 MHz shows its first seven digits and is kept", Text(47, std::string("\x01\x38\x80\x00\x1C\x00", 6)),
         {{"frequency", "102.1400"}}, Text(47, std::string("\x01\x38\x80\x00\x1C\x09", 6))},
        {"1000 MHz is kept", Text(47, std::string("\x02\xFC\x88\x00\x1E\x09", 6)),
         {{"frequency", "100.0000"}}, Text(47, std::string("\x02\xFC\x88\x00\x1E\x09", 6))},
        {"456.0025 kept with its 2.5 kHz steps", Text(47, std::string("\x05\x4E\x22\x00\x50\x09", 6)),
         {{"frequency", "456.0025"}}, Text(47, std::string("\x05\x4E\x22\x00\x50\x09", 6))},
        {"929.5625 kept with its 12.5 kHz steps", Text(47, std::string("\x02\x37\x9A\x00\x18\x09", 6)),
         {{"frequency", "929.5625"}}, Text(47, std::string("\x02\x37\x9A\x00\x18\x09", 6))},
        {"step code 0 means 12.5 kHz", Text(47, std::string("\x00\x00\x02\x00\x00\x00", 6)),
         {{"frequency", " 21.4125"}}, Text(47, std::string("\x00\x00\x02\x00\x18\x09", 6))},
        {"reserved bytes carried, 55-56 set", {{53, 0xAB}, {54, 0xCD}, {55, 7}, {56, 0}, {61, 0x11}, {74, 0xEE}},
         {}, {{53, 0xAB}, {54, 0xCD}, {55, 1}, {56, 1}, {61, 0x11}, {74, 0xEE}}},
    };
    // Each case shows the crafted image, compares the listed fields, collects against the same
    // image and compares the listed bytes.
    for (const ShowCase& c : cases) {
        SCOPED_TRACE(c.name);
        const ConfigImage image = With(c.image);
        const Settings s = Show(image);
        for (const auto& [key, value] : c.shown)
            EXPECT_EQ(Shown(s, key), value) << key;
        // Collect takes the settings together with an image. Bytes the settings do not hold, such
        // as the reserved ones, come from that image.
        const Collected collected = Collect(s, image);
        ASSERT_TRUE(collected.ok()) << collected.failure->message;
        EXPECT_EQ(Mismatches(collected.image, c.collected), "");
    }
}

// Texts a user may leave in the boxes, numbers outside the hints' ranges.
TEST(Settings, CollectedTexts)
{
    // "9999999" keeps its low 21 bits, 0x18967F, and is written shifted left by three as C4 B3 F8.
    // "$10" is read as hex 16 and stored as 00 00 80, and 2097152 = 0x200000 has low 21 bits of 0.
    // An LCD level of 300 keeps its low byte, 44, and -1 becomes 255. A short pager password is
    // padded with leading zeros. Byte 47, which follows the air password, stays 0x01.
    const std::vector<std::tuple<std::string, std::string, Bytes>> cases{
        {"id1.number", "9999999", {{0, 0xC4}, {1, 0xB3}, {2, 0xF8}}},
        {"id2.number", "$10", {{3, 0}, {4, 0}, {5, 0x80}}},
        {"id3.number", "-1", {{6, 0xFF}, {7, 0xFF}, {8, 0xF8}}},
        {"id6.number", "2097152", {{15, 0}, {16, 0}, {17, 0}}},
        {"lcd_level", "-1", {{38, 255}}},
        {"lcd_level", "300", {{38, 44}}},
        {"times.sequential", "  7", {{57, 7}}},
        {"logo", "123456789012345", {{35, '5'}, {36, 0}}},
        {"passwords.pager", "7", {{39, '0'}, {40, '0'}, {41, '0'}, {42, '7'}}},
        {"passwords.air", "", {{43, '0'}, {46, '0'}}},
        {"passwords.air", "0123", {{43, '0'}, {46, '3'}, {47, 0x01}}},
        {"id1.fun_a.label", "0123456789ABCDEF", Text(118, "0123456789ABCDEF")},
        {"id1.fun_a.label", "0123456789ABCDE", Text(118, "0123456789ABCDE ")},
        {"id1.fun_a.label", "0123456789ABCD", Text(118, std::string("0123456789ABCD \0", 16))},
        {"frequency", "150.0000", {{51, 80}}},
        {"frequency", "900.0250", {{51, 28}}},
        {"frequency", "900.0125", {{51, 24}}},  // the stored 12.5 kHz holds it
        {"frequency", "456.0100", {{51, 30}}},
        {"frequency", "456.0125", {{51, 24}}},
    };
    // Each case starts from the default image's settings, changes one field and checks only the
    // listed bytes.
    for (const auto& [key, text, bytes] : cases) {
        SCOPED_TRACE(key + " = '" + text + "'");
        Settings s = Show(DefaultImage());
        Set(s, key, text);
        const Collected collected = Collect(s, DefaultImage());
        ASSERT_TRUE(collected.ok()) << collected.failure->message;
        EXPECT_EQ(Mismatches(collected.image, bytes), "");
    }
}

TEST(Settings, ListOnNoItemKeepsTheImageValueWithoutSpill)
{
    Settings s = Show(With({{112, 0x21}}));   // A 1, B 0, C 2, D 0
    s.ids[0].functions[1].type = -1;
    s.ids[0].functions[2].type = 0;
    s.language = -1;
    s.ids[3].functions[1].alert = -1;
    s.ids[1].functions[3].alertLength = -1;
    // The image behind the settings is another one: a kept value shows.
    const Collected collected = Collect(s, With({{112, 0xCC}, {37, 9}, {101, 77}, {83, 0x80}}));
    ASSERT_TRUE(collected.ok());
    // The image behind holds 0xCC, which is FUN-B 3 and FUN-D 3. FUN-B is -1, so its 3 stays; the
    // settings' 0 for FUN-D wins. The result is 1 | 3 << 2 = 13.
    EXPECT_EQ(collected.image[112], 1 | (3 << 2) | (0 << 4) | (0 << 6));
    EXPECT_EQ(collected.image[37], 9);
    EXPECT_EQ(collected.image[101], 77);
    // Only bits 6 and 7 of byte 83 belong to this field, so only they are compared. They keep the
    // 2 from 0x80.
    EXPECT_EQ(collected.image[83] & 0xC0, 0x80);
}

TEST(Settings, NoRateKeepsTheRateBits)
{
    // 0x05 in the low three bits of byte 18 names no rate, so the settings show -1.
    Settings s = Show(With({{18, 0x05}}));
    ASSERT_EQ(IndexOf(s, "bit_rate"), -1);
    CheckOf(s, "signal_inverse") = true;
    // With no rate chosen, the rate bits 0x06 of the image behind stay, and only the inverse bit
    // 0x40 is added. Choosing rate 0 then clears them, which gives 0x40.
    EXPECT_EQ(Collect(s, With({{18, 0x06}})).image[18], 0x46);
    IndexOf(s, "bit_rate") = 0;
    EXPECT_EQ(Collect(s, With({{18, 0x06}})).image[18], 0x40);
}

// The controls show the default image; the image behind them is another
// one, so each byte tells which side it came from.
TEST(Settings, FailureStopsAtItsField)
{
    struct Case {
        std::string key, text, message;
        // Groups before this one take the controls' bytes. This group and every later one keep the
        // random image's bytes, because collect stops there.
        int failingGroup;   // index in CollectOrder()
    };
    // Every integer field fails at conversion on its own group, and both passwords fail on group
    // 3. Any frequency failure, whether a bad shape or a value off the stored 12.5 kHz raster,
    // stops at group 24, the last one.
    const std::vector<Case> cases{
        {"times.sequential", "", "'' is not a valid integer value", 5},
        {"times.unread_alarm", "a", "'a' is not a valid integer value", 4},
        {"lcd_level", "1 5", "'1 5' is not a valid integer value", 6},
        {"msg_start_position", "9999999999", "'9999999999' is not a valid integer value", 7},
        {"times.range_icon", "7x", "'7x' is not a valid integer value", 8},
        {"id1.number", "12 3", "'12 3' is not a valid integer value", 11},
        {"id4.number", "$", "'$' is not a valid integer value", 14},
        {"id6.number", "x", "'x' is not a valid integer value", 16},
        {"frequency", "4_6.0000", "'4_6.0000' is not a valid frequency", 24},
        {"frequency", "021.3999", "'021.3999' is not a valid frequency", 24},
        {"frequency", "456.000", "'456.000' is not a valid frequency", 24},
        {"frequency", "456.0050", "456.0050 is not on the 12.5 kHz raster; the nearest are 456.0000 and 456.0125", 24},
        {"passwords.pager", "12a4", "Password: digits only", 3},
        {"passwords.pager", "12345", "Password: four digits, 0000 to 9999", 3},
        {"logo", "0123456789ABCDEF", "Logo Display For Page: at most 15 characters", 1},
        {"id1.fun_a.label", "0123456789ABCDEFG", "ID1 FUN-A Source Label: at most 16 characters", 21},
        {"id1.fun_a.label", "0123456789ABCDE ", "ID1 FUN-A Source Label: a label of 16 characters cannot end in a blank", 21},
    };
    // With a fixed seed, the random image differs from the controls' bytes in every group, and the
    // loop below asserts this.
    std::mt19937 gen(4711);
    const ConfigImage before = RandomImage(gen);
    const Settings controls = Show(DefaultImage());
    // What the controls give where nothing fails.
    const ConfigImage fromControls = Collect(controls, before).image;
    const auto order = CollectOrder();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key + " = '" + c.text + "'");
        Settings s = Show(DefaultImage());
        Set(s, c.key, c.text);
        const Collected collected = Collect(s, before);
        ASSERT_FALSE(collected.ok());
        EXPECT_EQ(collected.failure->key, c.key);
        EXPECT_EQ(collected.failure->message, c.message);
        // For each group, the expected bytes depend on whether collect reached it before the
        // failure. For a failing label (group 21), groups 0 to 20 match fromControls, and every
        // label byte matches before.
        for (int g = 0; g < static_cast<int>(order.size()); ++g) {
            bool differs = false;
            for (int offset : order[g]) {
                // A label's bytes after its NUL are never written.
                const bool labelTail = offset >= 118 && (offset - 118) % 16 >= 11;
                const std::uint8_t want = g < c.failingGroup && !labelTail ? fromControls[offset] : before[offset];
                EXPECT_EQ(collected.image[offset], want) << "group " << g << " byte " << offset;
                // A group whose two sources agree could not show which side wrote it.
                differs = differs || fromControls[offset] != before[offset];
            }
            // Otherwise the group would prove nothing.
            EXPECT_TRUE(differs) << "group " << g << " same on both sides";
        }
        // Bytes 53 and 70 lie in no group. They are carried over from the image behind whether or
        // not collect fails.
        EXPECT_EQ(collected.image[53], before[53]);
        EXPECT_EQ(collected.image[70], before[70]);
    }
}

// collect(show(x)) equals x except where collect writes its own values.
TEST(Settings, RoundTripOverRandomImages)
{
    // A fixed seed, so any failing round can be run again exactly.
    std::mt19937 gen(20261213);
    for (int round = 0; round < 2000; ++round) {
        ConfigImage x = RandomImage(gen);
        // Half the rounds get the shapes random bytes seldom make:
        // short texts, labels ending in blanks, in-range lists.
        if (round % 2) {
            // A NUL somewhere in the logo and in the pager password makes them short texts.
            x[21 + gen() % 16] = 0;
            x[39 + gen() % 4] = 0;
            for (int k = 0; k < 24; ++k) {
                // end runs from 0 to 16. At 16 no NUL is placed, which leaves a full 16-character
                // label.
                const int end = static_cast<int>(gen() % 17);
                if (end < 16)
                    x[118 + 16 * k + end] = 0;
                // About half the time, the byte before end becomes a blank; for a full label that
                // is the last byte.
                if (end > 0 && gen() % 2)
                    x[118 + 16 * k + end - 1] = ' ';
            }
            // The rate code becomes 0 to 2 in the low three bits and the language 0 to 6, both
            // in-range values.
            x[18] = static_cast<std::uint8_t>((x[18] & 0xF8) | (gen() % 3));
            x[37] = static_cast<std::uint8_t>(gen() % 7);
        }
        // Collect runs against x itself, so kept values come from the same image they were shown
        // from.
        const Collected once = Collect(Show(x), x);
        ASSERT_TRUE(once.ok()) << "round " << round << ": " << once.failure->message;
        const ConfigImage want = Expected(x);
        ASSERT_EQ(once.image, want) << "round " << round << ": " << Differences(once.image, want);
        // Again from the collected image: texts and lists stay as they are
        // now (only a frequency whose remainder was dropped may move to
        // another step, which Expected knows).
        const Collected twice = Collect(Show(once.image), once.image);
        ASSERT_TRUE(twice.ok());
        // Expected is applied again to the first result, which is what a second show and collect
        // must give.
        const ConfigImage again = Expected(want);
        for (std::size_t i = 0; i < ConfigImage::Size; ++i) {
            // Outside bytes 47 to 52, applying Expected to its own result must change nothing, so
            // only the frequency may move on the second pass.
            if (i < 47 || i > 52) {
                ASSERT_EQ(again[i], want[i]) << "round " << round << " byte " << i;
            }
        }
        ASSERT_EQ(twice.image, again) << "round " << round << ": " << Differences(twice.image, again);
    }
}

TEST(Settings, DefaultImageCollectsWithOnlyWhatCollectSets)
{
    const Collected collected = Collect(Show(DefaultImage()), DefaultImage());
    ASSERT_TRUE(collected.ok());
    std::vector<int> changed;
    for (int i = 0; i < static_cast<int>(ConfigImage::Size); ++i) {
        if (collected.image[i] != DefaultImage()[i])
            changed.push_back(i);
    }
    // The low ID bits, and 456 MHz written again in 10 kHz steps; the
    // logo keeps its NULs.
    EXPECT_EQ(changed, (std::vector<int>{2, 5, 8, 11, 14, 17, 48, 49, 51}));
    // Byte 17 keeps nothing but its cleared low bits, 0x00. Byte 51 becomes 0x1E, the step-100
    // code, as traced in ExpectFrequency.
    EXPECT_EQ(collected.image[17], 0x00);
    EXPECT_EQ(collected.image[51], 0x1E);
}

// ---- The field table ------------------------------------------------------------

// The keys a text form writes; renaming one breaks every stored file.
// Every field has its value somewhere in a Settings, a member or its key;
// reading one never adds anything, so a Settings read from many threads
// or through a const reference stays as it was.
TEST(SettingsFields, EveryFieldHasItsValueAndReadingChangesNothing)
{
    // A Settings that is only default-made: every field must already answer through some accessor
    // before any show has filled it.
    const Settings fresh;
    const Settings shown = Show(DefaultImage());
    for (const FieldInfo& f : pager::SettingsFields()) {
        SCOPED_TRACE(f.key);
        const bool has = pager::TextValue(fresh, f) || pager::IndexValue(fresh, f) || pager::CheckValue(fresh, f);
        EXPECT_TRUE(has);
    }
    // The reads above went through const objects. Equality with fresh copies shows that no read
    // added anything.
    EXPECT_EQ(fresh, Settings{});
    EXPECT_EQ(shown, Show(DefaultImage()));
    // A value kept by key is a value like any other: it differs where it differs.
    Settings edited = shown;
    // The check is flipped through its key. The whole Settings must then differ, while SameValue
    // differs for that key only.
    CheckOf(edited, "page_options.backlight") = !CheckOf(edited, "page_options.backlight");
    EXPECT_NE(edited, shown);
    EXPECT_FALSE(pager::SameValue(edited, shown, *pager::FindField("page_options.backlight")));
    EXPECT_TRUE(pager::SameValue(edited, shown, *pager::FindField("page_options.battery_check")));
}

TEST(SettingsFields, KeysAreStableDottedPaths)
{
    // 10 keys here, plus for each ID three ID keys and 4 x 6 function keys: 10 + 6 x 27 = 172 keys
    // that must be found.
    std::vector<std::string> required{"logo",
                                      "bit_rate",
                                      "frequency",
                                      "language",
                                      "lcd_level",
                                      "passwords.pager",
                                      "passwords.air",
                                      "signal_inverse",
                                      "page_options.backlight",
                                      "times.unread_alarm"};
    for (int n = 1; n <= 6; ++n) {
        const std::string id = "id" + std::to_string(n) + ".";
        for (const char* part : {"number", "enabled", "mail_drop"})
            required.push_back(id + part);
        for (char letter : {'a', 'b', 'c', 'd'}) {
            for (const char* part : {"type", "label", "show_source", "vibrate", "alert", "alert_length"})
                required.push_back(id + "fun_" + letter + "." + part);
        }
    }
    for (const std::string& key : required) {
        const FieldInfo* f = FindField(key);
        ASSERT_NE(f, nullptr) << key;
        EXPECT_EQ(f->key, key);
    }
    // An ID past the sixth and a bare ID prefix name no field.
    EXPECT_EQ(FindField("id7.number"), nullptr);
    EXPECT_EQ(FindField("id1"), nullptr);

    // Lower-case segments, each starting with a letter, joined by single dots.
    const std::regex shape("[a-z][a-z0-9_]*(\\.[a-z][a-z0-9_]*)*");
    std::set<std::string> keys, captions;
    for (const FieldInfo& f : SettingsFields()) {
        EXPECT_TRUE(std::regex_match(f.key, shape)) << f.key;
        EXPECT_TRUE(keys.insert(f.key).second) << "key twice: " << f.key;
        // Captions must be unique too, so a message that names a field by its caption points to
        // exactly one field.
        EXPECT_TRUE(captions.insert(f.caption).second) << "caption twice: " << f.caption;
    }
}

// Each field answers through the accessor of its kind only, with what its
// kind needs; the ranges a window or a text form checks against.
TEST(SettingsFields, KindsAndRanges)
{
    Settings s;
    for (const FieldInfo& f : SettingsFields()) {
        SCOPED_TRACE(f.key);
        // Text, Number and Frequency fields give a string, List and Choice fields an index, and
        // Check fields a bool.
        const bool text = f.kind == FieldKind::Text || f.kind == FieldKind::Number
                          || f.kind == FieldKind::Frequency;
        const bool index = f.kind == FieldKind::List || f.kind == FieldKind::Choice;
        EXPECT_EQ(TextValue(s, f) != nullptr, text);
        EXPECT_EQ(IndexValue(s, f) != nullptr, index);
        EXPECT_EQ(CheckValue(s, f) != nullptr, f.kind == FieldKind::Check);
        EXPECT_EQ(!f.items.empty(), index);
        // Number, list and choice fields carry a storable range. For lists it starts at 0 and must
        // hold every item's position.
        EXPECT_EQ(f.storable.has_value(), f.kind == FieldKind::Number || index);
        if (index) {
            // Every item is a number the image can store.
            EXPECT_EQ(f.storable->min, 0);
            EXPECT_GE(f.storable->max, static_cast<std::int64_t>(f.items.size()) - 1);
        }
        // Only Text fields have a stored length, and it is at least what a user may type.
        EXPECT_EQ(f.storedLength > 0, f.kind == FieldKind::Text);
        if (f.kind == FieldKind::Text) {
            EXPECT_GE(f.storedLength, f.typingLimit);
        }
        // A hinted range lies inside the storable one. The LCD level, for example, is hinted 0 to
        // 15 but can store up to 255.
        if (f.storable && f.hinted) {
            EXPECT_GE(f.hinted->min, f.storable->min);
            EXPECT_LE(f.hinted->max, f.storable->max);
        }
    }
    EXPECT_EQ(FindField("lcd_level")->storable->max, 255);
    EXPECT_EQ(FindField("lcd_level")->hinted->max, 15);
    EXPECT_EQ(FindField("times.sequential")->hinted->max, 9);
    EXPECT_EQ(FindField("id2.number")->storable->max, 2097151);
    // id counts from zero, so id2 carries 1.
    EXPECT_EQ(FindField("id2.number")->id, 1);
    // Every alert list reads alike, ID6 FUN-C too.
    for (const FieldInfo& f : SettingsFields()) {
        if (f.key.ends_with(".alert")) {
            EXPECT_EQ(f.items, FindField("id1.fun_a.alert")->items) << f.key;
        }
    }
    EXPECT_EQ(FindField("id6.fun_c.alert")->items[9], "Tone 9");
}

// Each field reaches its own bits of the image: changing it through the
// table changes some bits, and no two fields change the same bit, so no
// two keys name one value and none is lost on the way.
TEST(SettingsFields, EachFieldReachesBitsOfItsOwn)
{
    // Each field's change is measured against a collect of the base rather than against the raw
    // default image, because collect itself changes some bytes.
    const Settings base = Show(DefaultImage());
    const ConfigImage collected = Collect(base, DefaultImage()).image;
    // One slot per bit of the image, holding the index of the field that changed the bit, or -1
    // while no field has.
    std::vector<int> owner(ConfigImage::Size * 8, -1);
    const auto& fields = SettingsFields();
    for (int i = 0; i < static_cast<int>(fields.size()); ++i) {
        const FieldInfo& f = fields[i];
        SCOPED_TRACE(f.key);
        Settings s = base;
        // Each field gets a value other than its default: a frequency on another channel, a number
        // one higher, "42" for a text, the next item with wrap-around, or the opposite check.
        if (f.kind == FieldKind::Frequency)
            *TextValue(s, f) = "153.2750";
        else if (f.kind == FieldKind::Number)
            *TextValue(s, f) = std::to_string(std::stoi(*TextValue(s, f)) + 1);
        else if (std::string* text = TextValue(s, f))
            *text = "42";
        else if (int* index = IndexValue(s, f))
            *index = (*index + 1) % static_cast<int>(f.items.size());
        else if (bool* check = CheckValue(s, f))
            *check = !*check;
        // Collected against the default image, so every changed bit comes from this one field.
        const Collected changed = Collect(s, DefaultImage());
        ASSERT_TRUE(changed.ok());
        int bits = 0;
        for (std::size_t b = 0; b < ConfigImage::Size * 8; ++b) {
            // Bit b is bit b % 8 of byte b / 8.
            const int mask = 1 << (b % 8);
            if ((changed.image[b / 8] & mask) == (collected[b / 8] & mask))
                continue;
            ++bits;
            // A bit that is already owned would mean two keys write one value.
            EXPECT_EQ(owner[b], -1) << "byte " << b / 8 << " bit " << b % 8 << " also changed by "
                                    << (owner[b] >= 0 ? fields[owner[b]].key : "");
            owner[b] = i;
        }
        // A field that changes no bit would be lost on collect.
        EXPECT_GT(bits, 0);
    }
}

// A list value that no item names (a pager may hold any byte there) is
// stored as its number and read back as that number, while the window's
// view of it shows no item; the neighbouring fields keep their values.
TEST(SettingsFields, StoredNumbersWithoutItemsGoRound)
{
    const struct {
        const char* key;
        int stored;
    } cases[] = {
        {"bit_rate", 5},     {"bit_rate", 7},         {"bit_rate", 2},
        {"language", 200},   {"language", 6},         {"id2.fun_b.type", 3},
        {"id6.fun_d.alert", 13}, {"id3.fun_c.alert", 255}, {"id1.fun_a.alert_length", 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + std::to_string(c.stored));
        const FieldInfo& f = *FindField(c.key);
        Settings s = Show(DefaultImage());
        *IndexValue(s, f) = c.stored;
        const Collected out = Collect(s, DefaultImage());
        ASSERT_TRUE(out.ok());
        // StoredIndex reads the number straight from the image, so 255 comes back as 255 although
        // no alert item names it.
        EXPECT_EQ(StoredIndex(out.image, f), c.stored);
        const Settings back = Show(out.image);
        // Show turns a number that names no item into -1. One that names an item, such as bit_rate
        // 2, shows as itself.
        const int shown = c.stored < static_cast<int>(f.items.size()) ? c.stored : -1;
        EXPECT_EQ(*IndexValue(back, f), shown);
        // Collecting writes 456 MHz in 10 kHz steps; everything else reads as before.
        Settings expected = Show(Collect(Show(DefaultImage()), DefaultImage()).image);
        *IndexValue(expected, f) = shown;
        // Only the changed field may differ from the settings shown after a plain collect.
        EXPECT_EQ(back, expected);
    }
    // A text field has no stored index, so StoredIndex answers -1.
    EXPECT_EQ(StoredIndex(DefaultImage(), *FindField("logo")), -1);
}

// What a box lets through while the user types: numbers by the range the
// hint names, type lists by their items.
TEST(SettingsEntry, NumbersWithinTheirRange)
{
    struct Case {
        const char* key;
        const char* text;
        Entry expected;
    };
    // A number past the hint is refused even where the image could store it, such as "16" for the
    // LCD level. An empty or blank box is Partial, because it can still become a value. "$F" is
    // refused while typing, though collect would convert it.
    const Case cases[] = {
        {"id1.number", "2097151", Entry::Acceptable},
        {"id1.number", "0000000", Entry::Acceptable},
        {"id1.number", "2097152", Entry::Refused},   // one past the 21 bits
        {"id1.number", "7654321", Entry::Refused},
        {"id1.number", "12345678", Entry::Refused},  // an eighth digit
        {"id4.number", "", Entry::Partial},
        {"lcd_level", "15", Entry::Acceptable},
        {"lcd_level", "16", Entry::Refused},
        {"lcd_level", "99", Entry::Refused},
        {"lcd_level", " 5", Entry::Acceptable},      // as shown, blank in front
        {"lcd_level", "-1", Entry::Refused},
        {"lcd_level", "$F", Entry::Refused},         // the conversion's hex form
        {"lcd_level", "1 ", Entry::Refused},
        {"lcd_level", "12a", Entry::Refused},
        {"msg_start_position", "015", Entry::Refused},  // three characters
        {"times.unread_alarm", "9", Entry::Acceptable},
        {"times.sequential", "10", Entry::Refused},
        {"times.range_icon", " ", Entry::Partial},
    };
    for (const Case& c : cases) {
        const FieldInfo* field = FindField(c.key);
        ASSERT_NE(field, nullptr) << c.key;
        EXPECT_EQ(CheckNumberEntry(*field, c.text), c.expected) << c.key << " '" << c.text << "'";
    }
}

TEST(SettingsEntry, NearestNumberKeepsTheRange)
{
    struct Case {
        const char* key;
        const char* text;
        const char* expected;
    };
    // An out-of-range number is pulled to the hint's bound, and leading blanks go. An empty or
    // non-numeric text gives "".
    const Case cases[] = {
        {"lcd_level", "20", "15"},
        {"lcd_level", " 7", "7"},
        {"times.sequential", "42", "9"},
        {"id2.number", "9999999", "2097151"},
        {"id2.number", "", ""},
        {"id2.number", "12x", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NearestNumberEntry(*FindField(c.key), c.text), c.expected) << c.key << " " << c.text;
}

TEST(SettingsEntry, TypeListsTakeOnlyTheirItems)
{
    struct Case {
        const char* key;
        const char* text;
        Entry entry;
        int completed;
    };
    // Matching ignores case and accepts prefixes. "dis" is Partial and completes to item 2, and
    // "NUMERIC(4" completes to item 0. An empty box is Partial with no completion, and a text that
    // no item starts with is refused.
    const Case cases[] = {
        {"id1.fun_a.type", "Disable", Entry::Acceptable, 2},
        {"id1.fun_a.type", "Disabled", Entry::Refused, -1},
        {"id1.fun_a.type", "dis", Entry::Partial, 2},
        {"id1.fun_a.type", "a", Entry::Partial, 1},
        {"id6.fun_d.type", "NUMERIC(4", Entry::Partial, 0},
        {"id6.fun_d.type", "Numeric(8Bit)", Entry::Refused, -1},
        {"id3.fun_b.type", "", Entry::Partial, -1},
        {"id3.fun_b.type", "x", Entry::Refused, -1},
        {"id6.fun_c.alert", "Tone 9", Entry::Acceptable, 9},
        {"id6.fun_c.alert", "Tone9", Entry::Refused, -1},
    };
    for (const Case& c : cases) {
        const FieldInfo& field = *FindField(c.key);
        EXPECT_EQ(CheckItemEntry(field, c.text), c.entry) << c.key << " " << c.text;
        EXPECT_EQ(CompletedItem(field, c.text), c.completed) << c.key << " " << c.text;
    }
}

// Why a box refuses what is typed, in words the message panel shows; what
// may stand or still grow into a value is no refusal.
TEST(SettingsEntry, RefusalReasons)
{
    const struct {
        const char* key;
        std::string text;
        std::optional<std::string> reason;
    } cases[] = {
        {"id1.number", "2500000", "ID: 0 to 2097151"},
        {"id6.number", "2097151", std::nullopt},
        {"id1.number", "12ab34", "digits only"},
        {"lcd_level", "16", "LCD Level: 0 to 15"},
        {"lcd_level", " 5", std::nullopt},
        {"times.sequential", "10", "Sequential Time: 0 to 9"},
        {"passwords.pager", "12a4", "digits only"},
        {"passwords.air", "12345", "Air Password: at most 4 characters"},
        {"passwords.air", "0042", std::nullopt},
        {"id2.fun_c.label", "Fire\x1b]0;x", "ID2 FUN-C Source Label: no control characters"},
        {"id2.fun_c.label", std::string(17, 'A'), "ID2 FUN-C Source Label: at most 16 characters"},
        {"logo", std::string(16, 'A'), "Logo Display For Page: at most 15 characters"},
        {"logo", "Z\xfcrich", std::nullopt},
        {"id1.fun_a.alert", "Tone 9", std::nullopt},
    };
    // nullopt means the text may stand as it is, or may still grow into a value.
    for (const auto& c : cases)
        EXPECT_EQ(RefusalReason(*FindField(c.key), c.text), c.reason) << c.key << " '" << c.text << "'";

    ConfigImage offStep = DefaultImage();   // 456.0025 in 2.5 kHz steps
    offStep[47] = 0x05, offStep[48] = 0x4E, offStep[49] = 0x22, offStep[51] = 0x50;
    EXPECT_EQ(FrequencyRefusal("456.0050", DefaultImage()),
              "456.0050 is not on the 12.5 kHz raster; the nearest are 456.0000 and 456.0125");
    // With 2.5 kHz as the image's stored step, 456.0050 lies on that raster and passes. 456.0060
    // lies on neither raster, and the message still names the 12.5 kHz one.
    EXPECT_EQ(FrequencyRefusal("456.0050", offStep), std::nullopt);
    EXPECT_EQ(FrequencyRefusal("456.0060", offStep),
              "456.0060 is not on the 12.5 kHz raster; the nearest are 456.0000 and 456.0125");
    // 456.0100 fits the 10 kHz raster that its digits pick, so there is no refusal.
    EXPECT_EQ(FrequencyRefusal("456.0100", DefaultImage()), std::nullopt);
    EXPECT_EQ(FrequencyRefusal("012.3456", DefaultImage()), "'012.3456' is not a valid frequency");
}

// The failure messages quote at most 40 characters of what was typed.
TEST(SettingsEntry, MessagesQuoteAtMostFortyCharacters)
{
    Settings s = Show(DefaultImage());
    // 100 sevens and an x: the quote keeps the first 40 characters and marks the cut with "...".
    TextOf(s, "lcd_level") = std::string(100, '7') + "x";
    const Collected collected = Collect(s, DefaultImage());
    ASSERT_FALSE(collected.ok());
    EXPECT_EQ(collected.failure->message, "'" + std::string(40, '7') + "...' is not a valid integer value");
}

TEST(SettingsEntry, SameWhenCollectedComparesTheImages)
{
    const ConfigImage base = DefaultImage();
    Settings shown = Show(base);
    // The shown frequency is moved to 456.0125 first, so the edits below are compared against a
    // value on the 12.5 kHz raster.
    shown.frequency = "456.0125";
    struct Case {
        const char* name;
        void (*edit)(Settings&);
        bool same;
    };
    // Dropping the leading blank of a number collects to the same byte, so the two count as the
    // same. A number that does not convert fails to collect, and a failed collect never equals a
    // successful one.
    const Case cases[] = {
        {"untouched", [](Settings&) {}, true},
        {"no blank in front of a number", [](Settings& s) { TextOf(s, "lcd_level").erase(0, TextOf(s, "lcd_level").find_first_not_of(' ')); }, true},
        {"frequency off its raster", [](Settings& s) { s.frequency = "456.0130"; }, false},
        {"frequency on the next channel", [](Settings& s) { s.frequency = "456.0250"; }, false},
        {"frequency on a 10 kHz channel", [](Settings& s) { s.frequency = "456.0100"; }, false},
        {"another LCD level", [](Settings& s) { TextOf(s, "lcd_level") = "3"; }, false},
        {"a box ticked", [](Settings& s) { CheckOf(s, "page_options.backlight") = !CheckOf(s, "page_options.backlight"); }, false},
        {"an ID switched off", [](Settings& s) { s.ids[4].enabled = !s.ids[4].enabled; }, false},
        {"a number that does not convert", [](Settings& s) { TextOf(s, "times.sequential") = ""; }, false},
        {"another alert", [](Settings& s) { s.ids[0].functions[3].alert = 12; }, false},
    };
    for (const Case& c : cases) {
        Settings edited = shown;
        c.edit(edited);
        EXPECT_EQ(SameWhenCollected(shown, edited, base), c.same) << c.name;
        // Both orders are checked, so the comparison must give the same answer either way round.
        EXPECT_EQ(SameWhenCollected(edited, shown, base), c.same) << c.name;
    }
}
