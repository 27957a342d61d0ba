#include "RunTool.h"
#include "tools/RenderOptions.h"
#include "tools/ShellWords.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Splitting as a POSIX shell does, nothing expanded.
TEST(BatchTest, LinesSplitAsAShellSplitsThem) {
    const struct {
        const char* Line;
        std::vector<std::string> Words;
    } Cases[] = {
        {"  -o a.png   --size 10x10 ", {"-o", "a.png", "--size", "10x10"}},
        {R"(--bar '1.Name=Liquid phase' --set "Title=Two \"bars\"")",
         {"--bar", "1.Name=Liquid phase", "--set", R"(Title=Two "bars")"}},
        {R"(a\ b 'c\d' "e\f" "$HOME" '' x#y # a comment)",
         {"a b", R"(c\d)", R"(e\f)", "$HOME", "", "x#y"}},
        {R"(Title=it\'s "\$5 \\ \`")", {"Title=it's", R"($5 \ `)"}},
        {"# only a comment", {}},
        {"", {}},
    };
    for (const auto& C : Cases)
        EXPECT_EQ(SplitShellWords(C.Line), C.Words) << C.Line;
    for (const char* Bad : {"'open", "\"open", "trailing\\"})
        EXPECT_THROW(SplitShellWords(Bad), EUsageError) << Bad;
}

QByteArray Read(const QString& Path) {
    QFile F(Path);
    return F.open(QIODevice::ReadOnly) ? F.readAll() : QByteArray();
}

void Write(const QString& Path, const QByteArray& Text) {
    QFile F(Path);
    ASSERT_TRUE(F.open(QIODevice::WriteOnly));
    F.write(Text);
}

// Every good line gives the picture its command line gives alone; a bad line and an output that
// cannot be written fail alone, named by their line; the status is the worst of them.
TEST(BatchTest, EachLineIsAJobAndFailuresNameTheirLine) {
    QTemporaryDir Dir;
    const QString A = Dir.filePath("a.png"), B = Dir.filePath("b c.png");
    const QString Jobs = Dir.filePath("jobs.txt");
    Write(Jobs, ("# charts\n"
                 "-o " +
                 A +
                 " --size 300x200 --set Bars=3 --bar '1.Name=Liquid phase'\n"
                 "\n"
                 "--set Bars=5 --set 'Title=Two \"bars\"' -o '" +
                 B +
                 "'\n"
                 "--set Bars=x -o " +
                 Dir.filePath("bad.png") +
                 "\n"
                 "-o " +
                 Dir.filePath("no/such/dir.png") +
                 "\n"
                 "--demo -o " +
                 Dir.filePath("demo.png") +
                 "\n"
                 "-o " +
                 Dir.filePath("folder.png") + "\n")
                    .toUtf8());
    // A folder where the picture goes: it fails only at the rename, after the batch's flush.
    ASSERT_TRUE(QDir(Dir.path()).mkdir("folder.png"));
    const TRun R = Render({"--batch", Jobs, "--jobs", "3"});
    EXPECT_EQ(R.ExitCode, 2);
    EXPECT_TRUE(R.Out.isEmpty());
    const QString Err = QString::fromUtf8(R.Err);
    for (const char* Line :
         {":5: --set Bars", ":6: cannot write", ":7: a batch line", ":8: cannot write"})
        EXPECT_TRUE(Err.contains(Jobs + Line)) << Line << "\n" << Err.toStdString();
    EXPECT_EQ(Err.count('\n'), 4) << Err.toStdString();
    // Alone, such a line fails its batch too, and leaves no temporary behind.
    const QString Folder = Dir.filePath("folder.txt");
    Write(Folder, "-o " + Dir.filePath("folder.png").toUtf8() + "\n");
    const TRun F = Render({"--batch", Folder});
    EXPECT_EQ(F.ExitCode, 1);
    EXPECT_TRUE(F.Err.startsWith("karvo-render: " + Folder.toUtf8() + ":1: cannot write"))
        << F.Err.constData();
    EXPECT_TRUE(
        QDir(Dir.path()).entryList({".folder.png.*"}, QDir::Hidden | QDir::Files).isEmpty());

    const QString AloneA = Dir.filePath("alone-a.png"), AloneB = Dir.filePath("alone-b.png");
    ASSERT_EQ(Render({"-o", AloneA, "--size", "300x200", "--set", "Bars=3", "--bar",
                      "1.Name=Liquid phase"})
                  .ExitCode,
              0);
    ASSERT_EQ(Render({"--set", "Bars=5", "--set", "Title=Two \"bars\"", "-o", AloneB}).ExitCode, 0);
    EXPECT_EQ(Read(A), Read(AloneA));
    EXPECT_EQ(Read(B), Read(AloneB));
    EXPECT_FALSE(QFile::exists(Dir.filePath("bad.png")));
}

