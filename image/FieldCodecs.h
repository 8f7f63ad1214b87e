#pragma once
// How the texts of the field table (the logo, the source labels, the
// passwords and the frequency) go between their bytes and their texts.

#include "image/SettingsFields.h"

namespace pager {

extern const TextCodec LogoCodec;
extern const TextCodec SourceLabelCodec;
extern const TextCodec PasswordCodec;
extern const TextCodec FrequencyCodec;

} // namespace pager
