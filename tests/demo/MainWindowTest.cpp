// The demonstration's main window: its menus and keys, recent files, printing, remembered state
// and reading order.
#include "FormFixture.h"

#include "demo/MainWindow.h"
#include "qt/BuiltInPalette.h"
#include "tests/support/FaultyFolder.h"
#include <karvo/system/SystemFile.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <karvo/KarvoProperties.h>

#include <array>
#include <fstream>
#include <map>
#include <set>
#include <string_view>

using namespace karvo;

namespace {

// The path is built from the source folder at compile time, so the tests find the example whatever
// folder they are run from.
const QString Example = QStringLiteral(KARVO_SOURCE_DIR "/examples/systems/oxide-1200C.json");

// Here the form belongs to a whole main window, and the tests reach it through Form. Each test
// gets its own window and its own temporary folder, so recent files and printed output do not
// carry over.
class MainWindowTest : public testing::Test {
protected:
    void SetUp() override {
        Window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&Window));
        ProcessEvents();
    }
    // The palette is set on the application, not just on this window, so a dark palette left by
    // one test would still be in force in the next.
    void TearDown() override { Window.SetPaletteName("desktop"); }

    // Gives an empty text when the form has no message box, so tests can compare messages without
    // a null check.
    QString Message() const { return Form.MessageBox() ? Form.MessageBox()->text() : QString(); }
    // QFile::copy does not overwrite, so a test should use each name once.
    QString Copy(const QString& Name) {
        const QString File = Dir.filePath(Name);
        QFile::copy(Example, File);
        return File;
    }
    // Takes the place of the printer dialog: the callback points the printer at a PDF file and
    // returns true, as if the user had accepted. The result is the file name on success and an
    // empty string on failure, with the reason left in Message.
    QString Print(const QString& PdfFile) {
        Window.AskPrinter = [&](QPrinter& Printer) {
            Printer.setOutputFormat(QPrinter::PdfFormat);
            Printer.setOutputFileName(PdfFile);
            return true;
        };
        return Window.Print() ? PdfFile : QString();
    }

    // Window must stay declared before Form, which is a reference taken from it while the members
    // are initialised in order.
    TMainWindow Window;
    TForm1& Form = Window.Form();
    QTemporaryDir Dir;
};

TEST_F(MainWindowTest, TheMenusCarryTheStandardKeysAndTheFormKeepsItsSize) {
    // The keys are given as standard names, not as fixed letters, because their actual sequences
    // differ between platforms.
    const std::pair<const char*, QKeySequence::StandardKey> Keys[] = {
        {"Open System", QKeySequence::Open},
        {"Save Charts As", QKeySequence::Save},
        {"Print", QKeySequence::Print},
        {"Quit", QKeySequence::Quit},
        {"Copy Chart", QKeySequence::Copy},
        {"Keyboard and Screen Readers", QKeySequence::HelpContents},
    };
    for (const auto& [Name, Key] : Keys) {
        SCOPED_TRACE(Name);
        QAction* Item = Window.Action(Name);
        ASSERT_NE(Item, nullptr);
        EXPECT_EQ(Item->shortcut(), QKeySequence(Key));
    }
    for (const char* Name : {"Print Preview", "Hover Tips", "None", "Auto", "Desktop", "Light",
                             "Dark", "About karvo-demo", "Clear Recent Files"})
        EXPECT_NE(Window.Action(Name), nullptr) << Name;
    EXPECT_EQ(Form.size(), QSize(772, 572));
    // The menu bar is added on top of the form's height instead of being taken from it, so the
    // form's stored layout still holds.
    EXPECT_EQ(Window.height(), 572 + Window.menuBar()->height());
    // QRect::bottom is the last row inside the rectangle, top + height - 1, so the form starts one
    // row further down, with no gap or overlap.
    EXPECT_EQ(Form.geometry().top(), Window.menuBar()->geometry().bottom() + 1);
    EXPECT_TRUE(Window.AboutText().contains("GNU LGPL version 3"));
    EXPECT_TRUE(Window.AboutText().contains(KARVO_VERSION_TEXT));
}

