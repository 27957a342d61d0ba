// The render tool's picture of a command line, for tests that compare pictures.
#pragma once

#include "tests/tools/RunTool.h"

#include <QImage>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// Renders Args into Dir's file Name and reads it back; a run that fails fails the test.
inline QImage Shot(const QTemporaryDir& Dir, const QString& Name, QStringList Args) {
    const QString File = Dir.filePath(Name);
    const TRun R = Render(Args << "-o" << File);
    EXPECT_EQ(R.ExitCode, 0) << R.Err.constData();
    return QImage(File);
}
