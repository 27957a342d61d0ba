// Outputs that cannot be written: on a full file system, in a read-only folder and over files
// that cannot be replaced, every way the render tool writes fails with the file's name and the
// reason, and leaves every file that was there as it was, with no temporary beside it.
#include "RunTool.h"
#include "tests/support/FaultyFolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace karvo;

namespace {

QString Q(const std::string& S) {
    return QString::fromStdString(S);
}

TEST(WriteFaultTest, AFailedWriteNamesTheFileAndKeepsWhatWasThere) {
    for (const TFolderFault Fault :
         {TFolderFault::FullDisk, TFolderFault::ReadOnly, TFolderFault::Unreplaceable}) {
        SCOPED_TRACE(FolderFaultName(Fault));
        QTemporaryDir Scratch;
        const TFaultyFolder Folder(Scratch.path().toStdString(), Fault);
        if (!Folder.Skipped().empty()) {
            std::printf("skipped: %s\n", Folder.Skipped().c_str());
            continue;
        }
        const QString Png = Q(Folder.File("old.png")), Csv = Q(Folder.File("old.csv"));
        const QString Jobs = Scratch.filePath("jobs.txt");
        {
            QFile F(Jobs);
            ASSERT_TRUE(F.open(QIODevice::WriteOnly));
            F.write(("-o " + Scratch.filePath("a.png") + "\n-o " + Png + "\n-o " +
                     Scratch.filePath("b.png") + " --csv " + Csv + "\n")
                        .toUtf8());
        }
        const struct {
            const char* What;
            QStringList Args;
            QStringList Says; // each on a line of its own
        } Cases[] = {
            {"picture", {"-o", Png}, {"karvo-render: cannot write " + Png}},
            {"values",
             {"-o", Scratch.filePath("fine.png"), "--csv", Csv},
             {"karvo-render: cannot write " + Csv}},
            {"batch",
             {"--batch", Jobs, "--jobs", "3"},
             {"karvo-render: " + Jobs + ":2: cannot write " + Png,
              "karvo-render: " + Jobs + ":3: cannot write " + Csv}},
            {"window", {"--demo", "-o", Png}, {"karvo-render: cannot write " + Png}},
        };
        const auto Before = Folder.Files();
        for (const auto& C : Cases) {
            SCOPED_TRACE(C.What);
            const TRun R = Render(C.Args);
            EXPECT_EQ(R.ExitCode, 1);
            const QStringList Lines = QString::fromUtf8(R.Err).split('\n', Qt::SkipEmptyParts);
            EXPECT_EQ(Lines.size(), C.Says.size()) << R.Err.constData();
            for (const QString& Line : C.Says)
                EXPECT_TRUE(Lines.contains(Line + ": " + Q(Folder.Reason())))
                    << Line.toStdString() << "\n"
                    << R.Err.constData();
            EXPECT_EQ(Folder.Files(), Before);
        }
        // The lines that could write did.
        EXPECT_TRUE(QFile::exists(Scratch.filePath("a.png")));
        EXPECT_TRUE(QFile::exists(Scratch.filePath("b.png")));
    }
}

// A paint that raises writes nothing, whatever was asked for; what was there stays.
TEST(WriteFaultTest, AFailedPaintWritesNoFile) {
    QTemporaryDir Dir;
    const QString Old = Dir.filePath("old.png"), New = Dir.filePath("new.png");
    const QString Csv = Dir.filePath("new.csv");
    {
        QFile F(Old);
        ASSERT_TRUE(F.open(QIODevice::WriteOnly));
        F.write("an older picture");
    }
    for (const QStringList& Args : {QStringList{"--set", "UpperLimit=0", "-o", Old},
                                    QStringList{"--set", "UpperLimit=0", "-o", New, "--csv", Csv},
                                    QStringList{"--bar", "2.FirstSerie=nan", "-o", "-"}}) {
        SCOPED_TRACE(Args.join(' ').toStdString());
        const TRun R = Render(Args);
        EXPECT_EQ(R.ExitCode, 3);
        EXPECT_TRUE(R.Err.startsWith("karvo-render: the paint failed: ")) << R.Err.constData();
        EXPECT_TRUE(R.Out.isEmpty());
        EXPECT_EQ(
            QDir(Dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
            QStringList{"old.png"});
        QFile F(Old);
        ASSERT_TRUE(F.open(QIODevice::ReadOnly));
        EXPECT_EQ(F.readAll(), "an older picture");
    }
}

} // namespace
