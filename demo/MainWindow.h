// The demonstration as a desktop program: the form under a menu bar, printing, and the state
// it remembers between runs.
#pragma once

#include "DemoSettings.h"
#include "Unit1.h"

#include <QActionGroup>
#include <QMainWindow>
#include <QPalette>
#include <QStringList>

#include <functional>
#include <memory>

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
    // palette, value labels and hover tips.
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

    TForm1 FForm;
    QPalette FDesktopPalette; // the application's as the window was made
    QString FPaletteName = QStringLiteral("desktop");
    bool FValueLabels = false;
    bool FHoverTips = true;
    QStringList FRecentFiles;
    QMenu* FRecentMenu = nullptr; // owned by the menu bar
    QAction* FCopyAction = nullptr;
    std::unique_ptr<QActionGroup> FPaletteGroup, FLabelsGroup; // of actions the menus own
    QAction* FHoverAction = nullptr;
    std::unique_ptr<QMessageBox> FHelpBox;
};
