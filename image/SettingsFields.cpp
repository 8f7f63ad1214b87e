/*
 * Builds, once, the table of every settings field and the bits each collect sets, and provides the
 * byte access they share. Builders by kind fill a FieldInfo with its place in the image, its mask
 * or codec, its ranges, its collect step and an accessor that returns where its value lives in a
 * Settings: a named member, or an entry in byKey. StoredNumber and StoreNumber read and write a
 * field's masked bits as one big-endian word over its place. TextValue, IndexValue and CheckValue
 * turn an accessor into a pointer, and SameValue compares two Settings through them.
 * EmptyValuesByKey seeds byKey from the table so the by-key accessors find their key.
 */
#include "image/SettingsFields.h"

#include <bit>
#include <utility>

#include "image/FieldCodecs.h"
#include "image/Settings.h"
#include "image/ValueLists.h"

namespace pager {

namespace {

// Copies a fixed list of item names into owned strings in order; a position in this vector is the
// number the image stores for that item.
template <std::size_t N>
std::vector<std::string> Items(const std::array<std::string_view, N>& items)
{
    return {items.begin(), items.end()};
}

// Counts decimal digits, 0 counting as one: 15 gives 2, 9 gives 1.
constexpr int Digits(std::int64_t v)
{
    int n = 1;
    while (v >= 10) {
        v /= 10;
        ++n;
    }
    return n;
}

// Minutes and UpTo15 are hints, narrower than the byte their fields can store; IdNumbers runs to
// the ID code mask, so every number it allows fits the ID's bits.
constexpr NumberRange Minutes{0, 9};
constexpr NumberRange UpTo15{0, 15};
constexpr NumberRange IdNumbers{0, layout::IDCodeMask};
// What the window lets a user type into a source label.
constexpr int SourceLabelTypingLimit = 11;

// The collect order: what a failing field leaves unwritten after it.
namespace step {
// Steps are sort keys for the collect plan, not positions: many fields share one (all page flags,
// all source labels). Fixed, at 0, puts the reserved bytes before any field. Each ID number has a
// step of its own, FirstId to FirstId + IdCount - 1, so IdEnabled follows them; every function row
// of every ID then shares MsgType, Label and so on, and Frequency comes last.
constexpr int Fixed = 0, Logo = 1, Language = 2, Password = 3, AirPassword = 4, UnreadAlarm = 5,
              Sequential = 6, LcdLevel = 7, MsgStart = 8, RangeIcon = 9, BpsFlags = 10, PageFlags = 11,
              FirstId = 12,  // one step per ID
              IdEnabled = FirstId + IdCount, MailDrop = IdEnabled + 1, ShowVibrate = MailDrop + 1,
              MsgType = ShowVibrate + 1, Label = MsgType + 1, AlertLength = Label + 1, Alert = AlertLength + 1,
              Frequency = Alert + 1;
} // namespace step

// ---- Where each value lives in a Settings -------------------------------------

#define SETTING(type, member) [](Settings& s, const FieldInfo&) -> type& { return s.member; }
// Each macro makes a lambda without captures, so it converts to the plain function pointer the
// builders take; at() throws on an id or letter outside the arrays instead of reaching past them.
#define ID_SETTING(type, member) [](Settings& s, const FieldInfo& f) -> type& { return s.ids.at(f.id).member; }
#define FUN_SETTING(type, member) \
    [](Settings& s, const FieldInfo& f) -> type& { return s.ids.at(f.id).functions.at(f.letter).member; }

// A field without a member keeps its value by its key. Every key is there
// from the start (EmptyValuesByKey), so these never add one.
std::string& TextByKey(Settings& s, const FieldInfo& f)
{
    // The key must already be present, as it is in any Settings whose byKey began as
    // EmptyValuesByKey. find, unlike operator[], never inserts, so the const accessors can pass
    // through here without changing the Settings.
    return s.byKey.texts.find(f.key)->second;
}

int& IndexByKey(Settings& s, const FieldInfo& f)
{
    return s.byKey.indexes.find(f.key)->second;
}

bool& CheckByKey(Settings& s, const FieldInfo& f)
{
    return s.byKey.checks.find(f.key)->second;
}

// ---- Builders by kind ------------------------------------------------------------

FieldInfo Base(std::string key, std::string caption, FieldKind kind, layout::Field place, int step)
{
    // Value-initialised first, so mask, codec, accessors, id and letter start at zero or null.
    // Each kind's builder fills only what that kind uses, and later code tells kinds apart by
    // testing codec, text, index and check for null.
    FieldInfo f{};
    f.key = std::move(key);
    f.caption = std::move(caption);
    f.kind = kind;
    f.place = place;
    f.step = step;
    return f;
}

// A number box; it takes as many characters as the largest number its hint
// names has digits. Its bits are mask within place.
FieldInfo NumberField(std::string key, std::string caption, layout::Field place, std::uint32_t mask,
                      NumberRange hinted, int step, std::string& (*text)(Settings&, const FieldInfo&))
{
    FieldInfo f = Base(std::move(key), std::move(caption), FieldKind::Number, place, step);
    f.mask = mask;
    // The storable top is the mask's width shifted down: a mask of 0xF0 shifts by 4 to 0x0F, so 0
    // to 15 can be stored.
    f.storable = NumberRange{0, mask >> std::countr_zero(mask)};
    f.hinted = hinted;
    // UpTo15 gives a limit of 2 digits, Minutes 1.
    f.typingLimit = Digits(hinted.max);
    f.text = text;
    return f;
}

FieldInfo TextField(std::string key, std::string caption, layout::Field place, const TextCodec& codec,
                    int typingLimit, std::size_t storedLength, int step,
                    std::string& (*text)(Settings&, const FieldInfo&) = TextByKey)
{
    FieldInfo f = Base(std::move(key), std::move(caption), FieldKind::Text, place, step);
    f.codec = &codec;
    f.typingLimit = typingLimit;
    // RefusalReason holds the typed text to storedLength; typingLimit may be smaller, as for
    // source labels.
    f.storedLength = static_cast<int>(storedLength);
    f.text = text;
    return f;
}

FieldInfo IndexField(std::string key, std::string caption, FieldKind kind, std::vector<std::string> items,
                     layout::Field place, std::uint32_t mask, int step,
                     int& (*index)(Settings&, const FieldInfo&) = IndexByKey)
{
    FieldInfo f = Base(std::move(key), std::move(caption), kind, place, step);
    f.items = std::move(items);
    f.mask = mask;
    // The storable range can exceed the items: CollectField writes any index up to the mask's top,
    // and Show selects no item for a stored value past the list.
    f.storable = NumberRange{0, mask >> std::countr_zero(mask)};
    f.index = index;
    return f;
}

FieldInfo CheckField(std::string key, std::string caption, layout::Field place, std::uint8_t bit, int step,
                     bool& (*check)(Settings&, const FieldInfo&) = CheckByKey)
{
    FieldInfo f = Base(std::move(key), std::move(caption), FieldKind::Check, place, step);
    // The bit is the whole mask, so StoredNumber gives 0 or 1 and StoreNumber writes only that
    // bit.
    f.mask = bit;
    f.check = check;
    return f;
}

FieldInfo Page(std::string key, std::string caption, std::uint8_t bit,
               bool& (*check)(Settings&, const FieldInfo&) = CheckByKey)
{
    // Every page flag lives in the one PageFlags byte and collects in one step; each field touches
    // only its own bit.
    return CheckField(std::move(key), std::move(caption), layout::PageFlags, bit, step::PageFlags, check);
}

FieldInfo Bps(std::string key, std::string caption, std::uint8_t bit,
              bool& (*check)(Settings&, const FieldInfo&) = CheckByKey)
{
    return CheckField(std::move(key), std::move(caption), layout::BpsFlags, bit, step::BpsFlags, check);
}

// A number of one byte: the image keeps any number by its low eight bits.
FieldInfo ByteNumber(std::string key, std::string caption, layout::Field place, NumberRange hinted, int step,
                     std::string& (*text)(Settings&, const FieldInfo&) = TextByKey)
{
    // With mask 0xFF a field stores 0 to 255 while its hint stays smaller, so an image can hold,
    // and Show can display, a number the box would refuse.
    return NumberField(std::move(key), std::move(caption), place, 0xFF, hinted, step, text);
}

void AddIdFields(std::vector<FieldInfo>& fields, int n)
{
    // n counts from 0 for array positions; keys and captions count from 1, so the first ID's keys
    // begin "id1.".
    const int idNumber = n + 1;
    const std::string id = "ID" + std::to_string(idNumber);
    const std::string key = "id" + std::to_string(idNumber) + ".";
    // ofId stamps the ID's array position; ID_SETTING and FUN_SETTING read it back to find the
    // value.
    const auto ofId = [n](FieldInfo f) {
        f.id = n;
        return f;
    };

    // The mask is IDCodeMask moved up by IDCodeShift, so the bits below the shift lie outside the
    // field; a fixed entry clears them.
    fields.push_back(ofId(NumberField(key + "number", id, layout::IDCode(idNumber),
                                      layout::IDCodeMask << layout::IDCodeShift, IdNumbers, step::FirstId + n,
                                      ID_SETTING(std::string, number))));
    // Shows the number zero-padded to seven digits, 1234 as "0001234".
    fields.back().numberFormat = "%07lld";
    // Each ID's enable and Mail Drop flags are one bit, from IdBit, of bytes shared by all IDs;
    // fixed entries clear the other bits.
    fields.push_back(ofId(CheckField(key + "enabled", id + " enabled", layout::IDEnable, layout::IdBit(idNumber),
                                     step::IdEnabled, ID_SETTING(bool, enabled))));
    fields.push_back(ofId(CheckField(key + "mail_drop", id + " Mail Drop", layout::MailDrop, layout::IdBit(idNumber),
                                     step::MailDrop, ID_SETTING(bool, mailDrop))));

    for (int letter = 0; letter < FunctionsPerId; ++letter) {
        const int slot = layout::Slot(idNumber, letter);
        const char row = static_cast<char>('A' + letter);
        const std::string place = id + " FUN-" + row + " ";       // "ID3 FUN-C "
        // Keys stay lower case: the third ID's third function's label is "id3.fun_c.label".
        const std::string funKey = key + "fun_" + static_cast<char>('a' + letter) + ".";
        // Captures letter by reference and is called only inside this iteration, while letter
        // still holds this row.
        const auto ofFunction = [&](FieldInfo f) {
            f.letter = letter;
            return ofId(std::move(f));
        };
        // Show Source and Vibrate of the ID's four functions share this one byte, each on its own
        // bit from ShowBit or VibrateBit.
        const layout::Field flags{layout::ShowVibrateByte(idNumber), 1};
        // group picks, for this slot, the byte of a grouped layout field that holds it; groupMask
        // picks the slot's bits inside that byte, shifted by GroupShift, so type and alert length
        // of several slots share bytes.
        const auto group = [slot](const layout::Field& f) { return layout::Field{layout::GroupByte(f, slot), 1}; };
        const auto groupMask = static_cast<std::uint32_t>(layout::GroupMask << layout::GroupShift(slot));

        fields.push_back(ofFunction(IndexField(funKey + "type", place + "Function Type", FieldKind::List,
                                               Items(MsgTypeItems), group(layout::MsgType), groupMask,
                                               step::MsgType, FUN_SETTING(int, type))));
        fields.push_back(ofFunction(CheckField(funKey + "show_source", place + "Show Source", flags,
                                               layout::ShowBit(letter), step::ShowVibrate,
                                               FUN_SETTING(bool, showSource))));
        fields.push_back(ofFunction(TextField(funKey + "label", place + "Source Label", layout::SourceLabel(slot),
                                              SourceLabelCodec, SourceLabelTypingLimit, layout::SourceLabelSize,
                                              step::Label, FUN_SETTING(std::string, label))));
        // Alert Type has a whole byte per slot, so it can store 0 to 255 whatever its item count.
        fields.push_back(ofFunction(IndexField(funKey + "alert", place + "Alert Type", FieldKind::List,
                                               Items(AlertItems), {layout::AlertByte(slot), 1}, 0xFF, step::Alert,
                                               FUN_SETTING(int, alert))));
        fields.push_back(ofFunction(CheckField(funKey + "vibrate", place + "Vibrate", flags,
                                               layout::VibrateBit(letter), step::ShowVibrate,
                                               FUN_SETTING(bool, vibrate))));
        fields.push_back(ofFunction(IndexField(funKey + "alert_length", place + "Alert Length", FieldKind::List,
                                               Items(AlertLengItems), group(layout::AlertLeng), groupMask,
                                               step::AlertLength, FUN_SETTING(int, alertLength))));
    }
}

std::vector<FieldInfo> BuildFields()
{
    namespace page = layout::page;
    namespace bps = layout::bps;
    // This push order is the order Show, DiffSettings and EmptyValuesByKey walk; collect order
    // comes from the steps instead, so the frequency, pushed early, still collects last.
    std::vector<FieldInfo> f;
    f.push_back(TextField("logo", "Logo Display For Page", layout::Logo, LogoCodec, LogoLength, layout::LogoMaxChars,
                          step::Logo, SETTING(std::string, logo)));
    for (int n = 0; n < IdCount; ++n)
        AddIdFields(f, n);

    // bit_rate has no Settings member and keeps its index by key; its RateMask bits share the
    // BpsFlags byte with the Bps checks below.
    f.push_back(IndexField("bit_rate", "BPS Select", FieldKind::Choice, Items(BitRateItems), layout::BpsFlags,
                           bps::RateMask, step::BpsFlags));
    // The frequency gets no mask: its codec reads and writes it, so StoredNumber gives -1 for it
    // and Footprint covers every byte of its place.
    FieldInfo frequency = Base("frequency", "RF Frequency", FieldKind::Frequency, layout::Frequency, step::Frequency);
    frequency.codec = &FrequencyCodec;
    frequency.text = SETTING(std::string, frequency);
    f.push_back(std::move(frequency));
    f.push_back(Bps("signal_inverse", "Signal Inverse", bps::RfInverse));
    f.push_back(Bps("manual_program", "Enable Manual Prog.", bps::ManualProg));
    f.push_back(Bps("air_program", "Enable Air Program", bps::AirProg));

    f.push_back(IndexField("language", "Language Select", FieldKind::List, Items(LanguageItems), layout::Language,
                           0xFF, step::Language, SETTING(int, language)));
    // A password's typing limit and stored length are both its place's size, and digits makes
    // RefusalReason ask for digits only.
    f.push_back(TextField("passwords.pager", "Password", layout::Password, PasswordCodec,
                          static_cast<int>(layout::Password.size), layout::Password.size, step::Password));
    f.back().digits = true;
    f.push_back(TextField("passwords.air", "Air Password", layout::AirPassword, PasswordCodec,
                          static_cast<int>(layout::AirPassword.size), layout::AirPassword.size, step::AirPassword));
    f.back().digits = true;
    // These five are one-byte numbers kept by key, each with its own step.
    f.push_back(ByteNumber("lcd_level", "LCD Level", layout::LcdLevel, UpTo15, step::LcdLevel));
    f.push_back(ByteNumber("msg_start_position", "Msg Start Position", layout::MsgStartPos, UpTo15, step::MsgStart));
    f.push_back(ByteNumber("times.unread_alarm", "UnRead Alarm", layout::UnReadTime, Minutes, step::UnreadAlarm));
    f.push_back(ByteNumber("times.sequential", "Sequential Time", layout::SequTime, Minutes, step::Sequential));
    f.push_back(ByteNumber("times.range_icon", "Range Icon Time", layout::RangeIconTime, Minutes, step::RangeIcon));

    f.push_back(Page("page_options.battery_check", "Enable Battery Voltage Check", page::BattVol));
    f.push_back(Page("page_options.unread_alarm", "Enable UnRead Alarm", page::UnreadAlarm));
    f.push_back(Page("page_options.unread_vibrate", "UnRead Vibrate Enable", page::UnreadVibrate));
    f.push_back(Page("page_options.date_dd_mm", "DD/MM Display", page::DateType));
    f.push_back(Page("page_options.hour_12_24", "12/24 Hour", page::HourType));
    f.push_back(Page("page_options.mail_drop_menu", "Enable Mail Drop Menu", page::MailMenu));
    f.push_back(Page("page_options.air_delete", "Air Delete Message", page::AirDelete));
    f.push_back(Page("page_options.backlight", "Msg Rcv BackLight On", page::Backlight));
    // This check sits with the page options in keys but lives in the BpsFlags byte and collects
    // with it.
    f.push_back(Bps("page_options.numeric_chars", "Numeric Chars Type [ABCDE]", bps::NumChars));
    return f;
}

#undef SETTING
#undef ID_SETTING
#undef FUN_SETTING

std::vector<FixedBits> BuildFixedBits()
{
    // Each entry holds offset, bits to set, their value and step. Reserved bytes go at step Fixed,
    // before any field; the logo's last byte is zeroed with the logo, the unused BPS bits with the
    // BPS flags, the spare ID bits with the enable and Mail Drop flags. Each ID's entry, added
    // below, clears the low IDCodeShift bits of the last byte of its code at that ID's own step: a
    // shift of 3 gives the mask 0x07.
    std::vector<FixedBits> fixed{
        {layout::Reserved55.offset, 0xFF, layout::Reserved55Value, step::Fixed},
        {layout::Reserved56.offset, 0xFF, layout::Reserved56Value, step::Fixed},
        {layout::LogoLastByte, 0xFF, 0, step::Logo},
        {layout::BpsFlags.offset, layout::bps::Unused, 0, step::BpsFlags},
        {layout::IDEnable.offset, static_cast<std::uint8_t>(~layout::IdBitsMask), 0, step::IdEnabled},
        {layout::MailDrop.offset, static_cast<std::uint8_t>(~layout::IdBitsMask), 0, step::MailDrop},
        {layout::FreqStepHigh.offset, 0xFF, layout::FreqStepHighValue, step::Frequency},
        {layout::FreqStepLow.offset, 0xFF, layout::FreqStepLowValue, step::Frequency},
    };
    // The low bits of each ID carry no ID.
    for (int n = 1; n <= IdCount; ++n)
        fixed.push_back({layout::IDCode(n).end() - 1, (1u << layout::IDCodeShift) - 1, 0, step::FirstId + n - 1});
    return fixed;
}

std::uint32_t ReadBigEndian(const ConfigImage& image, const layout::Field& place)
{
    // Bytes combine most significant first, so 0x12 0x34 read as 0x1234; a place over four bytes
    // would shift its first bytes out of the 32-bit value.
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < place.size; ++i)
        v = (v << 8) | image[place.offset + i];
    return v;
}

} // namespace

