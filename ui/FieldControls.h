#pragma once
// Where the window shows each field of the settings' field table: its
// control by objectName, the buttons of a group, and the page and ID tab it
// stands on. The one place that ties a field key to the form.

#include <string>
#include <vector>

namespace pager {
struct FieldInfo;
}

namespace pager::ui {

// The pages of the main notebook, by their index there.
enum class SettingsPage { PageOptions = 0, LogoId = 1 };

struct FieldControl {
    // The control that shows the value, by objectName. A Choice is shown by
    // one button per item (buttons[i] for items[i]) inside control; a Check
    // shown by a pair of buttons has buttons = {off, on} and control = on.
    std::string control;
    std::vector<std::string> buttons;
    SettingsPage page = SettingsPage::PageOptions;
    int idTab = -1;   // the tab of the ID notebook (0 = ID1), -1 off it
};

// The control of field. A field without a row is a build fault: the
// program stops with the field's key.
const FieldControl& ControlFor(const FieldInfo& field);

} // namespace pager::ui
