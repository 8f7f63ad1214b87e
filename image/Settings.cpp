#include "image/Settings.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "image/Codecs.h"
#include "image/Convert.h"
#include "image/Text.h"
#include "image/ValueLists.h"

namespace pager {

namespace {

using Member = FieldInfo::Member;

// The rate buttons stand in the order of the rate codes.
static_assert(layout::bps::Rate512 == 0 && layout::bps::Rate1200 == 1 && layout::bps::Rate2400 == 2);

std::string Format(const char* format, long value)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, format, value);
    return buf;
}

// A stored value that names no item selects none.
template <std::size_t N>
int ItemIndex(unsigned value, const std::array<std::string_view, N>& items)
{
    return value < items.size() ? static_cast<int>(value) : -1;
}

const std::string& KeyOf(Member member, int id = 0)
{
    for (const FieldInfo& f : SettingsFields()) {
        if (f.member == member && f.id == id)
            return f.key;
    }
    static const std::string none;
    return none;
}

} // namespace

Settings Show(const ConfigImage& im)
{
    Settings s;
    const std::uint8_t bps = im[layout::BpsFlags.offset];
    const std::uint8_t page = im[layout::PageFlags.offset];

    s.logo = GetLogo(im);
    s.language = ItemIndex(im[layout::Language.offset], LanguageItems);
    s.password = GetPassword(im);
    s.airPassword = GetAirPassword(im);

    s.unreadAlarmTime = Format("%2ld", im[layout::UnReadTime.offset]);
    s.sequentialTime = Format("%2ld", im[layout::SequTime.offset]);
    s.lcdLevel = Format("%2ld", im[layout::LcdLevel.offset]);
    s.msgStartPosition = Format("%2ld", im[layout::MsgStartPos.offset]);
    s.rangeIconTime = Format("%2ld", im[layout::RangeIconTime.offset]);

    s.batteryCheck = page & layout::page::BattVol;
    s.unreadAlarm = page & layout::page::UnreadAlarm;
    s.unreadVibrate = page & layout::page::UnreadVibrate;
    s.dateDdMm = page & layout::page::DateType;
    s.mailDropMenu = page & layout::page::MailMenu;
    s.airDelete = page & layout::page::AirDelete;
    s.hour12_24 = page & layout::page::HourType;
    s.backlight = page & layout::page::Backlight;

    s.manualProgram = bps & layout::bps::ManualProg;
    s.airProgram = bps & layout::bps::AirProg;
    s.numericChars = bps & layout::bps::NumChars;

    for (int n = 0; n < IdCount; ++n) {
        IdSettings& id = s.ids[n];
        id.number = Format("%07ld", static_cast<long>(GetId(im, n + 1)));
        id.enabled = IdEnabled(im, n + 1);
        id.mailDrop = IdMailDrop(im, n + 1);
        for (int letter = 0; letter < FunctionsPerId; ++letter) {
            const int k = layout::Slot(n + 1, letter);
            FunctionSettings& fun = id.functions[letter];
            fun.showSource = ShowSource(im, k);
            fun.vibrate = Vibrate(im, k);
            // Collect ends every label with one blank; dropping it here
            // again keeps a label the same however often it goes round.
            fun.label = GetSourceLabel(im, k);
            if (!fun.label.empty() && fun.label.back() == ' ')
                fun.label.pop_back();
            fun.alert = ItemIndex(GetAlert(im, k), AlertItems);
            fun.alertLength = ItemIndex(GetAlertLeng(im, k), AlertLengItems);
            fun.type = ItemIndex(GetMsgType(im, k), MsgTypeItems);
        }
    }

    // A rate code with no button shows none, so that collect keeps the code.
    s.bitRate = ItemIndex(bps & layout::bps::RateMask, BitRateItems);
    s.signalInverse = bps & layout::bps::RfInverse;
    s.frequency = FormatFrequencyText(GetFrequency(im));
    return s;
}