const std::vector<FieldInfo>& SettingsFields()
{
    // Built on first call and kept for the program's life, so pointers into it, as the collect
    // plan and each FieldDifference hold, stay valid.
    static const std::vector<FieldInfo> fields = BuildFields();
    return fields;
}

const ValuesByKey& EmptyValuesByKey()
{
    // Compares accessor pointers: only fields built with a by-key accessor get an entry, so the
    // maps hold exactly the fields no member names. A default Settings copies this, which needs
    // the table built first.
    static const ValuesByKey empty = [] {
        ValuesByKey values;
        for (const FieldInfo& f : SettingsFields()) {
            if (f.text == TextByKey)
                values.texts.emplace(f.key, std::string());
            if (f.index == IndexByKey)
                values.indexes.emplace(f.key, -1);
            if (f.check == CheckByKey)
                values.checks.emplace(f.key, false);
        }
        return values;
    }();
    return empty;
}

const FieldInfo* FindField(std::string_view key)
{
    // Walks the table in order; the first field with the key, or null when none has it.
    for (const FieldInfo& f : SettingsFields()) {
        if (f.key == key)
            return &f;
    }
    return nullptr;
}

const std::vector<FixedBits>& FixedCollectBits()
{
    static const std::vector<FixedBits> fixed = BuildFixedBits();
    return fixed;
}

