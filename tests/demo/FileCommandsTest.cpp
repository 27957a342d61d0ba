/*
 * Drives the file commands of the main window as a user does, with Ctrl+O, Ctrl+S, Ctrl+C and a
 * dropped file, and checks the charts, the clipboard and the files written. The file dialogs are
 * replaced by the callbacks AskOpenFileName and AskSaveFileName, which return an answer the test
 * has prepared. Failures are read from the form's message box, and the files the tests write go
 * into a temporary folder that each test has for itself.
 */
#include "FormFixture.h"

#include "demo/MainWindow.h"

#include "tests/support/BarState.h"
#include "tests/support/FaultyFolder.h"
#include <karvo/system/SystemFile.h>

#include <QAction>
#include <QClipboard>
#include <QDropEvent>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QMessageBox>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using namespace karvo;

namespace {

const QString Example = QStringLiteral(KARVO_SOURCE_DIR "/examples/systems/oxide-1200C.json");

// A file that cannot be opened gives an empty string, so a missing file shows up as a failed
// comparison.
std::string ReadText(const QString& File) {
    std::ifstream In(File.toStdString());
    std::stringstream Text;
    Text << In.rdbuf();
    return Text.str();
}

// Two small systems unlike the built-in one and unlike each other.
TSystem SmallSystem(const std::string& Title, int Phases, int Components) {
    TSystem S;
    S.Title = Title;
    // The first temperature goes into the upper chart's title, the second into SpinEdit2.
    S.Temperatures = {900, 850};
    for (int P = 0; P < Phases; ++P) {
        TPhase& Phase = S.Phases.emplace_back();
        Phase.Name = Title + " phase " + std::to_string(P + 1);
        Phase.Color = clRed;
        // The outer pair is first and second temperature, the inner one mole and mass. Phase 2
        // thus has 20 mole % and 5 mass % at 900 C, and 1.5 and 2.5 at 850 C.
        Phase.Share = {{{10.0f * float(P + 1), 5}, {1.5f, 2.5f}}};
        for (int K = 0; K < Components; ++K)
            Phase.Components.push_back(
                {"C" + std::to_string(K + 1), clTeal, {{{float(K), 1}, {2, 3}}}});
    }
    return S;
}

// The form under its menu bar, whose items carry the keys.
class FileCommandsTest : public testing::Test {
protected:
    void SetUp() override {
        Window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&Window));
        ProcessEvents();
    }

    // The stream is a temporary that closes at the end of its statement, so the text is on disk
    // before the path is returned.
    QString Write(const QString& Name, const std::string& Text) {
        const QString File = Dir.filePath(Name);
        std::ofstream(File.toStdString()) << Text;
        return File;
    }
    // Adds Ctrl to the key. The window must be active for its shortcuts to work, and the focus is
    // set before the key because the copy command chooses its chart by it. A failed ASSERT leaves
    // only this method; the calling test goes on.
    void PressKey(QWidget* Target, Qt::Key Key) {
        Window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Window));
        Target->setFocus();
        QTest::keyClick(Target, Key, Qt::ControlModifier);
    }
    // Empty while the form has no message box, so a test can compare the text without checking the
    // pointer first.
    QString Message() const { return Form->MessageBox() ? Form->MessageBox()->text() : ""; }

    // Window must be declared before Form, which is initialised from it and points to a form it
    // does not own.
    TMainWindow Window;
    TForm1* const Form = &Window.Form();
    QTemporaryDir Dir;
};

const QString ExampleTitle = QStringLiteral("oxide-1200C.json \u2014 ") + ApplicationTitle;

