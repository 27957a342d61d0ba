// The main window's menu bar: each command with Qt's standard key sequence for it, so the keys
// are those of every other program on the desktop and are shown beside the items.
#include "MainWindow.h"

#include "ApplicationErrors.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QMenuBar>

using namespace karvo;

namespace {

// An item running Body, with its key and a name for screen readers (its text without marks).
QAction* AddItem(QMenu& Menu, const QString& Text, QKeySequence Key, std::function<void()> Body) {
    QAction* Action = Menu.addAction(Text);
    // An empty sequence, as the shorter AddItem passes, leaves the item without a key.
    Action->setShortcut(Key);
    Action->setObjectName(QString(Text).remove('&').remove(QChar(0x2026)));
    // triggered comes from a user's choice or a call of trigger(), not from setChecked. The
    // setters can therefore check their own item without running Body again. For a checkable item
    // the state has already changed when Body runs, so isChecked() there gives the new choice.
    QObject::connect(Action, &QAction::triggered, Action, Handled(std::move(Body)));
    return Action;
}

QAction* AddItem(QMenu& Menu, const QString& Text, std::function<void()> Body) {
    return AddItem(Menu, Text, QKeySequence(), std::move(Body));
}

} // namespace

// The order of the calls is the order on the bar. FDataTable must exist already, as BuildViewMenu
// connects to its dock.
void TMainWindow::BuildMenus() {
    menuBar()->setAccessibleName(tr("Menu bar"));
    BuildFileMenu();
    BuildEditMenu();
    BuildViewMenu();
    BuildHelpMenu();
}

void TMainWindow::BuildFileMenu() {
    QMenu& File = *menuBar()->addMenu(tr("&File"));
    AddItem(File, tr("&Open System\u2026"), QKeySequence::Open, [this] { FForm.OpenWithDialog(); });
    FRecentMenu = File.addMenu(tr("Open &Recent"));
    // The list is still empty while the window is built, so this leaves a separator and a disabled
    // Clear item. RestoreState fills the menu again.
    FillRecentMenu();
    AddItem(File, tr("&Save Charts As\u2026"), QKeySequence::Save,
            [this] { FForm.SaveWithDialog(); });
    File.addSeparator();
    AddItem(File, tr("&Print\u2026"), QKeySequence::Print, [this] { Print(); });
    AddItem(File, tr("Print Pre&view\u2026"), [this] { PrintPreview(); });
    File.addSeparator();
    QAction* Quit = AddItem(File, tr("&Quit"), QKeySequence::Quit, [this] { close(); });
    Quit->setMenuRole(QAction::QuitRole);
}

// Rebuilds the whole submenu from FRecentFiles; whatever changes the list has to call this
// afterwards, or the menu shows old files.
void TMainWindow::FillRecentMenu() {
    if (!FRecentMenu) return;
    FRecentMenu->clear();
    // The first file gets "&1", the second "&2"; with at most MaxRecentFiles, 8, each number is
    // one digit and so one key. The path goes in last, so a percent sign in a file's name is not
    // taken for a place to fill.
    for (int I = 0; I < FRecentFiles.size(); ++I) {
        const QString File = FRecentFiles[I];
        // A number to choose it by key, then the file as the user would write it.
        QAction* Item = FRecentMenu->addAction(
            QStringLiteral("&%1 %2").arg(I + 1).arg(QDir::toNativeSeparators(File)));
        // File is captured by value: the item keeps the path it shows whatever happens to the
        // list.
        connect(Item, &QAction::triggered, this, Handled([this, File] { OpenRecent(File); }));
    }
    FRecentMenu->addSeparator();
    QAction* Clear =
        AddItem(*FRecentMenu, tr("&Clear Recent Files"), [this] { ClearRecentFiles(); });
    Clear->setEnabled(!FRecentFiles.isEmpty());
    FRecentMenu->setEnabled(true);
}

void TMainWindow::BuildEditMenu() {
    QMenu& Edit = *menuBar()->addMenu(tr("&Edit"));
    FCopyAction =
        AddItem(Edit, tr("&Copy Upper Chart"), QKeySequence::Copy, [this] { CopyChart(); });
    // The text changes with the focus, so the item gets a fixed name by which Action() finds it in
    // either state.
    FCopyAction->setObjectName("Copy Chart");
    UpdateCopyText();
}