Collected Collect(const Settings& s, const ConfigImage& image)
{
    Collected out{image, std::nullopt};
    ConfigImage& im = out.image;
    const auto failed = [&out](const std::string& key, const std::string& message) {
        out.failure = CollectFailure{key, message};
        return out;
    };

    im[layout::Reserved55.offset] = layout::Reserved55Value;
    im[layout::Reserved56.offset] = layout::Reserved56Value;
    SetLogo(im, s.logo);
    if (s.language >= 0)
        im[layout::Language.offset] = LowByte(s.language);
    SetPassword(im, s.password);
    SetAirPassword(im, s.airPassword);

    const struct {
        Member member;
        const std::string& text;
        layout::Field field;
    } numbers[] = {
        {Member::UnreadAlarmTime, s.unreadAlarmTime, layout::UnReadTime},
        {Member::SequentialTime, s.sequentialTime, layout::SequTime},
        {Member::LcdLevel, s.lcdLevel, layout::LcdLevel},
        {Member::MsgStartPosition, s.msgStartPosition, layout::MsgStartPos},
        {Member::RangeIconTime, s.rangeIconTime, layout::RangeIconTime},
    };
    for (const auto& number : numbers) {
        const auto value = StrToInt(number.text);
        if (!value)
            return failed(KeyOf(number.member), value.error());
        im[number.field.offset] = LowByte(value.value());
    }

    // With no rate button on, the image's rate code stays.
    std::uint8_t bps = im[layout::BpsFlags.offset] & layout::bps::RateMask;
    if (s.bitRate >= 0 && s.bitRate <= layout::bps::RateMask)
        bps = static_cast<std::uint8_t>(s.bitRate);
    if (s.signalInverse)
        bps |= layout::bps::RfInverse;
    if (s.manualProgram)
        bps |= layout::bps::ManualProg;
    if (s.airProgram)
        bps |= layout::bps::AirProg;
    if (s.numericChars)
        bps |= layout::bps::NumChars;
    im[layout::BpsFlags.offset] = bps;

    const std::pair<bool, std::uint8_t> pageOptions[] = {
        {s.batteryCheck, layout::page::BattVol},   {s.unreadAlarm, layout::page::UnreadAlarm},
        {s.unreadVibrate, layout::page::UnreadVibrate}, {s.dateDdMm, layout::page::DateType},
        {s.mailDropMenu, layout::page::MailMenu}, {s.airDelete, layout::page::AirDelete},
        {s.hour12_24, layout::page::HourType},    {s.backlight, layout::page::Backlight},
    };
    std::uint8_t page = 0;
    for (const auto& [on, bit] : pageOptions) {
        if (on)
            page |= bit;
    }
    im[layout::PageFlags.offset] = page;

    for (int n = 0; n < IdCount; ++n) {
        const auto id = StrToInt(s.ids[n].number);
        if (!id)
            return failed(KeyOf(Member::IdNumber, n), id.error());
        SetId(im, n + 1, id.value());
    }

    // Bits 6-7 of both bytes end up 0: only the six IDs' bits are set.
    im[layout::IDEnable.offset] = 0;
    im[layout::MailDrop.offset] = 0;
    for (int n = 0; n < IdCount; ++n)
        SetIdEnabled(im, n + 1, s.ids[n].enabled);
    for (int n = 0; n < IdCount; ++n)
        SetIdMailDrop(im, n + 1, s.ids[n].mailDrop);

    const auto function = [&s](int k) -> const FunctionSettings& {
        return s.ids[layout::SlotIdNumber(k) - 1].functions[layout::SlotLetter(k)];
    };
    for (int k = 0; k < layout::SlotCount; ++k) {
        SetShowSource(im, k, function(k).showSource);
        SetVibrate(im, k, function(k).vibrate);
    }
    // A list on no item keeps the image's value (SetGroup refuses -1).
    for (int k = 0; k < layout::SlotCount; ++k)
        (void)SetMsgType(im, k, function(k).type);
    for (int k = 0; k < layout::SlotCount; ++k)
        SetSourceLabel(im, k, function(k).label);
    for (int k = 0; k < layout::SlotCount; ++k)
        (void)SetAlertLeng(im, k, function(k).alertLength);
    for (int k = 0; k < layout::SlotCount; ++k) {
        if (function(k).alert >= 0)
            SetAlert(im, k, LowByte(function(k).alert));
    }

    const auto frequency = ParseFrequencyText(s.frequency);
    if (!frequency)
        return failed(KeyOf(Member::Frequency), frequency.error());
    (void)SetFrequency(im, frequency.value());
    return out;
}

// ---- The field table --------------------------------------------------------