// A second form that opens no file serves as the reference. Both forms are taken through the same
// units and phases, so the comparison covers 2 units, 5 phases and 2 charts, 20 pairs in all.
TEST_F(FileCommandsTest, TheExampleFileShowsExactlyTheBuiltInCharts) {
    TForm1 BuiltIn;
    ASSERT_TRUE(Form->OpenSystemFile(Example)) << Message().toStdString();
    EXPECT_EQ(BuiltIn.windowTitle(), ApplicationTitle);
    EXPECT_EQ(Form->windowTitle(), ExampleTitle); // the file before the system's title
    EXPECT_EQ(Window.windowTitle(), ExampleTitle);
    EXPECT_EQ(Form->SpinEdit2->value(), BuiltIn.SpinEdit2->value());
    for (QRadioButton* Unit : {Form->RadioGroup1Mole, Form->RadioGroup1Mass}) {
        Unit->click();
        (Unit == Form->RadioGroup1Mole ? BuiltIn.RadioGroup1Mole : BuiltIn.RadioGroup1Mass)
            ->click();
        for (unsigned char Phase = 1; Phase <= 5; ++Phase) {
            SCOPED_TRACE(Unit->text().toStdString() + ", phase " + std::to_string(Phase));
            Form->Karvo1->SetCurrentBar(Phase);
            BuiltIn.Karvo1->SetCurrentBar(Phase);
            // Pointers to members name the same chart in both forms, so one loop body compares the
            // upper and the lower pair.
            for (auto Chart : {&TForm1::Karvo1, &TForm1::Karvo2}) {
                EXPECT_EQ(Shown(*(Form->*Chart)), Shown(*(BuiltIn.*Chart)));
                EXPECT_EQ((Form->*Chart)->Title(), (BuiltIn.*Chart)->Title());
            }
        }
    }
}

TEST_F(FileCommandsTest, ASecondFileReplacesTheFirstAndABadOneKeepsIt) {
    const QString First = Write("first.json", SystemFileText(SmallSystem("First", 3, 9)));
    const QString Second = Write("second.json", SystemFileText(SmallSystem("Second", 2, 2)));
    const QString Bad = Write("bad.json", "{\"version\": 1,");
    ASSERT_TRUE(Form->OpenSystemFile(First));
    // Phase 3 does not exist in the second file, which has two phases; opening that file must
    // bring the current bar back to 1.
    Form->Karvo1->SetCurrentBar(3);
    // Counts the form's direct children, to show whether opening files again and again leaves
    // objects behind.
    const auto Objects = [&] {
        return Form->findChildren<QObject*>(Qt::FindDirectChildrenOnly).size();
    };
    const auto Before = Objects();

    ASSERT_TRUE(Form->OpenSystemFile(Second));
    EXPECT_EQ(Form->windowTitle(), "second.json \u2014 Second");
    EXPECT_EQ(Form->Karvo1->Title(), "Phase Composition At T=900C");
    EXPECT_EQ(Form->SpinEdit2->value(), 850);
    EXPECT_EQ(Form->Karvo1->Bars(), 2);
    EXPECT_EQ(Form->Karvo1->CurrentBar(), 1);
    EXPECT_EQ(Form->Karvo1->BarList()[1].Name.str(), "Second phase 2");
    EXPECT_EQ(Form->Karvo2->Title(), "Composition Of Second phase 1");
    // In mole fractions component K has K - 1 as its first value and 2 as its second: C1 gives 0
    // and 2, C2 gives 1 and 2.
    EXPECT_EQ(Shown(*Form->Karvo2),
              (std::vector<TBarState>{{"C1", clTeal, 0, 2}, {"C2", clTeal, 1, 2}}));
    EXPECT_EQ(Form->System(), SmallSystem("Second", 2, 2));
    EXPECT_EQ(Form->MessageBox(), nullptr);

    // A bad file: one message, what was shown stays; again, and still one box.
    const auto Upper = Shown(*Form->Karvo1);
    const auto Lower = Shown(*Form->Karvo2);
    // The second round shows that the same box is used again instead of another one being added.
    for (int I = 0; I < 2; ++I) {
        EXPECT_FALSE(Form->OpenSystemFile(Bad));
        EXPECT_TRUE(Message().startsWith(Bad + ":1:15: syntax error")) << Message().toStdString();
        EXPECT_TRUE(Form->MessageBox()->isVisible());
        EXPECT_EQ(Form->findChildren<QMessageBox*>().size(), 1);
    }
    EXPECT_EQ(Form->windowTitle(), "second.json \u2014 Second");
    EXPECT_EQ(Shown(*Form->Karvo1), Upper);
    EXPECT_EQ(Shown(*Form->Karvo2), Lower);
    Form->MessageBox()->close();

    // Back and forth: the form holds no more than it did.
    ASSERT_TRUE(Form->OpenSystemFile(First));
    ASSERT_TRUE(Form->OpenSystemFile(Second));
    ASSERT_TRUE(Form->OpenSystemFile(First));
    // Before was counted when the form had no message box yet. The box stays a child after it is
    // closed, which accounts for the one object more.
    EXPECT_EQ(Objects(), Before + 1); // the message box
    EXPECT_EQ(Form->Karvo2->Bars(), 9);
}

