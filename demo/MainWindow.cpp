/*
 * Joins the form with its two charts, the menus, the data table and the remembered state in one
 * window. The constructor makes the table before the menus, which connect to it; RestoreState and
 * State then carry a TDemoState in and out. Each remembered View setting has one setter that
 * stores the value, checks the menu item and applies it to the charts or the application, so a
 * click and a restored state take the same path. Changes to the recent files end in
 * FillRecentMenu, which keeps the menu equal to the list.
 */
#include "MainWindow.h"

#include "ApplicationErrors.h"
#include "qt/BuiltInPalette.h"
#include <karvo/KarvoProperties.h>
#include <karvo/StoredProperties.h>

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QFileInfo>
#include <QMenuBar>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QTableView>
#include <QToolTip>

using namespace karvo;

// FDesktopPalette has to be taken before SetPaletteName first replaces the application's palette;
// taken later, "desktop" would bring back the light or dark one.
TMainWindow::TMainWindow(QWidget* Parent)
    : QMainWindow(Parent), FForm(this), FDesktopPalette(QApplication::palette()) {
    setCentralWidget(&FForm);
    setWindowTitle(FForm.windowTitle());
    connect(&FForm, &QWidget::windowTitleChanged, this, &QWidget::setWindowTitle);
    FForm.OnFileOpened = [this](const QString& FileName) { RememberFile(FileName); };
    FDataTable = std::make_unique<TDataTable>(*FForm.Karvo1, *FForm.Karvo2, this);
    addDockWidget(Qt::RightDockWidgetArea, FDataTable.get());
    FDataTable->hide();
    FForm.OnValuesChanged = [this] { RefreshDataTable(); };
    BuildMenus();
    // The first fill of the table; later ones come from OnValuesChanged and SetOnBothCharts.
    RefreshDataTable();
    // Read first, as it is seen first: the menu bar before the form.
    menuBar()->stackUnder(&FForm);
    // The form keeps its stored size and place; the menu bar is added above it.
    const QSize Form = FForm.size();
    // With a form of 600 by 400 and a menu bar 24 high the window becomes 600 by 424, which leaves
    // the form its full 400.
    resize(Form.width(), Form.height() + menuBar()->sizeHint().height());
    move(FForm.pos());
    // The copy item names the chart it would copy, and that depends on the focus, so each change
    // of focus renews its text.
    connect(qApp, &QApplication::focusChanged, this, [this] { UpdateCopyText(); });
    SetHoverTips(FHoverTips);
    AskPrinter = [this](QPrinter& Printer) {
        QPrintDialog Dialog(&Printer, this);
        return Dialog.exec() == QDialog::Accepted;
    };
}

// The form, a member, leaves its parent as it goes, before QMainWindow deletes its children.
TMainWindow::~TMainWindow() = default;

// Uses the setters instead of assigning their fields, so that menu checks, charts and data table
// agree with the state. They use the actions made by BuildMenus. The recent files are assigned
// directly and so need FillRecentMenu.
void TMainWindow::RestoreState(const TDemoState& State) {
    FForm.SetFolder(State.Folder);
    FRecentFiles = State.RecentFiles;
    FillRecentMenu();
    // Qt puts a window whose screen is gone (unplugged since) on one that is there; bytes it
    // cannot read leave the stored form's place.
    if (!State.Geometry.isEmpty()) restoreGeometry(State.Geometry);
    SetPaletteName(State.Palette);
    SetValueLabels(State.ValueLabels);
    SetHoverTips(State.HoverTips);
    SetColorBlindSafe(State.ColorBlindSafe);
    SetDecimalComma(State.DecimalComma);
    SetHatchPatterns(State.HatchPatterns);
}

// Folder and geometry are asked for at the moment of the call, the rest comes from the fields. A
// new field of TDemoState needs a line here and one in RestoreState; without the line here its
// default would be returned in place of the user's choice.
TDemoState TMainWindow::State() const {
    TDemoState S;
    S.Folder = FForm.Folder();
    S.RecentFiles = FRecentFiles;
    S.Geometry = saveGeometry();
    S.Palette = FPaletteName;
    S.ValueLabels = FValueLabels;
    S.HoverTips = FHoverTips;
    S.ColorBlindSafe = FColorBlindSafe;
    S.DecimalComma = FDecimalComma;
    S.HatchPatterns = FHatchPatterns;
    return S;
}

void TMainWindow::RememberFile(const QString& FileName) {
    FRecentFiles = WithRecentFile(FRecentFiles, FileName);
    FillRecentMenu();
}

// isFile is false for a folder as well as for a missing path. removeAll compares the exact text,
// which matches because the menu passes the list's own entry. A file that exists but cannot be
// read passes this check and is left to OpenSystemFile.
void TMainWindow::OpenRecent(const QString& FileName) {
    if (!QFileInfo(FileName).isFile()) {
        FRecentFiles.removeAll(FileName);
        FillRecentMenu();
        FForm.ShowMessage(tr("Cannot open %1: the file is no longer there; it is removed from "
                             "the recent files.")
                              .arg(FileName));
        return;
    }
    FForm.OpenSystemFile(FileName);
}

