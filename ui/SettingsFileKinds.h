#pragma once
// The two kinds of settings file the window opens and saves: the 502 image
// bytes (.psg) and the YAML text form (.yaml, as pagerctl writes it). Both
// come in as an image and go out from one; the kind is the file's ending.

#include "image/ConfigImage.h"
#include "image/Outcome.h"

#include <QString>

namespace pager::ui {

// The text form's endings; anything else is taken for image bytes.
bool IsTextFormName(const QString& path);

// What the file dialogs offer: both kinds together for Open, each on its
// own for Save.
QString OpenFilters();
QString ImageFilter();
QString TextFormFilter();

// The image a settings file of either kind holds. A text form file must be
// a regular file of at most a mebibyte; its errors name file, line and key.
Outcome<ConfigImage> LoadAnySettingsFile(const QString& path);

// Writes image as the kind path names, whole or not at all.
Outcome<bool> SaveAnySettingsFile(const QString& path, const ConfigImage& image);

} // namespace pager::ui
