/*
 * Runs karvo-render with chart values that make the paint fail, and checks the exit code, the
 * message and that no picture appears. Each case goes through Render with the same output name in
 * one temporary directory.
 */
#include "RunTool.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(PaintFaultTest, AFailedPaintIsReportedOnceWithTheValuesThatCausedIt) {
    QTemporaryDir Dir;
    const QString File = Dir.filePath("chart.png");
    struct TCase {
        QStringList Args;
        const char* Err;
    };
    const TCase Cases[] = {
        {{"--set", "UpperLimit=0"},
         "karvo-render: the paint failed: Floating point division by zero (UpperLimit = 0)\n"},
        {{"--set", "Bars=0", "--set", "CurrentBar=3"},
         "karvo-render: the paint failed: Floating point division by zero (Bars = 0, "
         "CurrentBar = 3)\n"},
        {{"--bar", "2.FirstSerie=nan"},
         "karvo-render: the paint failed: Invalid floating point operation (bar 2.FirstSerie = "
         "nan)\n"},
        // An event's paint that succeeds does not clear the failure of the paint before it.
        {{"--set", "UpperLimit=0", "--release", "left:1,1"},
         "karvo-render: the paint failed: Floating point division by zero (UpperLimit = 0)\n"},
    };
    for (const TCase& C : Cases) {
        const TRun R = Render(QStringList(C.Args) << "-o" << File);
        SCOPED_TRACE(C.Args.join(' ').toStdString());
        EXPECT_EQ(R.ExitCode, 3);
        // Comparing the whole of stderr, not a part of it, is what shows that the failure is
        // reported once.
        EXPECT_EQ(R.Err, C.Err);
        // The cases share File, so a picture written by one would fail the later ones too.
        EXPECT_FALSE(QFile::exists(File)) << "a failed paint writes no picture";
    }
}

} // namespace
