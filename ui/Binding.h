#pragma once
// The controls that show the settings, found once by the names the window's
// table of field controls gives them. Copying is all they do: every formatting, conversion
// and byte rule belongs to the settings model.

#include "image/Settings.h"

#include <functional>
#include <vector>

class QAbstractButton;
class QObject;
class QWidget;

namespace pager::ui {

class SettingsControls {
public:
    // Finds every field's control under root and fills the lists with the
    // items the field table gives them.
    explicit SettingsControls(QWidget* root);

    // The control that FieldControls names for field, as found under root;
    // nullptr for a field that is not one of SettingsFields().
    QWidget* ControlOf(const FieldInfo& field) const;

    // Puts each value of image into its control, and keeps image as the
    // one the controls show.
    void Show(const ConfigImage& image);
    // The image last shown: what an unedited control stands for.
    const ConfigImage& ShownImage() const { return shown_; }
    // What the controls show now.
    Settings Read() const;
    // Calls changed after any change of a control's value, for as long as
    // context lives.
    void WatchChanges(QObject* context, const std::function<void()>& changed) const;

private:
    struct Bound {
        const FieldInfo* field;
        QWidget* control;
        std::vector<QAbstractButton*> buttons;
    };
    std::vector<Bound> bound_;
    ConfigImage shown_;
};

} // namespace pager::ui