// Ctrl+C copies the focused chart, or the upper one when neither chart has the focus; the
// menu item says which. The picture is the chart as exported: no focus rectangle.
TEST_F(FileCommandsTest, CtrlCCopiesTheFocusedChartOrTheUpperOne) {
    QClipboard* Clipboard = QGuiApplication::clipboard();
    QAction* Copy = Window.Action("Copy Chart");
    ASSERT_NE(Copy, nullptr);
    // A known text goes in first, so a copy that does nothing leaves "before" there and fails the
    // check.
    Clipboard->setText("before");
    // Taken before the lower chart gets the focus, as the picture the later copy must match.
    const QImage UnfocusedLower = Form->ChartImage(*Form->Karvo2Host);
    PressKey(Form->CheckBox1, Qt::Key_C);
    EXPECT_EQ(Copy->text(), "&Copy Upper Chart");
    EXPECT_TRUE(Clipboard->text().startsWith("Bar\tName\tMole % at 1200 C\tMole % at 1000 C\n"
                                             "1\tLiquid\t"))
        << Clipboard->text().toStdString();

    PressKey(Form->Karvo2Host, Qt::Key_C);
    EXPECT_EQ(Copy->text(), "&Copy Lower Chart");
    // The data belongs to the clipboard and may go away when its contents change, so all that is
    // read from it comes before the next copy.
    const QMimeData* Data = Clipboard->mimeData();
    ASSERT_NE(Data, nullptr);
    EXPECT_EQ(Data->text().toStdString(), "Bar\tName\tMole % at 1200 C\tMole % at 1000 C\n"
                                          "1\tAlO1.5\t2.88\t15\n"
                                          "2\tBO1.5\t6.29\t0\n"
                                          "3\tCaO\t14.14\t0\n"
                                          "4\tFeO\t34.78\t0\n"
                                          "5\tMgO\t1.95\t0\n"
                                          "6\tNaO0.5\t5.96\t33.55\n"
                                          "7\tSiO2\t28.49\t13.68\n"
                                          "8\tUO2\t4.45\t0\n"
                                          "9\tZrO2\t1.06\t0\n");
    const QImage Picture = qvariant_cast<QImage>(Data->imageData());
    ASSERT_FALSE(Picture.isNull());
    EXPECT_EQ(Picture.size(), QSize(578, 279));
    // QImage compares the format too, so both pictures are brought to one format and only their
    // pixels decide.
    EXPECT_EQ(Picture.convertToFormat(QImage::Format_RGB32),
              UnfocusedLower.convertToFormat(QImage::Format_RGB32))
        << "the copy of the focused chart is the picture without focus";
    EXPECT_NE(Form->Karvo2Host->grabChart().convertToFormat(QImage::Format_RGB32),
              Picture.convertToFormat(QImage::Format_RGB32))
        << "the screen shows the focus, the copy does not";
    const QByteArray Svg = Data->data("image/svg+xml");
    EXPECT_TRUE(Svg.startsWith("<?xml")) << Svg.left(100).constData();
    EXPECT_TRUE(Svg.contains(">Composition Of Liquid</text>"));

    // The copied text follows the unit: the heading changes to Mass % and the second phase reads
    // 17.33 in place of 14.17.
    Form->RadioGroup1Mass->click();
    PressKey(Form->Karvo1Host, Qt::Key_C);
    EXPECT_EQ(Copy->text(), "&Copy Upper Chart");
    const QStringList Lines = Clipboard->text().split('\n');
    EXPECT_EQ(Lines[0], "Bar\tName\tMass % at 1200 C\tMass % at 1000 C");
    EXPECT_EQ(Lines[2], "2\t(Zr,U,Ca)O2 (tetr) ss\t17.33\t0");
    EXPECT_EQ(Lines.size(), 7); // heading, five phases, and the last line's end
}