namespace {

template <std::size_t N>
std::vector<std::string> Items(const std::array<std::string_view, N>& items)
{
    return {items.begin(), items.end()};
}

constexpr int Digits(std::int64_t v)
{
    int n = 1;
    while (v >= 10) {
        v /= 10;
        ++n;
    }
    return n;
}

// One byte holds any number the conversion gives, by its low 8 bits.
constexpr NumberRange OneByte{0, 0xFF};
// A two-bit group and the rate code bits.
constexpr NumberRange TwoBits{0, layout::GroupMask};
constexpr NumberRange RateCodes{0, layout::bps::RateMask};
constexpr NumberRange Minutes{0, 9};
constexpr NumberRange UpTo15{0, 15};
constexpr NumberRange IdNumbers{0, layout::IDCodeMask};
// What the window lets a user type into a source label.
constexpr int SourceLabelTypingLimit = 11;

FieldInfo Field(std::string key, std::string caption, FieldKind kind, SettingsPage page,
                std::string control, Member member)
{
    FieldInfo f{};
    f.key = std::move(key);
    f.caption = std::move(caption);
    f.kind = kind;
    f.page = page;
    f.control = std::move(control);
    f.member = member;
    return f;
}

// A number box; it takes as many characters as the largest number its hint
// names has digits.
FieldInfo NumberField(std::string key, std::string caption, SettingsPage page, std::string control,
                      Member member, NumberRange storable, NumberRange hinted)
{
    FieldInfo f = Field(std::move(key), std::move(caption), FieldKind::Number, page,
                        std::move(control), member);
    f.storable = storable;
    f.hinted = hinted;
    f.typingLimit = Digits(hinted.max);
    return f;
}

FieldInfo TextField(std::string key, std::string caption, SettingsPage page, std::string control,
                    Member member, int typingLimit, std::size_t storedLength)
{
    FieldInfo f = Field(std::move(key), std::move(caption), FieldKind::Text, page,
                        std::move(control), member);
    f.typingLimit = typingLimit;
    f.storedLength = static_cast<int>(storedLength);
    return f;
}

FieldInfo ListField(std::string key, std::string caption, SettingsPage page, std::string control,
                    Member member, std::vector<std::string> items, NumberRange storable)
{
    FieldInfo f = Field(std::move(key), std::move(caption), FieldKind::List, page,
                        std::move(control), member);
    f.items = std::move(items);
    f.storable = storable;
    return f;
}

FieldInfo CheckField(std::string key, std::string caption, std::string control, Member member)
{
    return Field(std::move(key), std::move(caption), FieldKind::Check, SettingsPage::PageOptions,
                 std::move(control), member);
}

void AddIdFields(std::vector<FieldInfo>& fields, int n)
{
    const std::string id = "ID" + std::to_string(n + 1);
    const std::string key = "id" + std::to_string(n + 1) + ".";
    const auto onTab = [n](FieldInfo f) {
        f.page = SettingsPage::LogoId;
        f.idTab = n;
        f.id = n;
        return f;
    };

    fields.push_back(onTab(NumberField(key + "number", id, SettingsPage::LogoId, id + "Edit",
                                       Member::IdNumber, IdNumbers, IdNumbers)));
    fields.push_back(onTab(Field(key + "enabled", id + " enabled", FieldKind::Check,
                                 SettingsPage::LogoId, id + "Enb", Member::IdEnabled)));
    FieldInfo mailDrop = Field(key + "mail_drop", id + " Mail Drop", FieldKind::Check,
                               SettingsPage::LogoId, "rb" + id + "MailDrop", Member::IdMailDrop);
    mailDrop.buttons = {"rb" + id + "Personal", "rb" + id + "MailDrop"};
    fields.push_back(onTab(std::move(mailDrop)));

    for (int letter = 0; letter < FunctionsPerId; ++letter) {
        const char row = static_cast<char>('A' + letter);
        const std::string name = id + row;                        // "ID3C"
        const std::string place = id + " FUN-" + row + " ";       // "ID3 FUN-C "
        const std::string funKey = key + "fun_" + static_cast<char>('a' + letter) + ".";
        const auto inRow = [&](FieldInfo f) {
            f.letter = letter;
            return onTab(std::move(f));
        };
        std::vector<std::string> alerts = Items(AlertItems);
        // This one list of the window reads "Tone9" for "Tone 9".
        if (n == 5 && letter == 2)
            alerts[9] = "Tone9";

        fields.push_back(inRow(ListField(funKey + "type", place + "Function Type", SettingsPage::LogoId,
                                         "cmb" + name + "Type", Member::FunType, Items(MsgTypeItems),
                                         TwoBits)));
        fields.push_back(inRow(Field(funKey + "show_source", place + "Show Source", FieldKind::Check,
                                     SettingsPage::LogoId, "chb" + name + "Show", Member::FunShowSource)));
        fields.push_back(inRow(TextField(funKey + "label", place + "Source Label", SettingsPage::LogoId,
                                         "ed" + name + "Source", Member::FunLabel, SourceLabelTypingLimit,
                                         layout::SourceLabelSize)));
        fields.push_back(inRow(ListField(funKey + "alert", place + "Alert Type", SettingsPage::LogoId,
                                         "cmb" + name + "Alert", Member::FunAlert, std::move(alerts),
                                         OneByte)));
        fields.push_back(inRow(Field(funKey + "vibrate", place + "Vibrate", FieldKind::Check,
                                     SettingsPage::LogoId, "chb" + name + "Vibrate", Member::FunVibrate)));
        fields.push_back(inRow(ListField(funKey + "alert_length", place + "Alert Length", SettingsPage::LogoId,
                                         "cmb" + name + "AlertLeng", Member::FunAlertLength,
                                         Items(AlertLengItems), TwoBits)));
    }
}

std::vector<FieldInfo> BuildFields()
{
    using P = SettingsPage;
    std::vector<FieldInfo> f;
    f.push_back(TextField("logo", "Logo Display For Page", P::LogoId, "LogoEdit", Member::Logo, LogoLength,
                          layout::Logo.size));
    for (int n = 0; n < IdCount; ++n)
        AddIdFields(f, n);

    FieldInfo rate = Field("bit_rate", "BPS Select", FieldKind::Choice, P::PageOptions, "GroupBox2",
                           Member::BitRate);
    rate.items = Items(BitRateItems);
    rate.buttons = {"bps512", "bps1200", "bps2400"};
    rate.storable = RateCodes;
    f.push_back(std::move(rate));
    f.push_back(Field("frequency", "RF Frequency", FieldKind::Frequency, P::PageOptions, "medFrequ",
                      Member::Frequency));
    f.push_back(CheckField("signal_inverse", "Signal Inverse", "RFInv", Member::SignalInverse));
    f.push_back(CheckField("manual_program", "Enable Manual Prog.", "chbmenuFr", Member::ManualProgram));
    f.push_back(CheckField("air_program", "Enable Air Program", "chbAirProg", Member::AirProgram));

    f.push_back(ListField("language", "Language Select", P::PageOptions, "ComboBox", Member::Language,
                          Items(LanguageItems), OneByte));
    f.push_back(TextField("passwords.pager", "Password", P::PageOptions, "PwdEdit", Member::Password,
                          static_cast<int>(layout::Password.size), layout::Password.size));
    f.push_back(TextField("passwords.air", "Air Password", P::PageOptions, "PwdAirEdit",
                          Member::AirPassword, static_cast<int>(layout::AirPassword.size),
                          layout::AirPassword.size));
    f.push_back(NumberField("lcd_level", "LCD Level", P::PageOptions, "LcdLevelEdit", Member::LcdLevel,
                            OneByte, UpTo15));
    f.push_back(NumberField("msg_start_position", "Msg Start Position", P::PageOptions, "MsgStartP",
                            Member::MsgStartPosition, OneByte, UpTo15));
    f.push_back(NumberField("times.unread_alarm", "UnRead Alarm", P::PageOptions, "UnReadEdit",
                            Member::UnreadAlarmTime, OneByte, Minutes));
    f.push_back(NumberField("times.sequential", "Sequential Time", P::PageOptions, "SequEdit",
                            Member::SequentialTime, OneByte, Minutes));
    f.push_back(NumberField("times.range_icon", "Range Icon Time", P::PageOptions, "edRangeIcon",
                            Member::RangeIconTime, OneByte, Minutes));

    f.push_back(CheckField("page_options.battery_check", "Enable Battery Voltage Check", "BattVol",
                           Member::BatteryCheck));
    f.push_back(CheckField("page_options.unread_alarm", "Enable UnRead Alarm", "UrdAlarm",
                           Member::UnreadAlarm));
    f.push_back(CheckField("page_options.unread_vibrate", "UnRead Vibrate Enable", "UrdVib",
                           Member::UnreadVibrate));
    f.push_back(CheckField("page_options.date_dd_mm", "DD/MM Display", "chbDateType", Member::DateDdMm));
    f.push_back(CheckField("page_options.hour_12_24", "12/24 Hour", "chbHourType", Member::Hour12_24));
    f.push_back(CheckField("page_options.mail_drop_menu", "Enable Mail Drop Menu", "chbRmMailMenu",
                           Member::MailDropMenu));
    f.push_back(CheckField("page_options.air_delete", "Air Delete Message", "chbAirDel",
                           Member::AirDelete));
    f.push_back(CheckField("page_options.backlight", "Msg Rcv BackLight On", "chbacklight",
                           Member::Backlight));
    f.push_back(CheckField("page_options.numeric_chars", "Numeric Chars Type [ABCDE]", "cbnumchars",
                           Member::NumericChars));
    return f;
}

// The one place that knows which member each field names. The kind decides
// which of the three accessors below answers.
struct Ref {
    std::string* text = nullptr;
    int* index = nullptr;
    bool* check = nullptr;
};

Ref Locate(Settings& s, const FieldInfo& f)
{
    IdSettings& id = s.ids.at(static_cast<std::size_t>(f.id));
    FunctionSettings& fun = id.functions.at(static_cast<std::size_t>(f.letter));
    switch (f.member) {
    case Member::Logo: return {&s.logo};
    case Member::BitRate: return {nullptr, &s.bitRate};
    case Member::Frequency: return {&s.frequency};
    case Member::SignalInverse: return {nullptr, nullptr, &s.signalInverse};
    case Member::ManualProgram: return {nullptr, nullptr, &s.manualProgram};
    case Member::AirProgram: return {nullptr, nullptr, &s.airProgram};
    case Member::Language: return {nullptr, &s.language};
    case Member::Password: return {&s.password};
    case Member::AirPassword: return {&s.airPassword};
    case Member::LcdLevel: return {&s.lcdLevel};
    case Member::MsgStartPosition: return {&s.msgStartPosition};
    case Member::UnreadAlarmTime: return {&s.unreadAlarmTime};
    case Member::SequentialTime: return {&s.sequentialTime};
    case Member::RangeIconTime: return {&s.rangeIconTime};
    case Member::BatteryCheck: return {nullptr, nullptr, &s.batteryCheck};
    case Member::UnreadAlarm: return {nullptr, nullptr, &s.unreadAlarm};
    case Member::UnreadVibrate: return {nullptr, nullptr, &s.unreadVibrate};
    case Member::DateDdMm: return {nullptr, nullptr, &s.dateDdMm};
    case Member::Hour12_24: return {nullptr, nullptr, &s.hour12_24};
    case Member::MailDropMenu: return {nullptr, nullptr, &s.mailDropMenu};
    case Member::AirDelete: return {nullptr, nullptr, &s.airDelete};
    case Member::Backlight: return {nullptr, nullptr, &s.backlight};
    case Member::NumericChars: return {nullptr, nullptr, &s.numericChars};
    case Member::IdNumber: return {&id.number};
    case Member::IdEnabled: return {nullptr, nullptr, &id.enabled};
    case Member::IdMailDrop: return {nullptr, nullptr, &id.mailDrop};
    case Member::FunType: return {nullptr, &fun.type};
    case Member::FunShowSource: return {nullptr, nullptr, &fun.showSource};
    case Member::FunLabel: return {&fun.label};
    case Member::FunAlert: return {nullptr, &fun.alert};
    case Member::FunVibrate: return {nullptr, nullptr, &fun.vibrate};
    case Member::FunAlertLength: return {nullptr, &fun.alertLength};
    }
    return {};
}

} // namespace