// Files that are no batch are refused whole; a line of megabytes fails alone, never held, and
// so does a NUL byte beyond the first look; good lines are a batch, the last ended or not.
TEST(BatchTest, FilesThatAreNoBatch) {
    QTemporaryDir Dir;
    const QString Binary = Dir.filePath("binary"), Empty = Dir.filePath("empty"),
                  Comments = Dir.filePath("comments"), Long = Dir.filePath("long");
    Write(Binary, QByteArray("-o x.png\n\0\x01\x02", 12));
    Write(Empty, "");
    Write(Comments, "# nothing\n\n   \n");
    Write(Long, "--set 'Title=" + QByteArray(3 << 20, 'x') + "' -o " +
                    Dir.filePath("long.png").toUtf8() + "\n-o " +
                    Dir.filePath("short.png").toUtf8() + "\n");
    // Only good lines, the last without its newline; a NUL byte beyond the first 4 KiB.
    const QString Good = Dir.filePath("good"), LateNul = Dir.filePath("late-nul");
    Write(Good,
          "-o " + Dir.filePath("g1.png").toUtf8() + "\n-o " + Dir.filePath("g2.png").toUtf8());
    QByteArray Padding;
    while (Padding.size() <= 4096)
        Padding += "# padding\n";
    Write(LateNul, Padding + "-o " + Dir.filePath("nul.png").toUtf8() + QByteArray("\0\n", 2));
    const struct {
        QStringList Args;
        std::string Says;
        int Status;
    } Cases[] = {
        {{"--batch", Binary}, "is not a text file", 2},
        {{"--batch", Empty}, "holds no chart", 2},
        {{"--batch", Comments}, "holds no chart", 2},
        {{"--batch", Dir.filePath("none")}, "cannot open", 2},
        {{"--batch", Empty, "--size", "10x10"}, "takes no other option", 2},
        {{"--jobs", "2", "-o", Dir.filePath("j.png")}, "--jobs needs --batch", 2},
        {{"--batch", Long}, ":1: longer than", 2},
        {{"--batch", Good}, "", 0},
        {{"--batch", LateNul}, ":" + std::to_string(Padding.count('\n') + 1) + ": not text", 2},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Args.join(' ').left(200).toStdString());
        const TRun R = Render(C.Args);
        EXPECT_EQ(R.ExitCode, C.Status);
        EXPECT_TRUE(R.Err.contains(C.Says.c_str())) << R.Err.left(300).constData();
    }
    EXPECT_TRUE(QFile::exists(Dir.filePath("short.png")));
    EXPECT_FALSE(QFile::exists(Dir.filePath("long.png")));
    EXPECT_TRUE(QFile::exists(Dir.filePath("g2.png")));
    EXPECT_FALSE(QFile::exists(Dir.filePath("nul.png")));
}