TEST_F(FileCommandsTest, CtrlSWritesThePictureAndTheValuesIfAsked) {
    int Asked = 0;
    TForm1::TSaveAnswer Answer;
    // Answer is captured by reference, so each new value assigned to it is what the next Ctrl+S
    // receives.
    Form->AskSaveFileName = [&] {
        ++Asked;
        return Answer;
    };
    Answer = {Dir.filePath("charts"), true}; // the extension is added
    PressKey(Form, Qt::Key_S);
    EXPECT_EQ(Asked, 1);
    const QImage Png(Dir.filePath("charts.png"));
    ASSERT_FALSE(Png.isNull());
    // Both charts stand one above the other: 2 * 279 = 558 high, and as wide as a single chart.
    EXPECT_EQ(Png.size(), QSize(578, 558));
    EXPECT_EQ(Png.convertToFormat(QImage::Format_RGB32), Form->ChartsImage());
    const std::string Csv = ReadText(Dir.filePath("charts.csv"));
    EXPECT_EQ(Csv, Form->ValuesCsv());
    // The name of phase 2 contains commas and is therefore quoted. These bars have no range, so
    // the low and high columns stay empty and the line ends in two commas.
    EXPECT_TRUE(Csv.starts_with("Chart,Bar,Name,Mole % at 1200 C,Mole % at 1000 C,"
                                "Mole % at 1200 C low,Mole % at 1200 C high\n"
                                "Phase Composition At T=1200C,1,Liquid,53.73,7.6,,\n"
                                "Phase Composition At T=1200C,2,\"(Zr,U,Ca)O2 (tetr) ss\","
                                "14.17,0,,\n"))
        << Csv;
    EXPECT_TRUE(Csv.ends_with("Composition Of Liquid,9,ZrO2,1.06,0,,\n")) << Csv;
    // One heading, 5 phases and 9 components of Liquid give 15 line ends, the last line's
    // included.
    EXPECT_EQ(std::count(Csv.begin(), Csv.end(), '\n'), 1 + 5 + 9);

    // The picture alone; a cancelled dialog writes nothing; a folder that is not there says so.
    Answer = {Dir.filePath("alone.PNG"), false};
    PressKey(Form, Qt::Key_S);
    EXPECT_TRUE(QFile::exists(Dir.filePath("alone.PNG")));
    EXPECT_FALSE(QFile::exists(Dir.filePath("alone.csv")));
    // An answer without a file name stands for a cancelled dialog.
    Answer = {};
    PressKey(Form, Qt::Key_S);
    // The files are charts.png, charts.csv and alone.PNG; the cancelled save has added none.
    EXPECT_EQ(QDir(Dir.path()).entryList(QDir::Files).size(), 3);
    EXPECT_EQ(Form->MessageBox(), nullptr);
    // Called directly, without the dialog, to check the return value along with the message.
    EXPECT_FALSE(Form->SaveCharts(Dir.filePath("no/such/folder.png"), false));
    EXPECT_TRUE(Message().startsWith("Cannot write " + Dir.filePath("no/such/folder.png")))
        << Message().toStdString();
}

// On a full file system, in a read-only folder, over files that cannot be replaced: the save
// says which file and why, and every file there stays as it was, with no temporary beside it.
TEST_F(FileCommandsTest, AFailedSaveKeepsTheOldFilesAndSaysWhy) {
    for (const TFolderFault Fault :
         {TFolderFault::FullDisk, TFolderFault::ReadOnly, TFolderFault::Unreplaceable}) {
        SCOPED_TRACE(FolderFaultName(Fault));
        const TFaultyFolder Folder(Dir.path().toStdString(), Fault);
        // Where a fault cannot be set up, the folder gives the reason; it is printed and the loop
        // goes on with the next fault.
        if (!Folder.Skipped().empty()) {
            std::printf("skipped: %s\n", Folder.Skipped().c_str());
            continue;
        }
        // The listing is taken after the fault is in place and compared again after the save, so a
        // temporary left behind would show as a difference.
        const auto Before = Folder.Files();
        const QString Png = QString::fromStdString(Folder.File("old.png"));
        // The values are asked for as well, yet the message must name the picture.
        EXPECT_FALSE(Form->SaveCharts(Png, true));
        EXPECT_EQ(Message(),
                  "Cannot write " + Png + ": " + QString::fromStdString(Folder.Reason()));
        EXPECT_EQ(Folder.Files(), Before);
    }
}

