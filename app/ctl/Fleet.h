#pragma once
// The fleet plan of `write`: which ports get which image.

#include "app/ctl/Args.h"
#include "app/ctl/Transfers.h"
#include "image/ConfigImage.h"
#include "image/Outcome.h"

#include <vector>

namespace pager::ctl {

// The image for each port: the file's, with the CSV's fields for that port.
Outcome<std::vector<Transfer>> Fleet(const Args& a, const ConfigImage& image);

} // namespace pager::ctl