void TMainWindow::ClearRecentFiles() {
    FRecentFiles.clear();
    FillRecentMenu();
}

KarvoWidget& TMainWindow::ChartToCopy() {
    return FForm.Karvo2Host->hasFocus() ? *FForm.Karvo2Host : *FForm.Karvo1Host;
}

void TMainWindow::CopyChart() {
    FForm.CopyChart(ChartToCopy());
}

// Asks ChartToCopy, as CopyChart does, so the text and the copied chart cannot disagree. Focus
// anywhere else, such as in the data table, counts as the upper chart.
void TMainWindow::UpdateCopyText() {
    if (!FCopyAction) return;
    FCopyAction->setText(&ChartToCopy() == FForm.Karvo2Host ? tr("&Copy Lower Chart")
                                                            : tr("&Copy Upper Chart"));
}

void TMainWindow::SetPaletteName(const QString& Name) {
    const auto BuiltIn = BuiltInPalette(Name);
    // For a name without a built-in palette the field becomes "desktop", so State returns a name
    // that matches the palette in use.
    FPaletteName = BuiltIn ? Name : QStringLiteral("desktop");
    const QPalette& Palette = BuiltIn ? *BuiltIn : FDesktopPalette;
    // The charts' system colours follow the application's palette (FollowDesktopColors).
    QApplication::setPalette(Palette);
    // Tool tips have a palette of their own, which the application's palette does not replace.
    QToolTip::setPalette(Palette);
    for (QAction* A : FPaletteGroup->actions())
        A->setChecked(A->data().toString() == FPaletteName);
}

void TMainWindow::SetValueLabels(bool Auto) {
    FValueLabels = Auto;
    for (QAction* A : FLabelsGroup->actions())
        A->setChecked(A->data().toBool() == Auto);
    for (KarvoWidget* Chart : {FForm.Karvo1Host, FForm.Karvo2Host})
        Chart->setValueLabels(Auto ? KarvoWidget::LabelsAuto : KarvoWidget::NoValueLabels);
}

void TMainWindow::SetHoverTips(bool On) {
    FHoverTips = On;
    FHoverAction->setChecked(On);
    for (KarvoWidget* Chart : {FForm.Karvo1Host, FForm.Karvo2Host})
        Chart->setHoverTips(On);
}

// Properties and values are passed as text, so the compiler does not notice a misspelt one. The
// table is refreshed after the loop, when both charts have the new value; with DecimalComma, for
// example, 53.73 is then written 53,73 in both.
void TMainWindow::SetOnBothCharts(std::string_view Property, std::string_view Value) {
    for (KarvoWidget* Chart : {FForm.Karvo1Host, FForm.Karvo2Host})
        SetPublishedProperty(Chart->chart(), Property, Value);
    RefreshDataTable();
}

void TMainWindow::SetColorBlindSafe(bool On) {
    FColorBlindSafe = On;
    FSafeColorsAction->setChecked(On);
    SetOnBothCharts("BarColors", On ? "bcColorBlindSafe" : "bcRecords");
}

void TMainWindow::SetDecimalComma(bool On) {
    FDecimalComma = On;
    FCommaAction->setChecked(On);
    SetOnBothCharts("DecimalComma", On ? "True" : "False");
}

void TMainWindow::SetHatchPatterns(bool On) {
    FHatchPatterns = On;
    FPatternsAction->setChecked(On);
    SetOnBothCharts("BarPatterns", On ? "bpHatches" : "bpNone");
}

void TMainWindow::ShowDataTable(bool Show) {
    // Shown first, as a hidden view cannot take the keyboard focus at once. raise() brings the
    // dock forward when it shares its place with another as tabs.
    FDataTable->setVisible(Show);
    if (Show) {
        FDataTable->raise();
        FDataTable->UpperView().setFocus(Qt::ShortcutFocusReason);
    }
}

void TMainWindow::RefreshDataTable() {
    if (FDataTable) FDataTable->Refresh(FForm.SeriesLabels());
}

void TMainWindow::ShowKeyboardHelp() {
    // open() returns at once, so the box must outlive this method and is kept in a member.
    // ShowAbout uses the same member: opening either page deletes the box of the other.
    FHelpBox = std::make_unique<QMessageBox>(QMessageBox::NoIcon, tr("Keyboard and Screen Readers"),
                                             KeyboardHelpText(), QMessageBox::Close, this);
    FHelpBox->setTextFormat(Qt::RichText);
    FHelpBox->open();
}

void TMainWindow::ShowAbout() {
    FHelpBox = std::make_unique<QMessageBox>(QMessageBox::NoIcon, tr("About karvo-demo"),
                                             AboutText(), QMessageBox::Close, this);
    FHelpBox->setTextFormat(Qt::RichText);
    FHelpBox->setIconPixmap(windowIcon().pixmap(32, 32));
    FHelpBox->open();
}
