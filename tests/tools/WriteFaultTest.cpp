// Outputs that cannot be written: on a full file system, in a read-only folder and over files
// that cannot be replaced, every way the render tool writes fails with the file's name and the
// reason, and leaves every file that was there as it was, with no temporary beside it.
#include "RunTool.h"
#include "tests/support/FaultyFolder.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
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

// What a crash at any moment leaves depends on the order of the calls: each file's bytes are
// flushed to the disk and closed before it is renamed over the old one, for every format.
TEST(WriteFaultTest, EveryFileIsFlushedBeforeItIsRenamedIntoPlace) {
    const QString Strace = QStandardPaths::findExecutable("strace");
    if (Strace.isEmpty()) GTEST_SKIP() << "strace is not installed";
    if (RunProgram(Strace, {"-o", "/dev/null", "true"}).ExitCode != 0)
        GTEST_SKIP() << "strace may not trace here (ptrace is not allowed)";
    QTemporaryDir Dir;
    for (const char* Name : {"c.png", "c.pdf", "c.svg", "c.eps"}) {
        SCOPED_TRACE(Name);
        const QString Out = Dir.filePath(Name), Log = Dir.filePath("calls");
        const TRun R = RunProgram(Strace, {"-f", "-o", Log, "-e", "trace=openat,fsync,close,rename",
                                           KARVO_RENDER, "-o", Out, "--csv", Out + ".csv"});
        ASSERT_EQ(R.ExitCode, 0) << R.Err.constData();
        QFile F(Log);
        ASSERT_TRUE(F.open(QIODevice::ReadOnly));
        const QStringList Calls = QString::fromUtf8(F.readAll()).split('\n');
        for (const QString& Target : {Out, Out + ".csv"}) {
            SCOPED_TRACE(Target.toStdString());
            // The rename of a temporary onto the target; then, before it, that temporary's
            // descriptor: opened, flushed, closed.
            const QRegularExpression Rename("rename\\(\"([^\"]+)\", \"" +
                                            QRegularExpression::escape(Target) + "\"\\) = 0");
            qsizetype At = -1;
            QString Temp;
            for (qsizetype I = 0; I < Calls.size() && At < 0; ++I)
                if (const auto M = Rename.match(Calls[I]); M.hasMatch()) {
                    At = I;
                    Temp = M.captured(1);
                }
            ASSERT_GE(At, 0) << "no rename onto it";
            QString Fd;
            qsizetype Synced = -1, Closed = -1;
            for (qsizetype I = 0; I < At; ++I) {
                const QString& C = Calls[I];
                if (C.contains("openat(") && C.contains("\"" + Temp + "\""))
                    Fd = C.section("= ", -1).trimmed();
                else if (!Fd.isEmpty() && C.contains("fsync(" + Fd + ")") && C.contains("= 0"))
                    Synced = I;
                else if (!Fd.isEmpty() && C.contains("close(" + Fd + ")") && C.contains("= 0"))
                    Closed = I;
            }
            EXPECT_FALSE(Fd.isEmpty()) << "the temporary was not opened before the rename";
            EXPECT_GE(Synced, 0) << "not flushed before the rename";
            EXPECT_GT(Closed, Synced) << "not closed after its flush and before the rename";
        }
    }
}

} // namespace