void TMainWindow::BuildViewMenu() {
    QMenu& View = *menuBar()->addMenu(tr("&View"));
    QMenu& Labels = *View.addMenu(tr("Value &Labels"));
    // The group has no parent because the unique_ptr owns it. It is exclusive by default: checking
    // one item unchecks the others.
    FLabelsGroup = std::make_unique<QActionGroup>(nullptr);
    for (const auto& [Text, Auto] : {std::pair{tr("&None"), false}, std::pair{tr("&Auto"), true}}) {
        QAction* Item = AddItem(Labels, Text, [this, Auto] { SetValueLabels(Auto); });
        Item->setCheckable(true);
        // The data is what SetValueLabels compares with its argument to find the item to check.
        Item->setData(Auto);
        FLabelsGroup->addAction(Item);
    }
    FHoverAction =
        AddItem(View, tr("&Hover Tips"), [this] { SetHoverTips(FHoverAction->isChecked()); });
    FHoverAction->setCheckable(true);
    QMenu& Palette = *View.addMenu(tr("&Palette"));
    FPaletteGroup = std::make_unique<QActionGroup>(nullptr);
    for (const auto& [Text, Name] :
         {std::pair{tr("&Desktop"), "desktop"}, std::pair{tr("&Light"), "light"},
          std::pair{tr("D&ark"), "dark"}}) {
        QAction* Item = AddItem(Palette, Text, [this, N = QString(Name)] { SetPaletteName(N); });
        Item->setCheckable(true);
        Item->setData(QString(Name));
        // The constructor does not call SetPaletteName, so the item of the starting palette is
        // checked here.
        Item->setChecked(FPaletteName == Name);
        FPaletteGroup->addAction(Item);
    }
    View.addSeparator();
    FSafeColorsAction = AddItem(View, tr("&Colour-Blind-Safe Colours"),
                                [this] { SetColorBlindSafe(FSafeColorsAction->isChecked()); });
    FCommaAction =
        AddItem(View, tr("Decimal Co&mma"), [this] { SetDecimalComma(FCommaAction->isChecked()); });
    FPatternsAction = AddItem(View, tr("Hatch Pa&tterns"),
                              [this] { SetHatchPatterns(FPatternsAction->isChecked()); });
    for (QAction* Switch : {FSafeColorsAction, FCommaAction, FPatternsAction})
        Switch->setCheckable(true);
    View.addSeparator();
    FDataTableAction = AddItem(View, tr("&Data Table"), QKeySequence(Qt::CTRL | Qt::Key_T),
                               [this] { ShowDataTable(FDataTableAction->isChecked()); });
    // The link below goes from the dock to the item only. It uses setChecked, which does not
    // trigger the item, so ShowDataTable is not run again.
    FDataTableAction->setCheckable(true);
    // Closed by its own button, the dock unchecks the item.
    connect(FDataTable->toggleViewAction(), &QAction::toggled, FDataTableAction,
            &QAction::setChecked);
    // Checks the starting item and sets both charts; it needs the group filled above.
    SetValueLabels(FValueLabels);
}

void TMainWindow::BuildHelpMenu() {
    QMenu& Help = *menuBar()->addMenu(tr("&Help"));
    AddItem(Help, tr("&Keyboard and Screen Readers"), QKeySequence::HelpContents,
            [this] { ShowKeyboardHelp(); });
    QAction* About = AddItem(Help, tr("&About karvo-demo"), [this] { ShowAbout(); });
    // On macOS this role moves the item to the application menu, as QuitRole does for Quit.
    About->setMenuRole(QAction::AboutRole);
}

// Searches the submenus too and returns the first match. "Open System" matches by object name, and
// the text with its ellipsis matches as well; recent files have no object name and match by text
// only.
QAction* TMainWindow::Action(const QString& Text) const {
    for (QAction* A : menuBar()->findChildren<QAction*>())
        if (A->objectName() == Text || QString(A->text()).remove('&') == Text) return A;
    return nullptr;
}
