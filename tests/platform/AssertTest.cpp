// The preconditions the headers state are checked where the tests run: a broken one stops the
// program at once instead of drawing outside a surface.
#include <karvo/platform/Bitmap.h>

#include <gtest/gtest.h>

using namespace karvo;

namespace {

TEST(AssertTest, ABrokenPreconditionStopsTheProgram) {
#if KARVO_ASSERTIONS
    TBitmap B;
    B.SetSize(2, 2);
    EXPECT_DEATH(B.Surface().PixelAt(2, 0), "KARVO_ASSERT");
#else
    GTEST_SKIP() << "built without KARVO_ASSERTIONS";
#endif
}

} // namespace
