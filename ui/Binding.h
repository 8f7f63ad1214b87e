#pragma once
// The controls that show the settings, found once by the names the window's
// table of field controls gives them. Copying is all they do: every formatting, conversion
// and byte rule belongs to the settings model.
//
// The ID pages are built when first shown. Until then their fields have no
// control: the values last shown stand for them, Read gives those back
// unchanged, and BindPage puts them into the controls once the page exists.

#include "image/Settings.h"

#include <QPointer>

#include <functional>
#include <string>
#include <utility>
#include <vector>

class QAbstractButton;
class QObject;
class QWidget;

namespace pager::ui {

class SettingsControls {
public:
    // Finds every field's control under root and fills the lists with the
    // items the field table gives them. A field of an ID tab whose page is
    // not built yet waits for BindPage.
    explicit SettingsControls(QWidget* root);

    // The controls of ID tab idTab, now built under page: found, filled,
    // held to their entry rules, given the values last shown and watched.
    void BindPage(QWidget* page, int idTab);

    // The control that FieldControls names for field, as found under root;
    // nullptr for a field that is not one of SettingsFields(), or whose ID
    // page is not built yet.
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
        QWidget* control;   // nullptr while its ID page is not built
        std::vector<QAbstractButton*> buttons;
    };
    // Finds b's control and buttons through find, by name; false if any
    // is missing or of the wrong class.
    static bool Find(Bound& b, const std::function<QWidget*(const std::string&)>& find);
    void Put(const Bound& b, const Settings& settings) const;
    void Take(const Bound& b, Settings& settings) const;
    void Watch(const Bound& b, QObject* context, const std::function<void()>& changed) const;

    std::vector<Bound> bound_;
    ConfigImage shown_;
    // What the controls were last given: the values of the unbuilt pages.
    Settings shownSettings_;
    // Who watches the changes, for controls bound later.
    mutable std::vector<std::pair<QPointer<QObject>, std::function<void()>>> watchers_;
};

} // namespace pager::ui
