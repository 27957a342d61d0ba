// A batch's files through a crash: killed at any moment, every output is absent, old or whole;
// and the order of its calls, which decides what a power cut leaves: no file is renamed into
// place before a flush that began after its last byte was written.
#include "RunTool.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>

namespace {

QByteArray Read(const QString& Path) {
    QFile F(Path);
    return F.open(QIODevice::ReadOnly) ? F.readAll() : QByteArray();
}

void Write(const QString& Path, const QByteArray& Bytes) {
    QFile F(Path);
    ASSERT_TRUE(F.open(QIODevice::WriteOnly));
    F.write(Bytes);
}

// A batch of Count charts into Folder, each chart's picture told apart by Title.
QByteArray BatchLines(const QString& Folder, int Count, const QString& Title) {
    QByteArray Text;
    for (int I = 1; I <= Count; ++I)
        Text += QString("--size %1x%2 --set 'Title=%3 %4' --set Bars=%5 -o %6/chart-%4.png\n")
                    .arg(300 + I % 50)
                    .arg(200 + I % 30)
                    .arg(Title)
                    .arg(I)
                    .arg(2 + I % 12)
                    .arg(Folder)
                    .toUtf8();
    return Text;
}

TEST(BatchCrashTest, AKilledBatchLeavesEachFileAbsentOldOrWhole) {
    constexpr int Charts = 80;
    QTemporaryDir Dir;
    const QDir Out(Dir.filePath("out")), Old(Dir.filePath("old")), New(Dir.filePath("new"));
    for (const QDir& D : {Out, Old, New})
        ASSERT_TRUE(D.mkpath("."));
    Write(Dir.filePath("old.txt"), BatchLines(Old.path(), Charts, "Old"));
    Write(Dir.filePath("new.txt"), BatchLines(New.path(), Charts, "New"));
    Write(Dir.filePath("jobs.txt"), BatchLines(Out.path(), Charts, "New"));
    ASSERT_EQ(Render({"--batch", Dir.filePath("old.txt")}).ExitCode, 0);
    QElapsedTimer Whole;
    Whole.start();
    ASSERT_EQ(Render({"--batch", Dir.filePath("new.txt")}).ExitCode, 0);
    const qint64 BatchMs = std::max<qint64>(Whole.elapsed(), 20);

    // Bounded in rounds and in time; the seed is printed so that a failure can be replayed.
    const unsigned Seed = std::random_device{}();
    std::mt19937 Random(Seed);
    std::uniform_int_distribution<qint64> KillAfter(0, BatchMs * 6 / 5);
    QElapsedTimer Spent;
    Spent.start();
    int Rounds = 0, Mixed = 0;
    for (; Rounds < 40 && Spent.elapsed() < 30000; ++Rounds) {
        SCOPED_TRACE("seed " + std::to_string(Seed) + ", round " + std::to_string(Rounds));
        // The even charts have an old file, the odd ones none.
        for (const QString& Name : Out.entryList(QDir::Files | QDir::Hidden))
            ASSERT_TRUE(QFile::remove(Out.filePath(Name)));
        for (int I = 2; I <= Charts; I += 2) {
            const QString Name = QString("chart-%1.png").arg(I);
            ASSERT_TRUE(QFile::copy(Old.filePath(Name), Out.filePath(Name)));
        }
        QProcess P;
        P.start(QStringLiteral(KARVO_RENDER), {"--batch", Dir.filePath("jobs.txt"), "--jobs", "2"});
        ASSERT_TRUE(P.waitForStarted());
        QThread::msleep(static_cast<unsigned long>(KillAfter(Random)));
        P.kill();
        P.waitForFinished();
        int Renewed = 0;
        for (int I = 1; I <= Charts; ++I) {
            const QString Name = QString("chart-%1.png").arg(I);
            if (!QFile::exists(Out.filePath(Name))) {
                EXPECT_EQ(I % 2, 1) << Name.toStdString() << ": the old file is gone";
                continue;
            }
            const QByteArray Bytes = Read(Out.filePath(Name));
            if (Bytes == Read(New.filePath(Name)))
                ++Renewed;
            else if (I % 2 == 1 || Bytes != Read(Old.filePath(Name)))
                ADD_FAILURE() << Name.toStdString() << ": neither absent, old nor whole ("
                              << Bytes.size() << " bytes)";
        }
        Mixed += Renewed > 0 && Renewed < Charts;
    }
    // Kills that all fell before the first file or after the last would have tested nothing.
    EXPECT_GT(Mixed, 0) << Rounds << " rounds";
}

// One call of strace -f's log, put together where another thread's call came in between.
struct TCall {
    QString Name;
    QString Text; // the arguments and the result
    qsizetype Start = 0, End = 0;
};

QList<TCall> ReadCalls(const QString& Log) {
    QList<TCall> Calls;
    QMap<QString, TCall> Unfinished; // by thread
    const QStringList Lines = QString::fromUtf8(Read(Log)).split('\n');
    const QRegularExpression Line(R"(^(\d+)\s+(.*)$)");
    for (qsizetype I = 0; I < Lines.size(); ++I) {
        const auto M = Line.match(Lines[I]);
        const QString Pid = M.captured(1), Rest = M.captured(2);
        if (Rest.startsWith("<... ")) {
            TCall C = Unfinished.take(Pid);
            C.Text += Rest.section("resumed>", 1);
            C.End = I;
            Calls.push_back(C);
        } else if (Rest.contains('(')) {
            TCall C{Rest.section('(', 0, 0), Rest.section('(', 1), I, I};
            if (Rest.endsWith(" <unfinished ...>")) {
                C.Text.chop(int(std::strlen(" <unfinished ...>")));
                Unfinished[Pid] = C;
            } else
                Calls.push_back(C);
        }
    }
    std::stable_sort(Calls.begin(), Calls.end(),
                     [](const TCall& A, const TCall& B) { return A.End < B.End; });
    return Calls;
}

TEST(BatchCrashTest, NoFileIsRenamedBeforeAFlushThatFollowsItsLastWrite) {
    const QString Strace = QStandardPaths::findExecutable("strace");
    if (Strace.isEmpty()) GTEST_SKIP() << "strace is not installed";
    if (RunProgram(Strace, {"-o", "/dev/null", "true"}).ExitCode != 0)
        GTEST_SKIP() << "strace may not trace here (ptrace is not allowed)";
    constexpr int Charts = 40;
    QTemporaryDir Dir;
    const QString Log = Dir.filePath("calls");
    Write(Dir.filePath("jobs.txt"), BatchLines(Dir.path(), Charts, "Chart"));
    const TRun R =
        RunProgram(Strace, {"-f", "-qq", "-o", Log, "-e",
                            "trace=openat,write,fsync,fdatasync,syncfs,close,rename", KARVO_RENDER,
                            "--batch", Dir.filePath("jobs.txt"), "--jobs", "2"});
    ASSERT_EQ(R.ExitCode, 0) << R.Err.constData();

    const QRegularExpression Opened(R"re(^AT_FDCWD, "([^"]+)".* = (\d+)$)re");
    const QRegularExpression Renamed(R"re(^"([^"]+)", "([^"]+)"\)\s+= 0$)re");
    QMap<QString, QString> TempOf;      // by descriptor, while it is open
    QMap<QString, qsizetype> LastWrite; // by temporary: the end of its last write
    QList<TCall> Flushes;
    int Checked = 0;
    for (const TCall& C : ReadCalls(Log)) {
        const QString Fd = C.Text.section(',', 0, 0).section(')', 0, 0);
        if (C.Name == "openat") {
            if (const auto M = Opened.match(C.Text); M.hasMatch())
                TempOf[M.captured(2)] = M.captured(1);
        } else if (C.Name == "write" && TempOf.contains(Fd)) {
            LastWrite[TempOf[Fd]] = C.End;
        } else if (C.Name == "close") {
            TempOf.remove(Fd);
        } else if ((C.Name == "syncfs" || C.Name == "fsync" || C.Name == "fdatasync") &&
                   C.Text.endsWith("= 0")) {
            // A file's own flush counts for it alone; a file system's for every file on it.
            Flushes.push_back(C);
            Flushes.back().Text = C.Name == "syncfs" ? QString() : TempOf.value(Fd);
        } else if (C.Name == "rename") {
            const auto M = Renamed.match(C.Text);
            if (!M.hasMatch() || !M.captured(2).endsWith(".png")) continue;
            const QString Temp = M.captured(1);
            ASSERT_TRUE(LastWrite.contains(Temp)) << Temp.toStdString() << " was never written";
            const bool Flushed = std::any_of(Flushes.begin(), Flushes.end(), [&](const TCall& F) {
                return (F.Text.isEmpty() || F.Text == Temp) && F.Start > LastWrite[Temp] &&
                       F.End < C.Start;
            });
            EXPECT_TRUE(Flushed) << M.captured(2).toStdString() << " renamed before its flush";
            ++Checked;
        }
    }
    EXPECT_EQ(Checked, Charts);
}

} // namespace