// The third field of the answer is the extension of the format chosen in the dialog. It is added
// to a bare name, so "charts" with ".pdf" becomes charts.pdf, but it does not override an
// extension the name already has.
TEST_F(FileCommandsTest, CtrlSWritesBothChartsAsAPdfOrSvgFigure) {
    TForm1::TSaveAnswer Answer;
    Form->AskSaveFileName = [&] { return Answer; };
    Answer = {Dir.filePath("charts"), false, ".pdf"}; // the chosen format's extension is added
    PressKey(Form, Qt::Key_S);
    QFile Pdf(Dir.filePath("charts.pdf"));
    ASSERT_TRUE(Pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(Pdf.readAll().startsWith("%PDF-"));
    Answer = {Dir.filePath("charts.SVG"), true, ".png"}; // a name's own extension stays
    PressKey(Form, Qt::Key_S);
    const std::string Svg = ReadText(Dir.filePath("charts.SVG"));
    // Positions in the text show the order of drawing: the upper chart's title must come before
    // the lower one's.
    const auto Upper = Svg.find(">Phase Composition At T=1200C</text>");
    EXPECT_NE(Upper, std::string::npos);
    EXPECT_GT(Svg.find(">Composition Of Liquid</text>"), Upper); // the upper chart first
    EXPECT_EQ(ReadText(Dir.filePath("charts.csv")), Form->ValuesCsv());
    EXPECT_EQ(Form->MessageBox(), nullptr);
    // The web page: both charts' bars to read, and a table of each chart's values.
    Answer = {Dir.filePath("charts"), false, ".html"};
    PressKey(Form, Qt::Key_S);
    const QString Page = QString::fromStdString(ReadText(Dir.filePath("charts.html")));
    EXPECT_TRUE(Page.startsWith("<!DOCTYPE html>"));
    EXPECT_EQ(Page.count("<table>"), 2);
    // Each bar is one symbol in the page; with the built-in system and Liquid current that is 5 +
    // 9 = 14.
    EXPECT_EQ(Page.count("<g role=\"graphics-symbol\""),
              Form->Karvo1->ShownBars() + Form->Karvo2->ShownBars());
    EXPECT_EQ(Form->MessageBox(), nullptr);
}

TEST_F(FileCommandsTest, CtrlOAndADroppedFileOpenTheSystem) {
    const QString Other = Write("other.json", SystemFileText(SmallSystem("Other", 4, 1)));
    QString Chosen = Other;
    // Returns whatever Chosen holds when the key is pressed; an empty name means the dialog was
    // cancelled, and the open system stays.
    Form->AskOpenFileName = [&] { return Chosen; };
    PressKey(Form, Qt::Key_O);
    EXPECT_EQ(Form->windowTitle(), "other.json \u2014 Other");
    Chosen.clear(); // cancelled
    PressKey(Form->Karvo1Host, Qt::Key_O);
    EXPECT_EQ(Form->windowTitle(), "other.json \u2014 Other");

    // Sends the drag and then the drop, as a real one would arrive. If the form refuses the drag,
    // no drop follows and the result is false. Data lives on the stack until both events are
    // handled, since they only point to it.
    const auto Drop = [&](const QString& File) {
        QMimeData Data;
        Data.setUrls({QUrl::fromLocalFile(File)});
        QDragEnterEvent Enter(QPoint(400, 300), Qt::CopyAction, &Data, Qt::LeftButton,
                              Qt::NoModifier);
        QCoreApplication::sendEvent(Form, &Enter);
        if (!Enter.isAccepted()) return false;
        QDropEvent Dropped(QPointF(400, 300), Qt::CopyAction, &Data, Qt::LeftButton,
                           Qt::NoModifier);
        QCoreApplication::sendEvent(Form, &Dropped);
        return Dropped.isAccepted();
    };
    EXPECT_FALSE(Drop(Write("notes.txt", "{}")));
    EXPECT_EQ(Form->windowTitle(), "other.json \u2014 Other");
    EXPECT_TRUE(Drop(Example));
    EXPECT_EQ(Window.windowTitle(), ExampleTitle);
    // The example file holds the same system as the built-in tables, so after the drop the two
    // compare equal as a whole.
    EXPECT_EQ(Form->System(), BuiltInSystem());
}

} // namespace
