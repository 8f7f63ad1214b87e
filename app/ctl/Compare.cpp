/*
 * Turns each difference the settings model reports into a key with both values as text, in
 * DiffSettings' order.
 */
#include "app/ctl/Compare.h"

#include "image/SettingsDiff.h"

namespace pager::ctl {

std::vector<FieldChange> FieldChanges(const ConfigImage& from, const ConfigImage& to)
{
    std::vector<FieldChange> changes;
    for (const FieldDifference& d : DiffSettings(from, to))
        changes.push_back({d.field->key, d.left, d.right});
    return changes;
}

} // namespace pager::ctl
