/*
 * Runs the render program on system files, which describe phases at two temperatures, and checks
 * the window, the CSV and the error messages that result. One test compares the example file with
 * the built-in system, another writes a TSystem out through SystemFileText and looks for its names
 * and temperatures in the JSON. The rest cover refused files, CSV quoting and an output path that
 * cannot be written.
 */
#include "RunTool.h"

#include <karvo/system/SystemFile.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>

using namespace karvo;

namespace {

const QString Example = QStringLiteral(KARVO_SOURCE_DIR "/examples/systems/oxide-1200C.json");

// A file that cannot be opened reads as empty, so two missing files would compare equal; callers
// also check the contents.
QByteArray ReadAll(const QString& File) {
    QFile F(File);
    return F.open(QIODevice::ReadOnly) ? F.readAll() : QByteArray();
}

TEST(SystemRenderTest, TheExampleRendersAsTheBuiltInWindow) {
    QTemporaryDir Dir;
    // Both runs share these options, so --system and the output paths are the only differences
    // between them.
    const QStringList Args = {"--demo", "--units", "mass", "--ticks", "2", "--info"};
    const TRun BuiltIn = Render(QStringList(Args) << "-o" << Dir.filePath("built-in.png") << "--csv"
                                                  << Dir.filePath("built-in.csv"));
    const TRun FromFile =
        Render(QStringList(Args) << "--system" << Example << "-o" << Dir.filePath("file.png")
                                 << "--csv" << Dir.filePath("file.csv"));
    ASSERT_EQ(BuiltIn.ExitCode, 0) << BuiltIn.Err.constData();
    ASSERT_EQ(FromFile.ExitCode, 0) << FromFile.Err.constData();
    EXPECT_EQ(FromFile.Json(), BuiltIn.Json());
    EXPECT_EQ(FromFile.Json()["Form1"].toObject()["Caption"].toString(),
              "Oxide System Phase Composition");
    EXPECT_EQ(QImage(Dir.filePath("file.png")), QImage(Dir.filePath("built-in.png")));
    const QByteArray Csv = ReadAll(Dir.filePath("file.csv"));
    EXPECT_EQ(Csv, ReadAll(Dir.filePath("built-in.csv")));
    // Mass fractions, phase 3 current after two ticks: five phases, then its three components.
    EXPECT_TRUE(Csv.startsWith("Chart,Bar,Name,Mass % at 1200 C,Mass % at 1000 C,"
                               "Mass % at 1200 C low,Mass % at 1200 C high\n"
                               "Phase Composition At T=1200C,1,Liquid,34.97,2.8,,\n"))
        << Csv.constData();
    EXPECT_TRUE(Csv.endsWith("Composition Of 0.25Na2ZrSiO5,3,ZrO2,50.24,50.24,,\n"))
        << Csv.constData();
    // One header, five phases and three components: nine lines, the last one ended by a newline
    // too.
    EXPECT_EQ(Csv.count('\n'), 1 + 5 + 3);
}

TEST(SystemRenderTest, AnotherSystemShowsInTheWindowAndItsTitle) {
    QTemporaryDir Dir;
    TSystem System;
    System.Title = "Fe-C at 900 C";
    // The first temperature appears in the chart's title, the second in SpinEdit2.
    System.Temperatures = {900, 727};
    // The phases share the same numbers because only names, counts and titles are checked.
    for (const char* Name : {"Austenite", "Ferrite", "Cementite"})
        System.Phases.push_back({Name, clRed, {{{30, 20}, {30, 20}}}, {{"Fe", clBlue, {}}}});
    const QString File = Dir.filePath("fe-c.json");
    // The unnamed stream is closed at the end of this statement, so the file is complete before
    // the program starts.
    std::ofstream(File.toStdString()) << SystemFileText(System);
    const TRun R = Render({"--demo", "--system", File, "--info"});
    ASSERT_EQ(R.ExitCode, 0) << R.Err.constData();
    const QJsonObject J = R.Json();
    EXPECT_EQ(J["Form1"].toObject()["Caption"].toString(), "Fe-C at 900 C");
    EXPECT_EQ(J["Karvo1"].toObject()["Title"].toString(), "Phase Composition At T=900C");
    EXPECT_EQ(J["Karvo1"].toObject()["Bars"].toInt(), 3);
    EXPECT_EQ(J["Karvo1"].toObject()["BarList"].toArray()[2].toObject()["Name"].toString(),
              "Cementite");
    // Without --ticks the first phase is current; two ticks made it the third in the test above.
    EXPECT_EQ(J["Karvo2"].toObject()["Title"].toString(), "Composition Of Austenite");
    EXPECT_EQ(J["SpinEdit2"].toObject()["Value"].toInt(), 727);
}

TEST(SystemRenderTest, ABadSystemFileIsBadInput) {
    QTemporaryDir Dir;
    const QString Bad = Dir.filePath("bad.json");
    // Valid JSON without temperatures, so the message must name the missing key.
    std::ofstream(Bad.toStdString()) << R"({"version": 1, "title": "x", "phases": []})";
    const QString Png = Dir.filePath("out.png");
    struct TCase {
        QStringList Args;
        QString Says;
    };
    const TCase Cases[] = {
        {{"--demo", "--system", Bad, "-o", Png}, Bad + ": temperatures: missing"},
        {{"--demo", "--system", Dir.filePath("none.json"), "-o", Png},
         Dir.filePath("none.json") + ": cannot open: No such file or directory"},
        {{"--system", Example, "-o", Png}, "--ticks, --units, --system and --palette need --demo"},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Args.join(' ').toStdString());
        const TRun R = Render(C.Args);
        EXPECT_EQ(R.ExitCode, 2);
        // The whole of Err is compared, so a second line of output would fail too.
        EXPECT_EQ(QString::fromUtf8(R.Err), "karvo-render: " + C.Says + "\n");
        EXPECT_TRUE(R.Out.isEmpty());
    }
    // All the cases name the same picture, so one check after the loop covers them.
    EXPECT_FALSE(QFile::exists(Png));
}