const std::vector<FieldInfo>& SettingsFields()
{
    static const std::vector<FieldInfo> fields = BuildFields();
    return fields;
}

const FieldInfo* FindField(std::string_view key)
{
    for (const FieldInfo& f : SettingsFields()) {
        if (f.key == key)
            return &f;
    }
    return nullptr;
}

int StoredIndex(const ConfigImage& image, const FieldInfo& field)
{
    const int k = layout::Slot(field.id + 1, field.letter);
    switch (field.member) {
    case Member::BitRate: return image[layout::BpsFlags.offset] & layout::bps::RateMask;
    case Member::Language: return image[layout::Language.offset];
    case Member::FunType: return GetMsgType(image, k);
    case Member::FunAlert: return GetAlert(image, k);
    case Member::FunAlertLength: return GetAlertLeng(image, k);
    default: return -1;
    }
}

std::string* TextValue(Settings& settings, const FieldInfo& field)
{
    return Locate(settings, field).text;
}

int* IndexValue(Settings& settings, const FieldInfo& field)
{
    return Locate(settings, field).index;
}

bool* CheckValue(Settings& settings, const FieldInfo& field)
{
    return Locate(settings, field).check;
}

// Reading through the same map: Locate only takes addresses.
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

std::string StoredFrequencyText(const std::string& text)
{
    const auto f = ParseFrequencyText(text);
    ConfigImage channel{};
    if (!f || !SetFrequency(channel, f.value()))
        return text;
    return FormatFrequencyText(GetFrequency(channel));
}