ConfigImage::Bytes Footprint(const FieldInfo& field)
{
    // Marks the field's bits over a zeroed image: 0xFF over every byte of a codec field, else its
    // mask split big-endian over its place, so a two-byte place with mask 0x0FF0 gives 0x0F then
    // 0xF0.
    ConfigImage::Bytes bits{};
    for (std::size_t i = 0; i < field.place.size; ++i) {
        const std::size_t shift = 8 * (field.place.size - 1 - i);
        bits[field.place.offset + i] =
            field.codec ? std::uint8_t{0xFF} : static_cast<std::uint8_t>(field.mask >> shift);
    }
    return bits;
}

std::int64_t StoredNumber(const ConfigImage& image, const FieldInfo& field)
{
    // Codec fields and fields without a mask have no single number and give -1. Mask 0x0F00 over
    // bytes 0x1A 0xBC reads 0x1ABC, keeps 0x0A00 and shifts down 8 to 10.
    if (field.codec || field.mask == 0)
        return -1;
    return (ReadBigEndian(image, field.place) & field.mask) >> std::countr_zero(field.mask);
}

int StoredIndex(const ConfigImage& image, const FieldInfo& field)
{
    // -1 for every kind that holds no item index.
    if (field.kind != FieldKind::List && field.kind != FieldKind::Choice)
        return -1;
    return static_cast<int>(StoredNumber(image, field));
}

