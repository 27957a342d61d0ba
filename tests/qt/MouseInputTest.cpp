/*
 * Checks that Qt's modifiers and buttons combine into the chart's shift state, and that a button
 * with no counterpart yields no value.
 */
#include "qt/MouseInput.h"

#include <gtest/gtest.h>

using namespace karvo;

namespace {

TEST(MouseInputTest, ShiftStateCarriesModifiersAndButtons) {
    EXPECT_EQ(ControlShift(Qt::ShiftModifier | Qt::ControlModifier, Qt::LeftButton),
              ssShift | ssCtrl | ssLeft);
    EXPECT_EQ(ControlShift(Qt::AltModifier, Qt::RightButton | Qt::MiddleButton),
              ssAlt | ssRight | ssMiddle);
    EXPECT_FALSE(ControlButton(Qt::BackButton).has_value());
}

} // namespace
