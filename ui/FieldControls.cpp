/*
 * Ties each settings field key to the form control that shows it, with its group buttons, page and
 * ID tab. BuildRows fills a map keyed by field key, and ControlFor looks a field up there. A
 * missing key stops the program. Each ID tab gets the same set of rows, with one block per
 * function letter.
 */
#include "ui/FieldControls.h"

#include "image/Settings.h"

#include <QtGlobal>

#include <map>

namespace pager::ui {

namespace {

using Rows = std::map<std::string, FieldControl, std::less<>>;

// A second call with the same key overwrites the first row. A row defaults to the options page,
// off the ID notebook.
void Add(Rows& rows, const std::string& key, std::string control, std::vector<std::string> buttons = {},
         SettingsPage page = SettingsPage::PageOptions, int idTab = -1)
{
    rows[key] = FieldControl{std::move(control), std::move(buttons), page, idTab};
}

void AddIdRows(Rows& rows, int n)
{
    // For n = 2 the name is "ID3", the key prefix is "id3." and the tab index is 2, since tab 0 is
    // ID1.
    const std::string id = "ID" + std::to_string(n + 1);
    const std::string key = "id" + std::to_string(n + 1) + ".";
    const auto onTab = [&](const std::string& k, std::string control, std::vector<std::string> buttons = {}) {
        Add(rows, key + k, std::move(control), std::move(buttons), SettingsPage::LogoId, n);
    };
    onTab("number", id + "Edit");
    onTab("enabled", id + "Enb");
    // Shown as a pair of buttons, off first and then on, so the control named is the on button.
    onTab("mail_drop", "rb" + id + "MailDrop", {"rb" + id + "Personal", "rb" + id + "MailDrop"});
    for (int letter = 0; letter < FunctionsPerId; ++letter) {
        const std::string name = id + static_cast<char>('A' + letter);   // "ID3C"
        // The key part uses the lower-case letter: letter 2 gives "fun_c.", so "id3.fun_c.type"
        // pairs with "cmbID3CType".
        const std::string fun = std::string("fun_") + static_cast<char>('a' + letter) + ".";
        onTab(fun + "type", "cmb" + name + "Type");
        onTab(fun + "show_source", "chb" + name + "Show");
        onTab(fun + "label", "ed" + name + "Source");
        onTab(fun + "alert", "cmb" + name + "Alert");
        onTab(fun + "vibrate", "chb" + name + "Vibrate");
        onTab(fun + "alert_length", "cmb" + name + "AlertLeng");
    }
}

Rows BuildRows()
{
    Rows rows;
    Add(rows, "logo", "LogoEdit", {}, SettingsPage::LogoId);
    for (int n = 0; n < IdCount; ++n)
        AddIdRows(rows, n);
    // A Choice: one button per item, in item order, inside the group box.
    Add(rows, "bit_rate", "GroupBox2", {"bps512", "bps1200", "bps2400"});
    Add(rows, "frequency", "medFrequ");
    Add(rows, "signal_inverse", "RFInv");
    Add(rows, "manual_program", "chbmenuFr");
    Add(rows, "air_program", "chbAirProg");
    Add(rows, "language", "ComboBox");
    Add(rows, "passwords.pager", "PwdEdit");
    Add(rows, "passwords.air", "PwdAirEdit");
    Add(rows, "lcd_level", "LcdLevelEdit");
    Add(rows, "msg_start_position", "MsgStartP");
    Add(rows, "times.unread_alarm", "UnReadEdit");
    Add(rows, "times.sequential", "SequEdit");
    Add(rows, "times.range_icon", "edRangeIcon");
    Add(rows, "page_options.battery_check", "BattVol");
    Add(rows, "page_options.unread_alarm", "UrdAlarm");
    Add(rows, "page_options.unread_vibrate", "UrdVib");
    Add(rows, "page_options.date_dd_mm", "chbDateType");
    Add(rows, "page_options.hour_12_24", "chbHourType");
    Add(rows, "page_options.mail_drop_menu", "chbRmMailMenu");
    Add(rows, "page_options.air_delete", "chbAirDel");
    Add(rows, "page_options.backlight", "chbacklight");
    Add(rows, "page_options.numeric_chars", "cbnumchars");
    return rows;
}

} // namespace

const FieldControl& ControlFor(const FieldInfo& field)
{
    // The map is built on the first call and kept for the rest of the program.
    static const Rows rows = BuildRows();
    const auto row = rows.find(field.key);
    if (row == rows.end())
        qFatal("the window has no control for the field %s", field.key.c_str());
    return row->second;
}

} // namespace pager::ui
