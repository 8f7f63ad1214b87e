#include "image/Settings.h"

#include <algorithm>
#include <cstdio>

#include "image/Codecs.h"
#include "image/Convert.h"

namespace pager {

namespace {

// One step of collect: a field, or bits that every collect sets.
struct CollectStep {
    const FieldInfo* field;
    const FixedBits* fixed;
};

// The table's fields and fixed bits in the collect order; within a step
// the fields come first, then the fixed bits.
const std::vector<CollectStep>& CollectPlan()
{
    static const std::vector<CollectStep> plan = [] {
        std::vector<std::pair<std::pair<int, int>, CollectStep>> ranked;
        for (const FieldInfo& f : SettingsFields())
            ranked.push_back({{f.step, 0}, {&f, nullptr}});
        for (const FixedBits& b : FixedCollectBits())
            ranked.push_back({{b.step, 1}, {nullptr, &b}});
        std::stable_sort(ranked.begin(), ranked.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<CollectStep> out;
        for (const auto& r : ranked)
            out.push_back(r.second);
        return out;
    }();
    return plan;
}

std::string FormatNumber(const char* format, std::int64_t value)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, format, static_cast<long long>(value));
    return buf;
}

void ShowField(const ConfigImage& image, const FieldInfo& f, Settings& s)
{
    switch (f.kind) {
    case FieldKind::Text:
    case FieldKind::Frequency:
        *TextValue(s, f) = f.codec->show(image, f);
        break;
    case FieldKind::Number:
        *TextValue(s, f) = FormatNumber(f.numberFormat, StoredNumber(image, f));
        break;
    case FieldKind::List:
    case FieldKind::Choice: {
        // A stored value that names no item selects none.
        const std::int64_t stored = StoredNumber(image, f);
        *IndexValue(s, f) = stored < static_cast<std::int64_t>(f.items.size()) ? static_cast<int>(stored) : -1;
        break;
    }
    case FieldKind::Check:
        *CheckValue(s, f) = StoredNumber(image, f) != 0;
        break;
    }
}

} // namespace

std::optional<std::string> CollectField(const Settings& s, const FieldInfo& f, ConfigImage& image)
{
    switch (f.kind) {
    case FieldKind::Text:
    case FieldKind::Frequency:
        return f.codec->collect(image, f, *TextValue(s, f));
    case FieldKind::Number: {
        const auto value = StrToInt(*TextValue(s, f));
        if (!value)
            return value.error();
        StoreNumber(image, f, value.value());
        return std::nullopt;
    }
    case FieldKind::List:
    case FieldKind::Choice: {
        // A list on no item keeps the image's value.
        const int index = *IndexValue(s, f);
        if (index >= 0 && index <= f.storable->max)
            StoreNumber(image, f, index);
        return std::nullopt;
    }
    case FieldKind::Check:
        StoreNumber(image, f, *CheckValue(s, f) ? 1 : 0);
        return std::nullopt;
    }
    return std::nullopt;
}

namespace {

void SetBits(ConfigImage& image, const FixedBits& b)
{
    std::uint8_t& byte = image[b.offset];
    byte = static_cast<std::uint8_t>((byte & ~b.mask) | (b.value & b.mask));
}

} // namespace

void SetFixedBits(ConfigImage& image)
{
    for (const FixedBits& b : FixedCollectBits())
        SetBits(image, b);
}

Settings Show(const ConfigImage& image)
{
    Settings s;
    for (const FieldInfo& f : SettingsFields())
        ShowField(image, f, s);
    return s;
}

Collected Collect(const Settings& s, const ConfigImage& image)
{
    // What the image shows now tells which fields were edited.
    const Settings untouched = Show(image);
    Collected out{image, std::nullopt};
    for (const CollectStep& step : CollectPlan()) {
        if (const FixedBits* b = step.fixed) {
            SetBits(out.image, *b);
            continue;
        }
        const FieldInfo& field = *step.field;
        if (SameValue(s, untouched, field)) {
            // Unedited: its bytes stay as they came (a label longer than
            // collect writes, a password of other characters). A frequency
            // is encoded again where that holds the same frequency; one the
            // box cannot show stays too.
            if (field.codec && field.codec->rewriteUnedited) {
                ConfigImage rewritten = out.image;
                if (!CollectField(s, field, rewritten)
                    && HeldValue(rewritten, field) == HeldValue(out.image, field))
                    out.image = rewritten;
            }
            continue;
        }
        if (auto problem = CollectField(s, field, out.image)) {
            out.failure = CollectFailure{step.field->key, std::move(*problem)};
            return out;
        }
    }
    return out;
}

std::optional<std::string> HiddenValueNotice(const ConfigImage& image)
{
    const std::int32_t f = GetFrequency(image);
    if (f <= FrequencyMax)
        return std::nullopt;
    return "The pager holds " + FrequencyMHzText(f)
           + " MHz, which the box cannot show; it is kept unless you type a new frequency.";
}

bool SameWhenCollected(const Settings& a, const Settings& b, const ConfigImage& base)
{
    if (a == b)
        return true;
    const Collected ca = Collect(a, base);
    const Collected cb = Collect(b, base);
    return ca.ok() && cb.ok() && ca.image == cb.image;
}

} // namespace pager
