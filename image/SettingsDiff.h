#pragma once
// The one comparison of two images by their settings: the fields whose
// values differ, walked through the field table, with each value as a user
// reads it. The window's Verify, pagerctl's diff and verify all use it.

#include "image/Settings.h"

#include <string>
#include <vector>

namespace pager {

struct FieldDifference {
    const FieldInfo* field;
    std::string left;   // the value in the first image, as ShownValue gives it
    std::string right;  // the value in the second
};

// A field's value as a user reads it: a text without the blanks that pad
// it behind (its leading blanks place it on the pager's display), a number
// by its digits, an item's text or, where no item names the stored
// number, that number; "on" or "off"; a frequency in MHz with four decimals.
std::string ShownValue(const ConfigImage& image, const FieldInfo& field);

// Every field whose value differs between left and right, in the table's
// order. A field differs when the images hold different values for it
// (HeldValue), also where both show alike (a list number that names no
// item, a frequency the box cannot show).
std::vector<FieldDifference> DiffSettings(const ConfigImage& left, const ConfigImage& right);

} // namespace pager