// A screen reader reads the window as it is laid out: the left panel, the upper chart, the
// lower one.
TEST_F(MainWindowTest, TheUpperChartIsReadBeforeTheLower) {
    std::vector<QWidget*> Order;
    // Visits a node before its children, so Order fills in the sequence in which a reader meets
    // the widgets. It is a std::function because the lambda has to call itself by name.
    const std::function<void(QAccessibleInterface*)> Walk = [&](QAccessibleInterface* Node) {
        if (!Node) return;
        if (Node->object() == Form.Panel1 || Node->object() == Form.Karvo1Host ||
            Node->object() == Form.Karvo2Host)
            Order.push_back(static_cast<QWidget*>(Node->object()));
        for (int I = 0; I < Node->childCount(); ++I)
            Walk(Node->child(I));
    };
    Walk(QAccessible::queryAccessibleInterface(&Window));
    EXPECT_EQ(Order, (std::vector<QWidget*>{Form.Panel1, Form.Karvo1Host, Form.Karvo2Host}));
    // Tab from the panel's last control: the upper chart, the lower, then round to the panel.
    Window.activateWindow();
    // Without an active window focusWidget can be null, and the key clicks below would have no
    // target.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Window));
    Form.SpinEdit2->setFocus();
    std::vector<QWidget*> Tabbed;
    for (int I = 0; I < 3; ++I) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        Tabbed.push_back(QApplication::focusWidget());
    }
    EXPECT_EQ(Tabbed,
              (std::vector<QWidget*>{Form.Karvo1Host, Form.Karvo2Host, Form.RadioGroup1Mole}));
}

TEST_F(MainWindowTest, RecentFilesListTheNewestFirstAndDropOneThatVanished) {
    std::vector<QString> Files;
    for (int I = 0; I < 10; ++I)
        Files.push_back(Copy(QString("system%1.json").arg(I)));
    for (const QString& File : Files)
        ASSERT_TRUE(Form.OpenSystemFile(File));
    ASSERT_TRUE(Form.OpenSystemFile(Dir.filePath("./system5.json"))); // the same file again
    // Ten files were opened and the list keeps eight, 9 down to 2, so 0 and 1 have dropped out.
    // Opening 5 again moves it to the front and does not list it twice, although its path was
    // spelled with a dot.
    const QStringList Expected{Files[5], Files[9], Files[8], Files[7],
                               Files[6], Files[4], Files[3], Files[2]};
    EXPECT_EQ(Window.RecentFiles(), Expected);
    // A recent file's menu item is found by its position in the list followed by its full path.
    EXPECT_EQ(Window.Action("1 " + Files[5]) != nullptr, true);

    // A bad file is not added; a vanished one is reported by name and dropped, and the window
    // keeps what it showed.
    const QString Bad = Dir.filePath("bad.json");
    // The temporary stream closes at the end of the statement, so the unfinished JSON is on disk
    // before the form reads it.
    std::ofstream(Bad.toStdString()) << "{";
    EXPECT_FALSE(Form.OpenSystemFile(Bad));
    EXPECT_EQ(Window.RecentFiles(), Expected);
    QFile::remove(Files[9]);
    Window.OpenRecent(Files[9]);
    EXPECT_TRUE(Message().startsWith("Cannot open " + Files[9] + ": the file is no longer there"))
        << Message().toStdString();
    // One of the eight entries is gone and no older file comes back to fill the place.
    EXPECT_EQ(Window.RecentFiles().size(), 7);
    EXPECT_FALSE(Window.RecentFiles().contains(Files[9]));
    // Neither failed open changed the title: it still names system5.json, the last file that
    // loaded.
    EXPECT_EQ(Window.windowTitle(), "system5.json \u2014 " + QString(ApplicationTitle));
    EXPECT_EQ(Window.Action("1 " + Files[9]), nullptr);

    Window.OpenRecent(Files[3]);
    EXPECT_EQ(Window.windowTitle(), "system3.json \u2014 " + QString(ApplicationTitle));
    EXPECT_EQ(Window.RecentFiles().front(), Files[3]);
    Window.Action("Clear Recent Files")->trigger();
    EXPECT_TRUE(Window.RecentFiles().isEmpty());
    // The item switches itself off once there is nothing left to clear.
    EXPECT_FALSE(Window.Action("Clear Recent Files")->isEnabled());
}

// What pdftotext reads of a PDF file; empty when it is not installed.
QString PdfText(const QString& File) {
    if (QStandardPaths::findExecutable("pdftotext").isEmpty()) return {};
    QProcess Process;
    // The dash makes pdftotext write to standard output, which is read once the process has ended.
    Process.start("pdftotext", {File, "-"});
    Process.waitForFinished();
    return QString::fromUtf8(Process.readAllStandardOutput());
}

