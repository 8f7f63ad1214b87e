#pragma once
// The fleet plan of `write` and `verify`: which pager gets which image, in
// the order the pagers come to the cable.

#include "app/ctl/Args.h"
#include "app/ctl/Transfers.h"
#include "image/ConfigImage.h"
#include "image/Outcome.h"

#include <vector>

namespace pager::ctl {

// FILE's image with every --set of a applied (the CSV's values go on top
// of these).
Outcome<ConfigImage> WithSets(const Args& a, const ConfigImage& image);

// One transfer per pager: without --each one per port of -p, each with
// image; with --each one per CSV row, in the file's order (only the rows of
// -p's ports when -p is given), each with image and its row's values. A
// port may have several rows: they are the pagers that come to its cable
// one after another.
Outcome<std::vector<Transfer>> Fleet(const Args& a, const ConfigImage& image);

// "COM1 row 3 (id1.number 1000003)", or "COM1 (id1.number 1000003)" for a
// transfer without a row: how messages and the progress name a pager.
std::string PagerName(const Transfer& t);

// The ID1 number of image as its seven digits.
std::string Id1Of(const ConfigImage& image);

} // namespace pager::ctl