TEST(SystemRenderTest, CsvOfTheLoneChartAndAFileThatCannotBeWritten) {
    QTemporaryDir Dir;
    const QString Csv = Dir.filePath("values.csv");
    // Title and bar name hold a quote and a comma to exercise the quoting: such fields are
    // enclosed in quotes and inner quotes doubled. The 50 and 75 expected below are values that no
    // edit sets.
    const TRun R = Render({"--set", "Title=Two \"bars\"", "--set", "Bars=2", "--bar", "1.Name=a,b",
                           "--bar", "1.FirstSerie=0.1", "--bar", "2.FirstHigh=55.9", "--bar",
                           "2.FirstLow=51.2", "--csv", Csv});
    ASSERT_EQ(R.ExitCode, 0) << R.Err.constData();
    EXPECT_TRUE(R.Out.isEmpty());
    // A range's two columns are empty where a bar has none.
    EXPECT_EQ(ReadAll(Csv), "Chart,Bar,Name,FirstSerie,SecondSerie,FirstLow,FirstHigh\n"
                            "\"Two \"\"bars\"\"\",1,\"a,b\",0.1,75,,\n"
                            "\"Two \"\"bars\"\"\",2,Identifier for Bar2,50,75,51.2,55.9\n");

    const TRun Unwritable = Render({"--csv", Dir.filePath("no/such/folder.csv")});
    // Status 1, not 2: the arguments are fine, but the folder for the output does not exist.
    EXPECT_EQ(Unwritable.ExitCode, 1);
    EXPECT_TRUE(Unwritable.Err.startsWith("karvo-render: cannot write ")) << Unwritable.Err.data();
}

} // namespace