TEST_F(MainWindowTest, PrintingToAPdfFileDrawsBothChartsOnOnePage) {
    const QString Pdf = Print(Dir.filePath("charts.pdf"));
    ASSERT_FALSE(Pdf.isEmpty()) << Message().toStdString();
    QFile File(Pdf);
    ASSERT_TRUE(File.open(QIODevice::ReadOnly));
    const QByteArray Bytes = File.readAll();
    EXPECT_TRUE(Bytes.startsWith("%PDF-"));
    // Counts page objects in the raw bytes. The line break is part of the pattern so that the page
    // tree, written as /Type /Pages, is not counted as a page.
    EXPECT_EQ(Bytes.count("/Type /Page\n") + Bytes.count("/Type /Page\r"), 1);
    const QString Text = PdfText(Pdf);
    // The checks on the raw file have run by now; only those that need the extracted text are
    // skipped.
    if (Text.isEmpty()) GTEST_SKIP() << "no pdftotext";
    // indexOf gives -1 for a missing text, so this position is checked first. The lower chart's
    // title must then come after it, which also shows the order of the charts on the page.
    const auto Upper = Text.indexOf("Phase Composition At T=1200C");
    EXPECT_GE(Upper, 0) << Text.toStdString();
    EXPECT_GT(Text.indexOf("Composition Of Liquid"), Upper);
    EXPECT_TRUE(Text.contains("Uranite (U,Zr,Ca,Fe,Mg)O2 ss")) << "real text, the legend's too";
}

// The help pages open from their menu items over the window, and Print Preview shows the
// charts on one page.
TEST_F(MainWindowTest, HelpAboutAndPrintPreviewOpenFromTheMenu) {
    const std::pair<const char*, const char*> HelpPages[] = {
        {"Keyboard and Screen Readers", "Shift+F10"},
        {"About karvo-demo", "GNU LGPL version 3"},
    };
    for (const auto& [Item, Says] : HelpPages) {
        SCOPED_TRACE(Item);
        Window.Action(Item)->trigger();
        ProcessEvents();
        // The box is modal to the window but does not block the caller, so trigger returns and the
        // test can look at it. It is read once more after the click, so closing may hide it but
        // must not delete it at once.
        const auto* Box = Window.findChild<QMessageBox*>();
        ASSERT_NE(Box, nullptr);
        EXPECT_TRUE(Box->isVisible());
        EXPECT_EQ(Box->windowModality(), Qt::WindowModal);
        EXPECT_TRUE(Box->text().contains(Says));
        // Clicks whichever button is found first, so the test does not depend on the button's
        // wording.
        Box->findChild<QAbstractButton*>()->click();
        ProcessEvents();
        EXPECT_FALSE(Box->isVisible());
    }

    // These start values fail the checks below, so a preview that did not open, or was not found
    // by the timer, cannot pass unnoticed.
    int PreviewPages = -1, PreviewColours = 0;
    // The preview runs its own loop: it is read and closed from inside it.
    QTimer::singleShot(0, &Window, [&] {
        auto* Preview = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
        if (!Preview) return;
        if (auto* Shown = Preview->findChild<QPrintPreviewWidget*>()) {
            PreviewPages = Shown->pageCount();
            // Grabs the preview as it is drawn on screen and counts its distinct colours, a
            // measure of content that needs no reference picture.
            const QImage Page = Shown->grab().toImage();
            std::set<QRgb> Seen;
            for (int Y = 0; Y < Page.height(); ++Y)
                for (int X = 0; X < Page.width(); ++X)
                    Seen.insert(Page.pixel(X, Y));
            PreviewColours = int(Seen.size());
        }
        // Ends the preview's loop. Without this, the trigger below would not return.
        Preview->reject();
    });
    Window.Action("Print Preview")->trigger();
    EXPECT_EQ(PreviewPages, 1);
    // A blank page shows some 16 colours, the charts' anti-aliased text hundreds.
    EXPECT_GT(PreviewColours, 64);
}

