#pragma once
// The one place pagerctl's verify and dry run compare two images: by field,
// with the settings model's comparison.

#include "image/ConfigImage.h"

#include <string>
#include <vector>

namespace pager::ctl {

struct FieldChange {
    std::string key;   // "id1.number"
    std::string from;  // the value in `from`, as a user reads it
    std::string to;
};

// Every field whose value reads differently in the two images.
std::vector<FieldChange> FieldChanges(const ConfigImage& from, const ConfigImage& to);

} // namespace pager::ctl
