#pragma once
// The fields in which two sets of settings differ, walked through the field
// table, with each value as a user reads it.

#include "image/Settings.h"

#include <string>
#include <vector>

namespace pager {

struct FieldDifference {
    const FieldInfo* field;
    std::string left;   // the value in the first settings, as ValueText gives it
    std::string right;  // the value in the second
};

// A field's value as a user reads it: a text or number without the blanks
// that pad it (a text keeps its leading blanks), an item's text ("(none)" for no item), "on" or "off".
std::string ValueText(const Settings& settings, const FieldInfo& field);

// Every field whose value reads differently in left and right, in the
// table's order.
std::vector<FieldDifference> DiffSettings(const Settings& left, const Settings& right);

} // namespace pager
