// The main window: the control panel on the left, the two linked charts on the right.
#pragma once

#include "Timer.h"
#include "ui_Unit1.h"
#include <karvo/Karvo.h>
#include <karvo/platform/Figure.h>
#include <karvo/system/ChartValues.h>
#include <karvo/system/CompositionTables.h>
#include <karvo/system/System.h>

#include <QImage>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>
#include <string_view>

class QMessageBox;

// The application's title, also the main window's caption: the built-in system's.
inline constexpr const auto& ApplicationTitle = karvo::SystemTitle;

class TForm1 : public QWidget, public Ui::Form1 {
public:
    // Loads the window from its description (Unit1.ui): the controls and the charts (Karvo2
    // before Karvo1) with their stored properties; then binds the events and runs FormCreate.
    explicit TForm1(QWidget* Parent = nullptr);
    ~TForm1() override;

    // The charts, owned by their host widgets Karvo1Host and Karvo2Host. Karvo1 shows the phases,
    // Karvo2 the current phase's composition.
    karvo::TKarvo* Karvo1 = nullptr;
    karvo::TKarvo* Karvo2 = nullptr;
    TTimer Timer1;

    void FormCreate(karvo::TObject* Sender);
    // Fills Karvo2 with the composition of phase Index (1 to the number of phases;
    // std::out_of_range otherwise).
    void MakeBar2(int Index);
    void Karvo1BarDown(karvo::TObject* Sender);
    void CheckBox1Click(karvo::TObject* Sender);
    void CheckBox2Click(karvo::TObject* Sender);
    void Timer1Timer(karvo::TObject* Sender);
    void CheckBox3Click(karvo::TObject* Sender);
    void FormResize(karvo::TObject* Sender);

    // The form's event handler of a name, as a description binds it; empty when unknown.
    karvo::TNotifyEvent Handler(std::string_view Name);

    // The system shown: the built-in one until another is opened.
    const karvo::TSystem& System() const { return FSystem; }
    // Shows System in both charts, the upper chart's title, the second temperature and the
    // window's title (the file's name before the system's title when it came from FileName);
    // the first phase becomes the current one.
    void ShowSystem(karvo::TSystem System, const QString& FileName = {});
    // Reads a system file (File > Open, a dropped file, the command line) and shows it. When
    // it cannot, says why in a message box and keeps what is shown; false then.
    bool OpenSystemFile(const QString& FileName);
    // After a system file was opened and shown, with its name.
    std::function<void(const QString&)> OnFileOpened;
    // After the charts' values or what of them is shown changed: the lower chart filled for a
    // phase (a new current phase, unit or system) or the second values' marks switched.
    std::function<void()> OnValuesChanged;
    // The file shown; empty for the built-in system.
    const QString& FileName() const { return FFileName; }
    // The folder of the last file opened or saved, where the file dialogs start.
    const QString& Folder() const { return FFolder; }
    void SetFolder(const QString& Folder) { FFolder = Folder; }

    // The headings of the value columns: the unit shown and each series' temperature.
    karvo::TSeriesLabels SeriesLabels() const;
    // The chart as exported, at the screen's resolution: without focus rectangle or value
    // tip. A null image when its paint fails.
    QImage ChartImage(karvo::KarvoWidget& Host);
    // The two charts as exported, the upper above the lower.
    QImage ChartsImage();
    // The shown values of both charts, the upper first.
    std::string ValuesCsv() const;
    // Edit > Copy Chart: its picture as exported, as an image and as SVG (image/svg+xml), and
    // its values as tab-separated text.
    void CopyChart(karvo::KarvoWidget& Host);
    // File > Save Charts As: the two charts, the upper above the lower, to FileName: as a PDF or
    // SVG figure when it ends in .pdf or .svg, as a web page with the values' tables (ChartPage)
    // when it ends in .html or .htm, else ChartsImage() as PNG; and, WithValues,
    // ValuesCsv() to the same name ending in .csv. When a file cannot be written, says why in a
    // message box; false then.
    bool SaveCharts(const QString& FileName, bool WithValues);

    // What the file dialogs answer (an empty name: cancelled). Tests put their own answers in.
    struct TSaveAnswer {
        QString FileName;
        bool WithValues = false;
        QString Extension = ".png"; // of the format chosen, added to a name without it
    };
    std::function<QString()> AskOpenFileName;
    std::function<TSaveAnswer()> AskSaveFileName;
    // The box of the last message; null before any.
    QMessageBox* MessageBox() const { return FMessageBox.get(); }
    // Shows Message in a window-modal box, replacing the box of the message before.
    void ShowMessage(const QString& Message);
    // The file dialogs and what follows their answers.
    void OpenWithDialog();
    void SaveWithDialog();

protected:
    bool event(QEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;
    // A system file dropped on the window opens.
    void dragEnterEvent(QDragEnterEvent* Event) override;
    void dropEvent(QDropEvent* Event) override;

private:
    // The chart of a host widget, named as the form names it and placed where the host is.
    static karvo::TKarvo& NameChart(karvo::KarvoWidget& Host, const char* Name);
    void BindFileCommands();

    karvo::TSystem FSystem = karvo::BuiltInSystem();
    QString FFolder;   // of the last file opened or saved
    QString FFileName; // of the system shown; empty for the built-in one
    std::unique_ptr<QMessageBox> FMessageBox;
};
