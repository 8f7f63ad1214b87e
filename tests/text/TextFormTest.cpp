// The YAML text form: every image goes round byte for byte, edits land in
// their field only, and a broken file is refused with its line and key.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include "image/Codecs.h"
#include "image/ConfigImage.h"
#include "image/Layout.h"
#include "image/Settings.h"
#include "support/Patterns.h"
#include "text/TextForm.h"

namespace {

using pager::ConfigImage;
using pager::DefaultImage;
namespace layout = pager::layout;
namespace textform = pager::textform;

// An image with every one of its bytes set to b.
ConfigImage Filled(std::uint8_t b)
{
    ConfigImage im;
    im.bytes().fill(b);
    return im;
}

// Each byte takes the low eight bits of one generator output. With the fixed seeds the tests use,
// the same images come back on every run, so a failure can be repeated.
ConfigImage Random(std::mt19937& rng)
{
    ConfigImage im;
    for (auto& b : im.bytes())
        b = static_cast<std::uint8_t>(rng());
    return im;
}

// Taking the image by value lets the case list build each variant from def while def itself stays
// as it was.
ConfigImage Changed(ConfigImage im, const std::function<void(ConfigImage&)>& change)
{
    change(im);
    return im;
}

// Gives two lowercase hex digits per byte over the whole image; buf holds the two digits and the
// NUL. Comparing these strings makes a failure print the bytes that differ.
std::string Hex(const ConfigImage& im)
{
    std::string s;
    char buf[4];
    for (std::size_t i = 0; i < ConfigImage::Size; ++i) {
        std::snprintf(buf, sizeof buf, "%02x", im[i]);
        s += buf;
    }
    return s;
}

// Export, then import under the name image.yaml, must give back the same bytes, and the exported
// text is printed with any failure. A failing ASSERT returns from this helper only, so the
// caller's loop still tries the remaining images.
void ExpectRoundTrip(const ConfigImage& image, const std::string& what)
{
    SCOPED_TRACE(what);
    const std::string text = textform::Export(image);
    const auto back = textform::Import(text, "image.yaml");
    ASSERT_TRUE(back.ok()) << back.error() << "\n" << text;
    EXPECT_EQ(Hex(back.value()), Hex(image)) << text;
}

// Images where the fields alone cannot say everything: reserved bytes, the
// low ID bits, bits beside the fields, stored values no item names, texts
// with odd bytes or bytes after their end, frequencies with odd step codes.
TEST(TextFormRoundTrip, CraftedImages)
{
    const ConfigImage def = DefaultImage();
    const struct {
        const char* what;
        ConfigImage image;
    } cases[] = {
        {"default", def},
        {"all zero", Filled(0x00)},
        {"all 0xff", Filled(0xFF)},
        {"all blanks", Filled(' ')},
        {"every byte value", ConfigImage([] {
             // The array starts zeroed, so any bytes past the values EveryByteValue returns stay
             // 0.
             ConfigImage::Bytes b{};
             const auto v = testsupport::EveryByteValue(3);
             std::copy(v.begin(), v.end(), b.begin());
             return b;
         }())},
        {"low ID bits", Changed(def, [](ConfigImage& im) { im[2] |= 0x07; im[17] |= 0x05; })},
        {"reserved bytes", Changed(def, [](ConfigImage& im) {
             im[layout::Reserved53.offset] = 0xAB;
             im[layout::Reserved55.offset] = 0x00;
             im[layout::Reserved56.offset] = 0x7F;
             im[layout::Reserved61.offset + 13] = 0x42;
         })},
        {"unused flag bits", Changed(def, [](ConfigImage& im) {
             // OR-ing only adds bits beside the fields, and those bits must still come back after
             // the round trip.
             im[layout::BpsFlags.offset] |= layout::bps::Unused;
             im[layout::IDEnable.offset] |= 0xC0;
             im[layout::MailDrop.offset] |= 0x80;
         })},
        {"rate code without a button", Changed(def, [](ConfigImage& im) {
             // Clears the rate field and stores 6 in it, keeping the other flag bits as they were.
             im[layout::BpsFlags.offset] = static_cast<std::uint8_t>((im[layout::BpsFlags.offset] & ~layout::bps::RateMask) | 6);
         })},
        {"values no item names", Changed(def, [](ConfigImage& im) {
             // 99 and 200 lie beyond what the item lists name, so they have to go out and come
             // back as stored numbers.
             im[layout::Language.offset] = 99;
             pager::SetAlert(im, 5, 200);
             (void)pager::SetMsgType(im, 7, 3);
         })},
        {"logo of 16 characters, no NUL", Changed(def, [](ConfigImage& im) {
             // Fills every byte of the logo field with letters from 'A' on and leaves no NUL. That
             // is one more character than a logo may be given as text.
             for (std::size_t i = 0; i < layout::Logo.size; ++i)
                 im[layout::Logo.offset + i] = static_cast<std::uint8_t>('A' + i);
         })},
        {"logo with trailing blanks and bytes after its NUL", Changed(def, [](ConfigImage& im) {
             const char logo[] = {'H', 'i', ' ', ' ', 0, 'x', 'y', 0, ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
             std::copy(std::begin(logo), std::end(logo), im.data() + layout::Logo.offset);
         })},
        {"label of 16 characters and Latin-1 bytes", Changed(def, [](ConfigImage& im) {
             // Bytes from 0xC0 upward fill label 9; each of them is a letter in Latin-1.
             for (std::size_t i = 0; i < layout::SourceLabelSize; ++i)
                 im[layout::SourceLabel(9).offset + i] = static_cast<std::uint8_t>(0xC0 + i);
         })},
        {"label with control characters and quotes", Changed(def, [](ConfigImage& im) {
             // std::end includes the literal's closing NUL, so twelve bytes go into label 0:
             // control bytes, YAML quote and comment characters, DEL, and bytes above 0x7F.
             const char label[] = "\x01\"\\\t\n#: \x7f\x85\xa0";
             std::copy(std::begin(label), std::end(label), im.data() + layout::SourceLabel(0).offset);
         })},
        {"short password with bytes after its NUL", Changed(def, [](ConfigImage& im) {
             const char pwd[] = {'1', '2', 0, '9'};
             std::copy(std::begin(pwd), std::end(pwd), im.data() + layout::Password.offset);
         })},
        {"frequency with an unknown step code", Changed(def, [](ConfigImage& im) {
             // An unknown step code, a changed high byte and the low bit of the third channel byte
             // make a frequency that must still come back byte for byte.
             im[layout::FreqStepCode.offset] = 0x33;
             im[layout::FreqStepHigh.offset] = 0x44;
             im[layout::FreqChannel.offset + 2] |= 1;
         })},
        {"frequency past seven digits", Changed(def, [](ConfigImage& im) {
             // 0xFF in the first channel byte, together with a 25 kHz step, gives a value past the
             // seven digits the frequency text holds.
             im[layout::FreqChannel.offset] = 0xFF;
             im[layout::FreqStepCode.offset] = pager::Step25kHz.code;
         })},
    };
    for (const auto& c : cases)
        ExpectRoundTrip(c.image, c.what);
}

TEST(TextFormRoundTrip, RandomImages)
{
    // A fixed seed gives the same 300 images on every run.
    std::mt19937 rng(20261213);
    for (int i = 0; i < 300; ++i)
        ExpectRoundTrip(Random(rng), "random image " + std::to_string(i));
}

// What a person reads: the keys of the window's fields, the frequency as
// the window shows it, item texts, and each field's range beside it.
TEST(TextFormExport, ReadsAsTheWindowShows)
{
    const std::string text = textform::Export(DefaultImage());
    // Each pattern is searched anywhere in the export in multiline mode, so ^ and $ match at each
    // line. Patterns without $ fix only the start of a line and leave the rest of its comment
    // free.
    const char* lines[] = {
        R"~(^format: 1$)~",
        R"~(^logo: "pager Mr415K"  # Latin-1 text, up to 15 characters, no control characters; or raw)~",
        R"~(^id1:$)~",
        R"~(^  number: 1234561  # 0\.\.2097151$)~",
        R"~(^  enabled: true  # true or false$)~",
        R"~(^  mail_drop: false)~",
        R"~(^  fun_b:$)~",
        R"~(^    type: "Alphanum\(7Bit\)"  # Numeric\(4Bit\), Alphanum\(7Bit\), Disable; or a stored number 0\.\.3$)~",
        R"~(^    label: "Source 1B"  # Latin-1 text, up to 16 characters)~",
        R"~(^    alert: "User Define"  #)~",
        R"~(^    alert_length: none  #|^    alert_length: "none"  #)~",
        R"~(^bit_rate: "1200"  # 512, 1200, 2400; or a stored number 0\.\.7$)~",
        R"~(^frequency: "456\.0000"  # MHz, 21\.4000\.\.999\.9999; or raw for 1000 MHz and more, kept under raw$)~",
        R"~(^language: "French\(0\)"  #)~",
        R"~(^passwords:$)~",
        R"~(^  pager: "5962"  # four digits 0000\.\.9999, or raw for other bytes kept under raw$)~",
        R"~(^  air: "8046")~",
        R"~(^lcd_level: 4  # 0\.\.15 \(the pager keeps 0\.\.255\)$)~",
        R"~(^times:$)~",
        R"~(^  sequential: 0  # 0\.\.9)~",
        R"~(^page_options:$)~",
        R"~(^  mail_drop_menu: true)~",
        R"~(^signal_inverse: true)~",
        R"~(^raw:)~",
    };
    // Each line is found on its own, so the order of the lines in the export is not checked.
    for (const char* line : lines) {
        EXPECT_TRUE(std::regex_search(text, std::regex(line, std::regex::multiline))) << line << "\n" << text;
    }
}

// What a pager may hold beyond what a user may type goes round exactly,
// and an edit over it arrives whole or is refused: a frequency stored with
// another step, a label of 16, a password of other characters.
TEST(TextFormExport, ValuesBeyondTheBoxesGoRoundAndTakeEdits)
{
    ConfigImage offStep = DefaultImage();   // 456.0025 in 2.5 kHz steps
    for (const auto& [offset, value] : {std::pair{47, 0x05}, {48, 0x4E}, {49, 0x22}, {51, 0x50}})
        offStep[offset] = static_cast<std::uint8_t>(value);
    ConfigImage label16 = DefaultImage();
    std::memcpy(label16.data() + layout::SourceLabel(0).offset, "ABCDEFGHIJKLMNOP", 16);
    ConfigImage password = DefaultImage();
    // Two digits and two NULs are not four digits. The export therefore cannot write this as a
    // password text and puts raw in its place, as checked below.
    std::memcpy(password.data() + layout::Password.offset, "12\0\0", 4);
    ConfigImage escape = DefaultImage();
    // Seven bytes, the NUL included: ESC and a control sequence inside a label, which the export
    // writes as raw rather than as text.
    std::memcpy(escape.data() + layout::SourceLabel(1).offset, "A\x1b]0;x\0", 7);

    ExpectRoundTrip(offStep, "456.0025 in 2.5 kHz steps");
    ExpectRoundTrip(label16, "label of 16");
    ExpectRoundTrip(password, "password of two digits");
    ExpectRoundTrip(escape, "label with an escape");
    // The shown text keeps the stored 2.5 kHz value instead of moving it onto the 12.5 kHz raster.
    EXPECT_EQ(textform::FieldText(offStep, *pager::FindField("frequency")), "456.0025");
    EXPECT_EQ(textform::FieldText(label16, *pager::FindField("id1.fun_a.label")), "ABCDEFGHIJKLMNOP");
    EXPECT_NE(textform::Export(password).find("  pager: raw  #"), std::string::npos);
    EXPECT_NE(textform::Export(escape).find("    label: raw  #"), std::string::npos);

    // The stored step still holds 456.0050; 456.0060 is on neither.
    const auto moved = textform::Apply(offStep, {{"frequency", "456.0050"}});
    ASSERT_TRUE(moved.ok());
    // GetFrequency counts in 100 Hz units, so 456.0050 MHz is 4560050.
    EXPECT_EQ(pager::GetFrequency(moved.image), 4560050);
    // 456.0050 lies one 2.5 kHz step from the stored 456.0025, so it was taken. 456.0060 lies 3.5
    // kHz from it and is on neither raster, so it is refused, and the message names the two
    // nearest 12.5 kHz values.
    const auto refused = textform::Apply(offStep, {{"frequency", "456.0060"}});
    ASSERT_EQ(refused.failures.size(), 1u);
    EXPECT_EQ(refused.failures[0].message,
              "456.0060 is not on the 12.5 kHz raster; the nearest are 456.0000 and 456.0125");
    // 1000 MHz and more, which the window's box cannot show, is never
    // written as the frequency of its first seven digits (100.0000).
    ConfigImage gigahertz = DefaultImage();   // 1000.0000 MHz in 10 kHz steps
    for (const auto& [offset, value] : {std::pair{47, 0x02}, {48, 0xFC}, {49, 0x88}, {51, 0x1E}})
        gigahertz[offset] = static_cast<std::uint8_t>(value);
    // In those units 1000.0000 MHz is 10000000, which has eight digits.
    ASSERT_EQ(pager::GetFrequency(gigahertz), 10000000);
    ExpectRoundTrip(gigahertz, "1000 MHz");
    const std::string exported = textform::Export(gigahertz);
    EXPECT_NE(exported.find("frequency: raw  # the pager holds 1000.0000 MHz, beyond 999.9999: kept under raw"),
              std::string::npos)
        << exported;
    // Not even the first seven digits of 10000000 may appear as a frequency anywhere in the
    // export.
    EXPECT_EQ(exported.find("100.0000"), std::string::npos);
    // A frequency inside the band replaces the raw one through an ordinary edit.
    const auto retuned = textform::Apply(gigahertz, {{"frequency", "456.0125"}});
    ASSERT_TRUE(retuned.ok());
    EXPECT_EQ(pager::GetFrequency(retuned.image), 4560125);
    // Without the bytes, raw names no frequency.
    const auto bare = textform::Import(textform::Export(DefaultImage()).replace(
                                           textform::Export(DefaultImage()).find("frequency: \"456.0000\""),
                                           std::string("frequency: \"456.0000\"").size(), "frequency: raw"),
                                       "t.yaml");
    // Here the default export has its frequency line turned into raw while the raw bytes still
    // hold 456.0000, and the import must refuse it and name the file. Both Export calls give the
    // same text, so the position found in one fits the other.
    ASSERT_FALSE(bare.ok());
    EXPECT_NE(bare.error().find("t.yaml:"), std::string::npos) << bare.error();
    EXPECT_NE(bare.error().find("frequency: raw stands for a frequency of 1000 MHz or more"), std::string::npos)
        << bare.error();

    // A label of 16 and a logo of 15 are stored as given.
    const auto texts = textform::Apply(DefaultImage(), {{"id2.fun_c.label", "0123456789ABCDEF"},
                                                        {"logo", "0123456789ABCDE"}});
    // 16 is the label limit and 15 the logo limit, as the refusals below show; texts of exactly
    // those lengths are stored whole.
    ASSERT_TRUE(texts.ok());
    EXPECT_EQ(textform::FieldText(texts.image, *pager::FindField("id2.fun_c.label")), "0123456789ABCDEF");
    EXPECT_EQ(textform::FieldText(texts.image, *pager::FindField("logo")), "0123456789ABCDE");
}

// A value no item names stays its number; lists otherwise read as items.
TEST(TextFormExport, StoredNumbersWithoutItems)
{
    ConfigImage im = DefaultImage();
    // 77 and 13 are numbers that no item names. The alert of fun_b is left as the default stores
    // it, so it still reads as its item.
    im[layout::Language.offset] = 77;
    pager::SetAlert(im, 0, 13);
    EXPECT_EQ(textform::FieldText(im, *pager::FindField("language")), "77");
    EXPECT_EQ(textform::FieldText(im, *pager::FindField("id1.fun_a.alert")), "13");
    EXPECT_EQ(textform::FieldText(im, *pager::FindField("id1.fun_b.alert")), "User Define");
    EXPECT_EQ(textform::FieldText(im, *pager::FindField("bit_rate")), "1200");
}

// One change to the exported text of the default image, and what the
// import must say about it.
struct BrokenCase {
    const char* what;
    // Only the first match is replaced. The '.' of std::regex stops at a newline, so a pattern
    // ending in '.*' takes the rest of that line, its comment included.
    const char* find;     // a line of the export (regex)
    // It may hold newlines to add lines. An empty replacement leaves a blank line behind, because
    // the newline after the match stays.
    std::string replace;  // what stands there instead
    const char* error;    // the expected error (regex)
};

TEST(TextFormImport, RefusesBrokenFilesWithLineAndKey)
{
    // The raw cases put their entry right under raw:, ahead of the entries already there. The case
    // 'not YAML' checks only that a line number is given.
    const BrokenCase cases[] = {
        {"number too large", R"~(  number: 1234561.*)~", "  number: 2097152",
         R"~(^conf\.yaml:\d+: id1\.number: 2097152 is out of range 0\.\.2097151$)~"},
        {"number as text", R"~(  number: 1234561.*)~", R"~(  number: "1234561")~",
         R"~(^conf\.yaml:\d+: id1\.number: '1234561' is not a whole number)~"},
        {"negative number", R"~(lcd_level: 4.*)~", "lcd_level: -1",
         R"~(^conf\.yaml:\d+: lcd_level: '-1' is not a whole number \(0\.\.255\)$)~"},
        {"byte out of range", R"~(lcd_level: 4.*)~", "lcd_level: 256",
         R"~(^conf\.yaml:\d+: lcd_level: 256 is out of range 0\.\.255$)~"},
        {"unknown key at the top", R"~(lcd_level: 4.*)~", "lcd_level: 4\nlcd_colour: 3",
         R"~(^conf\.yaml:\d+: lcd_colour: unknown key$)~"},
        {"unknown key inside an ID", R"~(  mail_drop: false.*)~", "  mail_drop: false\n  colour: red",
         R"~(^conf\.yaml:\d+: id1\.colour: unknown key$)~"},
        {"switch as a word", R"~(  enabled: true.*)~", "  enabled: yes",
         R"~(^conf\.yaml:\d+: id1\.enabled: 'yes' is not true or false$)~"},
        {"switch in quotes", R"~(signal_inverse: true.*)~", R"~(signal_inverse: "true")~",
         R"~(^conf\.yaml:\d+: signal_inverse: 'true' is not true or false$)~"},
        {"list item unknown", R"~(language: .*)~", "language: Klingon",
         R"~(^conf\.yaml:\d+: language: 'Klingon' is none of French\(0\), English\(1\))~"},
        {"list number too large", R"~(bit_rate: .*)~", "bit_rate: 9600",
         R"~(^conf\.yaml:\d+: bit_rate: 9600 is out of range 0\.\.7$)~"},
        {"list in place of a value", R"~(lcd_level: 4.*)~", "lcd_level: [4]",
         R"~(^conf\.yaml:\d+: lcd_level: expected a single value)~"},
        {"value in place of a group", R"~(times:.*)~", "times: 5\nold_times:",
         R"~(^conf\.yaml:\d+: times: expected the keys of times beneath it$)~"},
        {"frequency without decimals", R"~(frequency: .*)~", "frequency: 456",
         R"~(^conf\.yaml:\d+: frequency: '456' is not a frequency in MHz)~"},
        {"frequency below the band", R"~(frequency: .*)~", R"~(frequency: "12.5000")~",
         R"~(^conf\.yaml:\d+: frequency: '12\.5000' is not a frequency)~"},
        {"logo too long", R"~(logo: .*)~", R"~(logo: "ABCDEFGHIJKLMNOP")~",
         R"~(^conf\.yaml:\d+: logo: 'ABCDEFGHIJKLMNOP' is longer than 15 characters$)~"},
        {"label too long", R"~(    label: "Source 1A".*)~", R"~(    label: "ABCDEFGHIJKLMNOPQ")~",
         R"~(^conf\.yaml:\d+: id1\.fun_a\.label: 'ABCDEFGHIJKLMNOPQ' is longer than 16 characters$)~"},
        {"label of 16 ending in a blank", R"~(    label: "Source 1A".*)~", R"~(    label: "ABCDEFGHIJKLMNO ")~",
         R"~(^conf\.yaml:\d+: id1\.fun_a\.label: ID1 FUN-A Source Label: a label of 16 characters cannot end in a blank$)~"},
        {"label with a control character", R"~(    label: "Source 1A".*)~", R"~(    label: "Fire\e]0;x")~",
         R"~(^conf\.yaml:\d+: id1\.fun_a\.label: 'Fire\\x1b\]0;x' has a control character$)~"},
        {"password of three digits", R"~(  pager: .*)~", R"~(  pager: "596")~",
         R"~(^conf\.yaml:\d+: passwords\.pager: '596' is not four digits 0000\.\.9999)~"},
        {"password empty", R"~(  pager: .*)~", R"~(  pager: "")~",
         R"~(^conf\.yaml:\d+: passwords\.pager: '' is not four digits)~"},
        {"password with a letter", R"~(  pager: .*)~", R"~(  pager: "59a2")~",
         R"~(^conf\.yaml:\d+: passwords\.pager: '59a2' is not four digits)~"},
        {"frequency off its raster", R"~(frequency: .*)~", R"~(frequency: "456.0050")~",
         R"~(^conf\.yaml:\d+: frequency: 456\.0050 is not on the 12\.5 kHz raster; the nearest are 456\.0000 and 456\.0125$)~"},
        {"long values quoted in part", R"~(logo: .*)~", "logo: \"" + std::string(300, 'x') + "\"",
         R"~(^conf\.yaml:\d+: logo: 'x{40}\.\.\.' is longer than 15 characters$)~"},
        {"logo beyond Latin-1", R"~(logo: .*)~", "logo: \"10 \xe2\x82\xac\"",
         R"~(^conf\.yaml:\d+: logo: .* has a character the pager cannot show)~"},
        {"text with a NUL", R"~(logo: .*)~", R"~(logo: "a\0b")~",
         R"~(^conf\.yaml:\d+: logo: a text cannot hold a NUL character$)~"},
        {"key given twice", R"~(lcd_level: 4.*)~", "lcd_level: 4\nlcd_level: 5",
         R"~(^conf\.yaml:\d+: lcd_level: given twice$)~"},
        {"missing field", R"~(  air: .*)~", "",
         R"~(^conf\.yaml: passwords\.air: missing$)~"},
        {"other format", R"~(format: 1)~", "format: 2",
         R"~(^conf\.yaml:\d+: format: this program reads format 1$)~"},
        {"raw offset past the image", R"~(raw:.*)~", "raw:\n  502: \"00\"",
         R"~(^conf\.yaml:\d+: raw\.502: expected an offset 0\.\.501$)~"},
        {"raw bytes not hex", R"~(raw:.*)~", "raw:\n  54: \"0g\"",
         R"~(^conf\.yaml:\d+: raw\.54: '0g' is not hex bytes)~"},
        {"raw run past the end", R"~(raw:.*)~", "raw:\n  501: \"00 01\"",
         R"~(^conf\.yaml:\d+: raw\.501: runs past the last byte \(501\)$)~"},
        {"not YAML", R"~(format: 1)~", "format: [1",
         R"~(^conf\.yaml:\d+: )~"},
    };
    // The untouched export must import first, so each failure below comes from its one change.
    const std::string good = textform::Export(DefaultImage());
    ASSERT_TRUE(textform::Import(good, "conf.yaml").ok());
    for (const BrokenCase& c : cases) {
        SCOPED_TRACE(c.what);
        const std::regex find(c.find);
        std::smatch m;
        ASSERT_TRUE(std::regex_search(good, m, find)) << c.find;
        const std::string broken = m.prefix().str() + c.replace + m.suffix().str();
        const auto out = textform::Import(broken, "conf.yaml");
        ASSERT_FALSE(out.ok()) << broken;
        EXPECT_TRUE(std::regex_search(out.error(), std::regex(c.error, std::regex::multiline)))
            << out.error();
        // The line named is the line of the change.
        std::smatch where;
        // Errors without a line number, such as the one for a missing field, skip this check.
        if (std::regex_search(out.error(), where, std::regex(R"~(^conf\.yaml:(\d+):)~"))) {
            const int line = std::stoi(where[1]);
            const int changed = static_cast<int>(std::count(broken.begin(), broken.begin() + m.position(0), '\n')) + 1;
            const int lines = static_cast<int>(std::count(c.replace.begin(), c.replace.end(), '\n'));
            EXPECT_GE(line, changed);
            EXPECT_LE(line, changed + lines + 1);
        }
    }
}

// An edited field changes its own value only: the other fields and the raw
// bytes beside it (low ID bits, reserved ranges, bytes after texts) stay.
TEST(TextFormEdit, AssignmentsChangeTheirFieldOnly)
{
    const struct {
        const char* key;
        const char* value;
        const char* shown;  // what FieldText gives afterwards
    } cases[] = {
        {"id1.number", "2000001", "2000001"},
        {"id3.enabled", "false", "false"},
        {"id6.fun_c.alert", "Tone 9", "Tone 9"},
        {"id2.fun_d.type", "3", "3"},
        {"id2.fun_a.label", "Fire Crew", "Fire Crew"},
        {"logo", "Station 7", "Station 7"},
        {"bit_rate", "2400", "2400"},
        {"frequency", "98.5000", "98.5000"},
        {"frequency", "153.2750", "153.2750"},
        {"lcd_level", "12", "12"},
        {"passwords.pager", "1234", "1234"},
        {"page_options.backlight", "true", "true"},
    };
    std::mt19937 rng(7);
    // The default image, the all-0xFF image and four random images are each edited by every case.
    std::vector<ConfigImage> images{DefaultImage(), Filled(0xFF)};
    for (int i = 0; i < 4; ++i)
        images.push_back(Random(rng));
    for (std::size_t n = 0; n < images.size(); ++n) {
        const ConfigImage& before = images[n];
        for (const auto& c : cases) {
            SCOPED_TRACE("image " + std::to_string(n) + ", " + c.key + " = " + c.value);
            const auto applied = textform::Apply(before, {{c.key, c.value}});
            ASSERT_TRUE(applied.ok()) << applied.failures.front().message;
            const ConfigImage& after = applied.image;
            for (const pager::FieldInfo& f : pager::SettingsFields()) {
                // A text stored with blanks after it may show them.
                const auto trimmed = [](std::string t) { return t.erase(t.find_last_not_of(' ') + 1); };
                // The edited field must show the value given, and every other field must show
                // exactly what it showed before.
                if (f.key == c.key)
                    EXPECT_EQ(trimmed(textform::FieldText(after, f)), c.shown);
                else
                    EXPECT_EQ(textform::FieldText(after, f), textform::FieldText(before, f)) << f.key;
            }
            // Compares only the bits under mask, since the byte's other bits may belong to a field
            // that was edited.
            const auto kept = [&](std::size_t offset, std::uint8_t mask) {
                EXPECT_EQ(after[offset] & mask, before[offset] & mask) << "byte " << offset;
            };
            for (int id = 1; id <= layout::IdCount; ++id)
                kept(layout::IDCode(id).end() - 1, 0x07);
            for (std::size_t i = 0; i < layout::Reserved61.size; ++i)
                kept(layout::Reserved61.offset + i, 0xFF);
            kept(layout::Reserved53.offset, 0xFF);
            kept(layout::Reserved55.offset, 0xFF);
            kept(layout::BpsFlags.offset, layout::bps::Unused);
            kept(layout::IDEnable.offset, 0xC0);
            kept(layout::SourceLabel(23).end() - 1, 0xFF);
        }
    }
}

TEST(TextFormEdit, RefusedAssignmentsNameTheirKey)
{
    const struct {
        const char* key;
        const char* value;
        const char* error;
    } cases[] = {
        {"id7.number", "1", "unknown key"},
        {"id1", "1", "unknown key"},
        {"id1.number", "x12", "'x12' is not a whole number (0..2097151)"},
        {"id1.number", "", "'' is not a whole number (0..2097151)"},
        {"id1.enabled", "1", "'1' is not true or false"},
        {"language", "256", "256 is out of range 0..255"},
        {"frequency", "4560000", "'4560000' is not a frequency in MHz with four decimals (21.4000..999.9999)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + c.value);
        // A valid lcd_level edit comes first. Only the bad edit is listed as a failure, and the
        // image must still be the default, so one refusal drops every edit of the call.
        const auto applied = textform::Apply(DefaultImage(), {{"lcd_level", "3"}, {c.key, c.value}});
        ASSERT_EQ(applied.failures.size(), 1u);
        EXPECT_EQ(applied.failures[0].key, c.key);
        EXPECT_EQ(applied.failures[0].message, c.error);
        EXPECT_EQ(applied.image, DefaultImage());
    }
}

// The text form keeps Latin-1 texts as UTF-8 and reads them back.
TEST(TextFormEdit, LatinOneTextsAsUtf8)
{
    const auto applied = textform::Apply(DefaultImage(), {{"logo", "Zürich Süd"}});
    ASSERT_TRUE(applied.ok());
    // 'Zürich Süd' is ten Latin-1 characters of one byte each, and only those ten are compared.
    // The literal is split before 'd', which would otherwise continue the \xfc hex escape.
    EXPECT_EQ(pager::Show(applied.image).logo.substr(0, 10), "Z\xfcrich S\xfc" "d");
    const std::string text = textform::Export(applied.image);
    EXPECT_NE(text.find("Zürich Süd"), std::string::npos) << text;
}

TEST(TextFormDiff, NamesEachDifferingFieldWithBothValues)
{
    const ConfigImage a = DefaultImage();
    // b changes two fields. c also changes a reserved byte that no field covers, and the diff
    // names that byte by its raw offset.
    const ConfigImage b = textform::Apply(a, {{"id2.number", "42"}, {"language", "German(4)"}}).image;
    ConfigImage c = b;
    c[layout::Reserved61.offset + 2] = 0x5A;
    const auto d = textform::Diff(a, c);
    // Fields come first in field order, then raw bytes. A raw entry shows each side as two
    // lowercase hex digits, and raw.63 is Reserved61.offset + 2.
    ASSERT_EQ(d.size(), 3u);
    EXPECT_EQ(d[0].key, "id2.number");
    EXPECT_EQ(d[0].a, "1234562");
    EXPECT_EQ(d[0].b, "42");
    EXPECT_EQ(d[1].key, "language");
    EXPECT_EQ(d[1].a, "French(0)");
    EXPECT_EQ(d[1].b, "German(4)");
    EXPECT_EQ(d[2].key, "raw.63");
    EXPECT_EQ(d[2].a, "00");
    EXPECT_EQ(d[2].b, "5a");
}

// Any one bit changed anywhere shows in the diff; the same image shows none.
TEST(TextFormDiff, EmptyExactlyWhenEqual)
{
    std::mt19937 rng(11);
    const std::vector<ConfigImage> images{DefaultImage(), Filled(0), Random(rng)};
    for (const ConfigImage& im : images) {
        EXPECT_TRUE(textform::Diff(im, im).empty());
        for (std::size_t i = 0; i < ConfigImage::Size; ++i) {
            ConfigImage other = im;
            // Byte i has bit i % 8 flipped, so byte 0 changes bit 0 and byte 9 changes bit 1. All
            // eight bit positions are tried across the image.
            other[i] = static_cast<std::uint8_t>(other[i] ^ (1u << (i % 8)));
            EXPECT_FALSE(textform::Diff(im, other).empty()) << "byte " << i;
        }
    }
}

} // namespace