std::string HeldValue(const ConfigImage& image, const FieldInfo& field)
{
    // Codec fields compare by what the codec holds, others by their stored number in decimal;
    // DiffSettings and Collect compare these strings.
    return field.codec ? field.codec->held(image, field) : std::to_string(StoredNumber(image, field));
}

void StoreNumber(ConfigImage& image, const FieldInfo& field, std::int64_t value)
{
    // Unsigned arithmetic keeps the low bits of a negative number too.
    const std::uint32_t bits =
        static_cast<std::uint32_t>(static_cast<std::uint64_t>(value) << std::countr_zero(field.mask)) & field.mask;
    // Bits outside the mask keep the image's values, and value bits past the mask's width drop, so
    // 17 into a mask of 0x0F stores 1; the word goes back most significant byte first, as
    // ReadBigEndian reads it.
    const std::uint32_t word = (ReadBigEndian(image, field.place) & ~field.mask) | bits;
    for (std::size_t i = 0; i < field.place.size; ++i)
        image[field.place.offset + i] = static_cast<std::uint8_t>(word >> (8 * (field.place.size - 1 - i)));
}

std::string* TextValue(Settings& settings, const FieldInfo& field)
{
    // Null when the field keeps no text; callers pick the accessor by the field's kind.
    return field.text ? &field.text(settings, field) : nullptr;
}

int* IndexValue(Settings& settings, const FieldInfo& field)
{
    return field.index ? &field.index(settings, field) : nullptr;
}

bool* CheckValue(Settings& settings, const FieldInfo& field)
{
    return field.check ? &field.check(settings, field) : nullptr;
}

// The accessors only take addresses; reading goes through the same ones.
const std::string* TextValue(const Settings& settings, const FieldInfo& field)
{
    return TextValue(const_cast<Settings&>(settings), field);
}

const int* IndexValue(const Settings& settings, const FieldInfo& field)
{
    return IndexValue(const_cast<Settings&>(settings), field);
}

const bool* CheckValue(const Settings& settings, const FieldInfo& field)
{
    return CheckValue(const_cast<Settings&>(settings), field);
}

bool SameValue(const Settings& a, const Settings& b, const FieldInfo& field)
{
    // The kind is told by which accessor is set: text first, then index; a field with neither is
    // taken as a check.
    if (field.text)
        return *TextValue(a, field) == *TextValue(b, field);
    if (field.index)
        return *IndexValue(a, field) == *IndexValue(b, field);
    return *CheckValue(a, field) == *CheckValue(b, field);
}

} // namespace pager
