// Heap allocations of the text path, counted by a replaced global operator new: a binary of
// its own, so that no other test runs with it.
#include "tests/support/AllocationCounter.h"
#include <karvo/platform/Bitmap.h>

#include <gtest/gtest.h>

using namespace karvo;

namespace {

// After a first use, text costs no allocation: faces, sizes and glyphs stay cached.
TEST(TextAllocationTest, SteadyStateTextAllocatesNothing) {
    TBitmap B;
    B.SetSize(100, 30);
    auto Paint = [&] {
        for (TFontStyles Style : {TFontStyles(0), TFontStyles(fsItalic)}) {
            B.Canvas().Font.Name = "Arial";
            B.Canvas().Font.Size = 7;
            B.Canvas().Font.Style = Style;
            B.Canvas().Font.Color = clBlack;
            B.Canvas().TextOut(2, 2, "Scale 0.25 H");
            B.Canvas().TextWidth("Al2O3");
        }
        TCanvas Fresh(B.Surface()); // a new canvas finds the cached faces too
        Fresh.TextOut(0, 0, "Enlarge Me..");
    };
    Paint();
    const long Before = AllocationCount();
    Paint();
    EXPECT_EQ(AllocationCount() - Before, 0);
}

} // namespace
