#include "RunTool.h"
#include "tools/RenderOptions.h"
#include "tools/ShellWords.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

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
                 Dir.filePath("demo.png") + "\n")
                    .toUtf8());
    const TRun R = Render({"--batch", Jobs, "--jobs", "3"});
    EXPECT_EQ(R.ExitCode, 2);
    EXPECT_TRUE(R.Out.isEmpty());
    const QString Err = QString::fromUtf8(R.Err);
    for (const char* Line : {":5: --set Bars", ":6: cannot write", ":7: a batch line"})
        EXPECT_TRUE(Err.contains(Jobs + Line)) << Line << "\n" << Err.toStdString();
    EXPECT_EQ(Err.count('\n'), 3) << Err.toStdString();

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

} // namespace
