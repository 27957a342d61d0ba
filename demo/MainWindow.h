// The demonstration as a desktop program: the form under a menu bar, printing, and the state
// it remembers between runs.
#pragma once

#include "DataTable.h"
#include "DemoSettings.h"
#include "Unit1.h"

#include <QActionGroup>
#include <QMainWindow>
#include <QPalette>
#include <QStringList>

#include <functional>
#include <memory>
#include <string_view>

class QAction;
class QMenu;
class QPrinter;

class TMainWindow : public QMainWindow {
public:
    // The form at its stored size under the menu bar: the window is the menu bar's height
    // taller than the form. Reads no settings: RestoreState does.
    explicit TMainWindow(QWidget* Parent = nullptr);
    ~TMainWindow() override;

    TForm1& Form() { return FForm; }

    // Applies a remembered state: folder, recent files, geometry (onto a screen that is there),
    // palette, value labels, hover tips, bar colours, decimal comma and hatch patterns.
    void RestoreState(const TDemoState& State);
    // The state to remember now.
    TDemoState State() const;

    // File > Open Recent: a file no longer there is reported and dropped from the list.
    void OpenRecent(const QString& FileName);
    void ClearRecentFiles();
    const QStringList& RecentFiles() const { return FRecentFiles; }

    // Edit > Copy Chart: the focused chart, or the upper one when neither has the focus.
    karvo::KarvoWidget& ChartToCopy();
    void CopyChart();

    // File > Print: asks for a printer, then prints both charts on one page as they are
    // saved. Printing to a PDF file writes it whole or not at all. A printer or file that
    // fails is reported by name, with the reason; false then (and when the dialog is
    // cancelled).
    bool Print();
    bool PrintCharts(QPrinter& Printer);
    // File > Print Preview: the page as Print makes it.
    void PrintPreview();
    // What the print dialog answers: true to print on the printer it set up. Tests put their
    // own answer in.
    std::function<bool(QPrinter&)> AskPrinter;

    // View: "desktop", "light" or "dark" (anything else: desktop); value labels on the bars
    // (auto) or none; the value tip on hover.
    void SetPaletteName(const QString& Name);
    void SetValueLabels(bool Auto);
    void SetHoverTips(bool On);
    // View: on both charts, the colour-blind-safe bar colours (BarColors), values written with
    // a decimal comma (DecimalComma) and a hatch pattern on each bar (BarPatterns). Each is
    // set through the chart's published property of that name.
    void SetColorBlindSafe(bool On);
    void SetDecimalComma(bool On);
    void SetHatchPatterns(bool On);
    // View > Data Table: shows the dock with both charts' values and puts the keyboard in its
    // upper table; or hides it.
    void ShowDataTable(bool Show);
    TDataTable& DataTable() { return *FDataTable; }

    // Help: the keyboard and screen reader page, and the program's version and the licences of
    // what it is built on.
    void ShowKeyboardHelp();
    void ShowAbout();
    // The text of each.
    static QString KeyboardHelpText();
    static QString AboutText();

    // The menu's action of a name (its text without the & marks); null when there is none.
    QAction* Action(const QString& Text) const;

private:
    void BuildMenus();
    void BuildFileMenu();
    void BuildEditMenu();
    void BuildViewMenu();
    void BuildHelpMenu();
    void FillRecentMenu();
    void RememberFile(const QString& FileName);
    void UpdateCopyText();
    // Writes Property as Value on both charts; the data table follows.
    void SetOnBothCharts(std::string_view Property, std::string_view Value);
    void RefreshDataTable();

    TForm1 FForm;
    QPalette FDesktopPalette; // the application's as the window was made
    QString FPaletteName = QStringLiteral("desktop");
    bool FValueLabels = false;
    bool FHoverTips = true;
    bool FColorBlindSafe = false;
    bool FDecimalComma = false;
    bool FHatchPatterns = false;
    QStringList FRecentFiles;
    QMenu* FRecentMenu = nullptr; // owned by the menu bar
    QAction* FCopyAction = nullptr;
    std::unique_ptr<QActionGroup> FPaletteGroup, FLabelsGroup; // of actions the menus own
    QAction* FHoverAction = nullptr;
    QAction* FSafeColorsAction = nullptr;
    QAction* FCommaAction = nullptr;
    QAction* FPatternsAction = nullptr;
    QAction* FDataTableAction = nullptr;
    // After the form: it reads the charts the form owns.
    std::unique_ptr<TDataTable> FDataTable;
    std::unique_ptr<QMessageBox> FHelpBox;
};