// Every line is rendered by exactly one shard, line I by shard (I - 1) mod N + 1; a failing
// line is reported by its own shard alone, with its line number and status.
TEST(BatchTest, ShardsPartitionTheLinesExactly) {
    QTemporaryDir Dir;
    const QString Jobs = Dir.filePath("jobs.txt");
    constexpr int Lines = 11, BadLine = 7;
    QByteArray Text;
    for (int I = 1; I <= Lines; ++I) {
        if (I == 4)
            Text += "# a comment\n";
        else if (I == 5)
            Text += "\n";
        else
            Text += (I == BadLine ? "--set Bars=x" : "--size 40x30") + QByteArray(" -o ") +
                    Dir.filePath(QString("line-%1.png").arg(I)).toUtf8() + "\n";
    }
    Write(Jobs, Text);
    const QStringList Made = {"*.png"};
    for (const int N : {1, 3, 20}) {
        std::vector<int> RenderedBy(Lines + 1, 0);
        for (int K = 1; K <= N; ++K) {
            SCOPED_TRACE(std::to_string(K) + "/" + std::to_string(N));
            const TRun R =
                Render({"--batch", Jobs, "--shard", QString("%1/%2").arg(K).arg(N), "--jobs", "2"});
            const bool HasBad = (BadLine - 1) % N + 1 == K;
            EXPECT_EQ(R.ExitCode, HasBad ? 2 : 0) << R.Err.constData();
            EXPECT_EQ(R.Err.contains(":7: --set Bars"), HasBad) << R.Err.constData();
            EXPECT_EQ(R.Err.count('\n'), HasBad ? 1 : 0) << R.Err.constData();
            for (const QString& Png : QDir(Dir.path()).entryList(Made)) {
                const int Line = Png.mid(5, Png.size() - 9).toInt();
                ASSERT_TRUE(Line >= 1 && Line <= Lines) << Png.toStdString();
                EXPECT_EQ(RenderedBy[Line], 0) << "line " << Line << " rendered twice";
                EXPECT_EQ((Line - 1) % N + 1, K) << "line " << Line;
                RenderedBy[Line] = K;
                QFile::remove(Dir.filePath(Png));
            }
        }
        for (int I = 1; I <= Lines; ++I)
            EXPECT_EQ(RenderedBy[I] != 0, I != 4 && I != 5 && I != BadLine)
                << "line " << I << " of " << N << " shards";
    }
}

TEST(BatchTest, BadShardsAreRefused) {
    QTemporaryDir Dir;
    const QString Jobs = Dir.filePath("jobs.txt"), Comments = Dir.filePath("comments");
    Write(Jobs, "-o " + Dir.filePath("a.png").toUtf8() + "\n");
    Write(Comments, "# nothing\n\n");
    const struct {
        QStringList Args;
        const char* Says;
    } Cases[] = {
        {{"--batch", Jobs, "--shard", "0/3"}, "--shard: expected K/N"},
        {{"--batch", Jobs, "--shard", "4/3"}, "--shard: expected K/N"},
        {{"--batch", Jobs, "--shard", "1/0"}, "--shard: expected K/N"},
        {{"--batch", Jobs, "--shard", "-1/3"}, "--shard: expected K/N"},
        {{"--batch", Jobs, "--shard", "3"}, "--shard: expected K/N"},
        {{"--batch", Jobs, "--shard", "1/x"}, "--shard: expected K/N"},
        {{"--batch", Jobs, "--shard", "1/"}, "--shard: expected K/N"},
        {{"--batch", Jobs, "--shard=1/2/3"}, "--shard: expected K/N"},
        {{"--shard", "1/2", "-o", Dir.filePath("s.png")}, "--shard needs --batch"},
        // A file without any chart is refused by every shard, not only by the empty ones.
        {{"--batch", Comments, "--shard", "2/2"}, "holds no chart"},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Args.join(' ').toStdString());
        const TRun R = Render(C.Args);
        EXPECT_EQ(R.ExitCode, 2);
        EXPECT_TRUE(R.Err.contains(C.Says)) << R.Err.constData();
    }
    EXPECT_FALSE(QFile::exists(Dir.filePath("a.png")));
}

} // namespace

