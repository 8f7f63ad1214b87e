#pragma once
// The tests' way past the main window's private parts: an image put in as
// a whole-image copy would put it, collect without a command around it, and
// the link commands called while they are unavailable from the menus.

#include "image/ConfigImage.h"
#include "ui/TMainForm.h"

class TMainFormTestAccess {
public:
    // The working image replaced and shown, as Open or Read would do it.
    static void LoadImage(TMainForm& form, const pager::ConfigImage& image)
    {
        form.image_ = image;
        form.ShowImage();
    }
    static bool CollectImage(TMainForm& form) { return form.CollectImage(); }

    static void ProgReadClick(TMainForm& form) { form.ProgReadClick(); }
    static void ProgWriteClick(TMainForm& form) { form.ProgWriteClick(); }
    static void ProgVerifyClick(TMainForm& form) { form.ProgVerifyClick(); }
    static void PortMenuClick(TMainForm& form) { form.PortMenuClick(); }
};