// A destination that cannot be written: one message with the file and the reason; the old
// files stay whole and nothing is left beside them.
TEST_F(MainWindowTest, APrintThatCannotBeWrittenSaysWhyAndLeavesTheOldFile) {
    for (const TFolderFault Fault :
         {TFolderFault::FullDisk, TFolderFault::ReadOnly, TFolderFault::Unreplaceable}) {
        SCOPED_TRACE(FolderFaultName(Fault));
        const TFaultyFolder Folder(Dir.path().toStdString(), Fault);
        // A fault that cannot be set up on this machine is reported and passed over with continue,
        // so the remaining faults are still tried.
        if (!Folder.Skipped().empty()) {
            std::printf("skipped: %s\n", Folder.Skipped().c_str());
            continue;
        }
        // The folder's files are recorded before the print and compared afterwards, which shows
        // both a damaged old file and a leftover new one.
        const auto Before = Folder.Files();
        // The png name makes no difference to the format, because Print sets PDF output
        // explicitly. What matters is that the target lies in the faulty folder.
        const QString Pdf = QString::fromStdString(Folder.File("old.png"));
        EXPECT_TRUE(Print(Pdf).isEmpty());
        EXPECT_EQ(Message(),
                  "Cannot print to " + Pdf + ": " + QString::fromStdString(Folder.Reason()));
        EXPECT_EQ(Folder.Files(), Before);
    }
    EXPECT_TRUE(Print(Dir.filePath("no/such/folder.pdf")).isEmpty());
    EXPECT_TRUE(
        Message().startsWith("Cannot print to " + Dir.filePath("no/such/folder.pdf") + ": "));
    // A cancelled dialog prints nothing and says nothing.
    Form.ShowMessage("before");
    // Print returns false for a cancelled dialog as well as for a failure, so the message tells
    // them apart. The text "before" must survive, which shows that Print neither replaced nor
    // cleared it.
    Window.AskPrinter = [](QPrinter&) { return false; };
    EXPECT_FALSE(Window.Print());
    EXPECT_EQ(Message(), "before");
}

TEST_F(MainWindowTest, TheStateComesBackAsItWasLeft) {
    // Three files: one alone would come back the same in either order.
    for (const char* Name : {"one.json", "two.json", "three.json"})
        ASSERT_TRUE(Form.OpenSystemFile(Copy(Name)));
    Window.SetPaletteName("dark");
    Window.SetHoverTips(false);
    Window.SetColorBlindSafe(true);
    Window.SetDecimalComma(true);
    Window.SetHatchPatterns(true);
    Window.resize(900, 700);
    const TDemoState Left = Window.State();
    EXPECT_EQ(Left.Palette, "dark");
    // The remembered folder is the one that holds the files opened above.
    EXPECT_EQ(Left.Folder, Dir.path());
    EXPECT_EQ(Left.RecentFiles, (QStringList{Dir.filePath("three.json"), Dir.filePath("two.json"),
                                             Dir.filePath("one.json")}));
    EXPECT_FALSE(Left.HoverTips);
    EXPECT_TRUE(Left.ColorBlindSafe);
    EXPECT_TRUE(Left.DecimalComma);
    EXPECT_TRUE(Left.HatchPatterns);
    EXPECT_EQ(QApplication::palette(), *BuiltInPalette("dark"));

    const QString Ini = Dir.filePath("settings.conf");
    {
        // The inner block ends the writer's life, and its destructor flushes the settings to the
        // file before the second QSettings reads them.
        QSettings Settings(Ini, QSettings::IniFormat);
        WriteDemoState(Settings, Left);
    }
    QSettings Settings(Ini, QSettings::IniFormat);
    const TDemoState Read = ReadDemoState(Settings);
    EXPECT_EQ(Read, Left);

    // A second window plays the part of the restarted program. It is not shown, so its size and
    // menu marks come from RestoreState alone.
    TMainWindow Again;
    Again.RestoreState(Read);
    EXPECT_EQ(Again.size(), QSize(900, 700));
    EXPECT_EQ(Again.State().Palette, "dark");
    EXPECT_TRUE(Again.Action("Dark")->isChecked());
    EXPECT_FALSE(Again.Action("Hover Tips")->isChecked());
    EXPECT_EQ(Again.RecentFiles(), Left.RecentFiles);
    for (const char* Switch : {"Colour-Blind-Safe Colours", "Decimal Comma", "Hatch Patterns"})
        EXPECT_TRUE(Again.Action(Switch)->isChecked()) << Switch;
    // A check mark in the menu does not prove that the setting reached the charts, so both are
    // asked directly.
    for (KarvoWidget* Chart : {Again.Form().Karvo1Host, Again.Form().Karvo2Host}) {
        EXPECT_EQ(Chart->chart().BarColors(), bcColorBlindSafe);
        EXPECT_TRUE(Chart->chart().DecimalComma());
    }
}