namespace {

// Runs a batch with stderr on a pseudo-terminal; what the terminal received.
QByteArray RenderOnTerminal(const QStringList& Args) {
    const int Master = posix_openpt(O_RDWR | O_NOCTTY);
    if (Master < 0 || grantpt(Master) != 0 || unlockpt(Master) != 0) return "no terminal";
    const QString Slave = QString::fromLocal8Bit(ptsname(Master));
    // Held open here too, so that the terminal keeps what was written after the tool exits.
    const int Held = open(ptsname(Master), O_RDWR | O_NOCTTY);
    fcntl(Master, F_SETFL, O_NONBLOCK);
    QByteArray Seen;
    const auto Drain = [&] {
        char Buffer[4096];
        for (ssize_t N; (N = read(Master, Buffer, sizeof Buffer)) > 0;)
            Seen.append(Buffer, N);
    };
    QProcess P;
    P.setStandardErrorFile(Slave);
    P.start(QStringLiteral(KARVO_RENDER), Args);
    while (!P.waitForFinished(50))
        Drain();
    Drain();
    close(Held);
    close(Master);
    if (P.exitStatus() != QProcess::NormalExit) return "crashed";
    return Seen + "\nstatus " + QByteArray::number(P.exitCode());
}

} // namespace

// On a terminal the batch shows one line, written over and cleared at the end, and a failed
// line's message is not glued to it; on a pipe or with --quiet only the messages go out.
TEST(BatchTest, AProgressLineOnlyOnATerminal) {
    QTemporaryDir Dir;
    const QString Jobs = Dir.filePath("jobs.txt");
    QByteArray Text = "# six charts and a bad one\n";
    for (int I = 1; I <= 6; ++I)
        Text += "--size 60x40 -o " + Dir.filePath(QString("p%1.png").arg(I)).toUtf8() + "\n";
    Text += "--set Bars=x -o " + Dir.filePath("bad.png").toUtf8() + "\n";
    Write(Jobs, Text);
    const QByteArray Bad = "jobs.txt:8: --set Bars";

    const QByteArray Terminal = RenderOnTerminal({"--batch", Jobs, "--jobs", "2"});
    EXPECT_TRUE(Terminal.startsWith("\rkarvo-render: ")) << Terminal.toStdString();
    EXPECT_TRUE(Terminal.contains(" of 7 charts")) << Terminal.toStdString();
    EXPECT_TRUE(Terminal.contains("\r\x1b[Kkarvo-render: " + Jobs.toUtf8() + ":8: --set Bars"))
        << Terminal.toStdString();
    EXPECT_TRUE(Terminal.endsWith("\r\x1b[K\nstatus 2")) << Terminal.toStdString();

    const QByteArray Quiet = RenderOnTerminal({"--batch", Jobs, "--quiet"});
    EXPECT_FALSE(Quiet.contains("charts")) << Quiet.toStdString();
    EXPECT_FALSE(Quiet.contains('\x1b')) << Quiet.toStdString();
    EXPECT_TRUE(Quiet.contains(Bad)) << Quiet.toStdString();
    EXPECT_TRUE(Quiet.endsWith("\nstatus 2")) << Quiet.toStdString();

    const TRun Piped = Render({"--batch", Jobs});
    EXPECT_EQ(Piped.ExitCode, 2);
    EXPECT_TRUE(Piped.Err.contains(Bad)) << Piped.Err.constData();
    EXPECT_FALSE(Piped.Err.contains("charts")) << Piped.Err.constData();
    EXPECT_FALSE(Piped.Err.contains('\r') || Piped.Err.contains('\x1b')) << Piped.Err.constData();
    EXPECT_EQ(Piped.Err.count('\n'), 1) << Piped.Err.constData();
    for (int I = 1; I <= 6; ++I)
        EXPECT_TRUE(QFile::exists(Dir.filePath(QString("p%1.png").arg(I)))) << I;

    EXPECT_EQ(Render({"--quiet", "-o", Dir.filePath("q.png")}).ExitCode, 2);
}
