#include <gtest/gtest.h>

#include "image/Layout.h"

using namespace pager;

// The table covers the image without gaps (checked when it compiles); these
// pin the places that the pager itself depends on.
TEST(Layout, PerFunctionAddresses)
{
    EXPECT_EQ(layout::Slot(1, 0), 0);
    EXPECT_EQ(layout::Slot(2, 0), 4);
    EXPECT_EQ(layout::Slot(6, 3), 23);
    EXPECT_EQ(layout::IDCode(6).offset, 15u);
    EXPECT_EQ(layout::ShowVibrateByte(3), 78u);
    EXPECT_EQ(layout::GroupByte(layout::AlertLeng, layout::Slot(2, 3)), 83u);
    EXPECT_EQ(layout::GroupShift(layout::Slot(2, 3)), 6);
    EXPECT_EQ(layout::GroupByte(layout::MsgType, layout::Slot(6, 0)), 117u);
    EXPECT_EQ(layout::AlertByte(layout::Slot(4, 1)), 101u);
    EXPECT_EQ(layout::SourceLabel(0).offset, 118u);
    EXPECT_EQ(layout::SourceLabel(23).end(), ConfigImage::Size);
}

TEST(Layout, ReservedRanges)
{
    EXPECT_EQ(layout::Reserved53.offset, 53u);
    EXPECT_EQ(layout::Reserved53.size, 2u);
    EXPECT_EQ(layout::Reserved55.offset, 55u);
    EXPECT_EQ(layout::Reserved56.offset, 56u);
    EXPECT_EQ(layout::Reserved61.offset, 61u);
    EXPECT_EQ(layout::Reserved61.end(), 75u);
}