// The name of the choice property Name of Chart holds now; empty where the chart has none.
std::string ChoiceOf(const TKarvo& Chart, std::string_view Name) {
    std::string Value;
    // The callback is generic because P has a different type for each kind of property. A name
    // that matches no choice property leaves Value empty.
    ForEachPublished([&](const auto& P, std::size_t) {
        // The test has to be made at compile time: the body uses the value as an index into its
        // choice names, which makes sense for choice properties only.
        if constexpr (std::remove_cvref_t<decltype(P)>::Kind == pkChoice) {
            const auto V = (Chart.*P.Reader)();
            if (P.Name == Name) Value = ChoiceNames(V)[std::size_t(V)];
        }
    });
    return Value;
}

// Each View switch writes its property on both charts, and back when switched off. The hatch
// patterns are offered only where the charts have the property.
TEST_F(MainWindowTest, TheViewSwitchesSetTheirPropertiesOnBothCharts) {
    const std::array<KarvoWidget*, 2> Charts{Form.Karvo1Host, Form.Karvo2Host};
    // DecimalComma is a plain boolean, which ChoiceOf does not cover, so it is read through its
    // own getter and turned into text. That lets one table hold the expected values of all three
    // switches.
    const auto Read = [&](const char* Property) {
        std::vector<std::string> Values;
        for (KarvoWidget* Chart : Charts)
            Values.push_back(std::string(Property) == "DecimalComma"
                                 ? (Chart->chart().DecimalComma() ? "True" : "False")
                                 : ChoiceOf(Chart->chart(), Property));
        return Values;
    };
    struct TCase {
        const char* Item;
        const char* Property;
        const char* Off;
        const char* On;
    };
    const std::vector<TCase> Cases = {
        {"Colour-Blind-Safe Colours", "BarColors", "bcRecords", "bcColorBlindSafe"},
        {"Decimal Comma", "DecimalComma", "False", "True"},
        {"Hatch Patterns", "BarPatterns", "bpNone", "bpHatches"},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Item);
        QAction* Item = Window.Action(C.Item);
        ASSERT_NE(Item, nullptr);
        EXPECT_TRUE(Item->isCheckable());
        EXPECT_FALSE(Item->isChecked());
        EXPECT_EQ(Read(C.Property), (std::vector<std::string>{C.Off, C.Off}));
        // Triggering a checkable action flips its mark as a click in the menu does. The second
        // trigger below must bring back the Off value on both charts.
        Item->trigger();
        EXPECT_TRUE(Item->isChecked());
        EXPECT_EQ(Read(C.Property), (std::vector<std::string>{C.On, C.On}));
        Item->trigger();
        EXPECT_EQ(Read(C.Property), (std::vector<std::string>{C.Off, C.Off}));
    }
}

// Alt and a letter chooses one item of an open menu: no two items of a menu share the letter.
TEST_F(MainWindowTest, NoTwoItemsOfAMenuShareTheirKeyLetter) {
    std::vector<QMenu*> Menus;
    for (QAction* Top : Window.menuBar()->actions())
        if (Top->menu()) Menus.push_back(Top->menu());
    // Menus grows while it is walked, as submenus are added at the end. An index stays valid when
    // the vector reallocates, where an iterator would not, and the submenus get checked in their
    // turn.
    for (std::size_t I = 0; I < Menus.size(); ++I) {
        QMenu& Menu = *Menus[I];
        SCOPED_TRACE(Menu.title().toStdString());
        // The map is new for each menu, so the same letter may be used again in another menu.
        std::map<QChar, QString> Letters;
        for (QAction* Item : Menu.actions()) {
            if (Item->menu()) Menus.push_back(Item->menu());
            const QString Text = Item->text();
            const auto At = Text.indexOf('&');
            // Separators have no key, and neither has a text without an ampersand or with its
            // first one at the very end.
            if (Item->isSeparator() || At < 0 || At + 1 >= Text.size()) continue;
            // Key letters ignore case, so "&Print" and "Co&py" would clash on p.
            const QChar Letter = Text[At + 1].toLower();
            EXPECT_FALSE(Letters.contains(Letter))
                << Text.toStdString() << " and " << Letters[Letter].toStdString();
            Letters[Letter] = Text;
        }
    }
}

