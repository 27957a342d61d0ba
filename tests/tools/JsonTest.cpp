/*
 * Checks the text JsonString and JsonFloat produce, including bytes that are not valid UTF-8 and
 * floats for which JSON has no number.
 */
#include "tools/Json.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

TEST(JsonTest, StringsAreEscapedAndFloatsReadBack) {
    EXPECT_EQ(JsonString("a\"b\\c"), "\"a\\\"b\\\\c\"");
    EXPECT_EQ(JsonString("\x01\n\x7f"), "\"\\u0001\\u000a\\u007f\"");
    EXPECT_EQ(JsonString("Zr\xc3\xb6"), "\"Zr\xc3\xb6\"");
    // The literal is split because \xffB would read as one hex escape. The final \xc3 opens a
    // two-byte sequence that never ends.
    EXPECT_EQ(JsonString("A\xff"
                         "B\xc3"),
              "\"A\\ufffdB\\ufffd\"");
    EXPECT_EQ(JsonFloat(53.73f), "53.73");
    EXPECT_EQ(JsonFloat(100.0f), "100");
    EXPECT_EQ(std::stof(JsonFloat(0.1f)), 0.1f);
    EXPECT_EQ(JsonFloat(std::numeric_limits<float>::infinity()), "\"Infinity\"");
    EXPECT_EQ(JsonFloat(-std::numeric_limits<float>::infinity()), "\"-Infinity\"");
    EXPECT_EQ(JsonFloat(std::nanf("")), "\"NaN\"");
}

} // namespace