bool SameWhenCollected(const Settings& a, const Settings& b, const ConfigImage& base)
{
    if (a == b)
        return true;
    const Collected ca = Collect(a, base);
    const Collected cb = Collect(b, base);
    return ca.ok() && cb.ok() && ca.image == cb.image;
}

namespace {

std::string_view WithoutLeadingBlanks(std::string_view text)
{
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    return text;
}

NumberRange EntryRange(const FieldInfo& field)
{
    if (field.hinted)
        return *field.hinted;
    return field.storable.value_or(NumberRange{0, 0});
}

// The digits' value, saturating far above any range; nothing when text holds
// anything but digits.
std::optional<std::int64_t> DigitsValue(std::string_view digits)
{
    if (digits.empty())
        return std::nullopt;
    std::int64_t value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = std::min<std::int64_t>(value * 10 + (c - '0'), std::int64_t{1} << 40);
    }
    return value;
}

char Lower(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool StartsWithAnyCase(std::string_view item, std::string_view start)
{
    if (start.size() > item.size())
        return false;
    for (std::size_t i = 0; i < start.size(); ++i) {
        if (Lower(item[i]) != Lower(start[i]))
            return false;
    }
    return true;
}

} // namespace

Entry CheckNumberEntry(const FieldInfo& field, std::string_view text)
{
    const std::string_view digits = WithoutLeadingBlanks(text);
    if (digits.empty())
        return Entry::Partial;
    const auto value = DigitsValue(digits);
    if (!value || (field.typingLimit > 0 && static_cast<int>(digits.size()) > field.typingLimit))
        return Entry::Refused;
    const NumberRange range = EntryRange(field);
    if (*value > range.max)
        return Entry::Refused;
    // Digits only: nothing below zero can be typed, but a range may start
    // higher, and a shorter start may still grow into it.
    return *value < range.min ? Entry::Partial : Entry::Acceptable;
}

std::string NearestNumberEntry(const FieldInfo& field, std::string_view text)
{
    const auto value = DigitsValue(WithoutLeadingBlanks(text));
    if (!value)
        return {};
    const NumberRange range = EntryRange(field);
    return std::to_string(std::clamp(*value, range.min, range.max));
}

int CompletedItem(const FieldInfo& field, std::string_view text)
{
    if (text.empty())
        return -1;
    for (std::size_t i = 0; i < field.items.size(); ++i) {
        if (field.items[i] == text)
            return static_cast<int>(i);
    }
    for (std::size_t i = 0; i < field.items.size(); ++i) {
        if (StartsWithAnyCase(field.items[i], text))
            return static_cast<int>(i);
    }
    return -1;
}

Entry CheckItemEntry(const FieldInfo& field, std::string_view text)
{
    if (text.empty())
        return Entry::Partial;
    for (const std::string& item : field.items) {
        if (item == text)
            return Entry::Acceptable;
    }
    return CompletedItem(field, text) >= 0 ? Entry::Partial : Entry::Refused;
}

} // namespace pager