// The View menu's choices reach both charts, and come back after a restart.
TEST_F(MainWindowTest, ValueLabelsAndHoverTipsFromTheViewMenuReachBothCharts) {
    // Takes the window as a parameter because the test looks at two of them, the original and the
    // restored one.
    const auto Charts = [](TMainWindow& W) {
        return std::array<KarvoWidget*, 2>{W.Form().Karvo1Host, W.Form().Karvo2Host};
    };
    for (KarvoWidget* Chart : Charts(Window)) {
        EXPECT_EQ(Chart->valueLabels(), KarvoWidget::NoValueLabels);
        EXPECT_TRUE(Chart->hoverTips()); // the demonstration's default
    }
    Window.Action("Auto")->trigger();
    // Hover tips start switched on, so this single trigger turns them off.
    Window.Action("Hover Tips")->trigger();
    for (KarvoWidget* Chart : Charts(Window)) {
        EXPECT_EQ(Chart->valueLabels(), KarvoWidget::LabelsAuto);
        EXPECT_FALSE(Chart->hoverTips());
    }
    EXPECT_TRUE(Window.State().ValueLabels);

    // The state is handed over directly, without a settings file; the file round trip has a test
    // of its own.
    TMainWindow Again;
    Again.RestoreState(Window.State());
    EXPECT_TRUE(Again.Action("Auto")->isChecked());
    for (KarvoWidget* Chart : Charts(Again)) {
        EXPECT_EQ(Chart->valueLabels(), KarvoWidget::LabelsAuto);
        EXPECT_FALSE(Chart->hoverTips());
    }
    Window.Action("None")->trigger();
    EXPECT_EQ(Window.Form().Karvo2Host->valueLabels(), KarvoWidget::NoValueLabels);
}

// A place remembered on a screen that is gone comes back on one that is there.
TEST_F(MainWindowTest, AWindowLeftOffTheScreensComesBackOnOne) {
    TMainWindow Away;
    // Places the window 2000 pixels past the bottom right corner of the primary screen, in both
    // directions. It is not shown there: only the geometry it saves is needed.
    Away.move(QGuiApplication::primaryScreen()->geometry().bottomRight() + QPoint(2000, 2000));
    TDemoState State;
    State.Geometry = Away.saveGeometry();
    TMainWindow Again;
    Again.RestoreState(State);
    Again.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Again));
    // Only the centre of the frame has to lie in the available area, so the test does not demand
    // one exact position.
    EXPECT_TRUE(QGuiApplication::primaryScreen()->availableGeometry().contains(
        Again.frameGeometry().center()))
        << Again.frameGeometry().x() << "," << Again.frameGeometry().y();
}

// A settings file that does not parse, or holds values of the wrong kind, gives the defaults.
TEST_F(MainWindowTest, NonsenseSettingsGiveTheDefaults) {
    const TDemoState Defaults;
    // Each case is the raw text of a settings file. The state read from it is compared with the
    // defaults as a whole, so a single bad value that got through could fail the case.
    const std::pair<const char*, const char*> Cases[] = {
        {"not an ini file", "\x01\x02[[[=\n\xff\xfe"},
        {"wrong values", "[General]\nPalette=purple\nValueLabels=42\nHoverTips=perhaps\n"
                         "RecentFiles=relative.json\nGeometry=3\nColorBlindSafe=1\n"
                         "DecimalComma=yes\nHatchPatterns=@Invalid()\n"},
        {"empty", ""},
    };
    for (const auto& [Name, Text] : Cases) {
        SCOPED_TRACE(Name);
        const QString Ini = Dir.filePath(QString(Name) + ".conf");
        // The stream is a temporary, closed at the end of this statement, so the text is complete
        // on disk before QSettings opens the file.
        std::ofstream(Ini.toStdString()) << Text;
        QSettings Settings(Ini, QSettings::IniFormat);
        EXPECT_EQ(ReadDemoState(Settings), Defaults);
        // The same window is restored in each pass and must keep its first size, the form's 572
        // rows plus the menu bar, so an unusable geometry may not resize it.
        Window.RestoreState(ReadDemoState(Settings));
        EXPECT_EQ(Window.size(), QSize(772, 572 + Window.menuBar()->height()));
    }
}

} // namespace
