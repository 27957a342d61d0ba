// The form's files: opening a system (a file dialog, a dropped file), copying a chart and saving
// the charts; the main window's menu offers them.
#include "Unit1.h"

#include "ApplicationErrors.h"
#include "WorkProgress.h"
#include <karvo/system/ChartPage.h>
#include <karvo/system/SystemFile.h>

#include <karvo/KarvoFigure.h>
#include <karvo/ValueFormat.h>
#include <karvo/platform/SafeFile.h>

#include <QBuffer>
#include <QClipboard>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageWriter>
#include <QMessageBox>
#include <QMimeData>
#include <QPainter>
#include <QUrl>

#include <algorithm>

using namespace karvo;

namespace {

const QString PngOnly = QStringLiteral("PNG image (*.png)");
const QString PngAndCsv = QStringLiteral("PNG image and the values as CSV (*.png)");
const QString PdfFigure = QStringLiteral("PDF document (*.pdf)");
const QString SvgFigure = QStringLiteral("SVG image (*.svg)");
const QString WebPage = QStringLiteral("Web page with a table of the values (*.html)");

// A web page's name: .html or .htm in any case.
bool IsPageName(const QString& Name) {
    const QString Suffix = QFileInfo(Name).suffix().toLower();
    return Suffix == "html" || Suffix == "htm";
}

// The vector format a file name asks for, by its extension in any case.
bool FigureFormatOfName(const QString& Name, TFigureFormat& Format) {
    const QString Suffix = QFileInfo(Name).suffix().toLower();
    return (Suffix == "pdf" || Suffix == "svg") && FigureFormatOf(Suffix.toStdString(), Format);
}

// The first local file of a drag that names a system file by its extension; empty when none.
QString DroppedSystemFile(const QMimeData* Data) {
    if (!Data || !Data->hasUrls()) return {};
    for (const QUrl& Url : Data->urls())
        if (Url.isLocalFile() && Url.toLocalFile().endsWith(".json", Qt::CaseInsensitive))
            return Url.toLocalFile();
    return {};
}

QString CsvBeside(const QString& PngFile) {
    const QFileInfo Info(PngFile);
    return Info.dir().filePath(Info.completeBaseName() + ".csv");
}

} // namespace

void TForm1::BindFileCommands() {
    setAcceptDrops(true);
    AskOpenFileName = [this] {
        return QFileDialog::getOpenFileName(this, tr("Open System"), FFolder,
                                            tr("System files (*.json);;All files (*)"));
    };
    AskSaveFileName = [this] {
        QString Filter = PngOnly;
        const QString Name = QFileDialog::getSaveFileName(
            this, tr("Save Charts"), QDir(FFolder).filePath("charts.png"),
            PngOnly + ";;" + PngAndCsv + ";;" + PdfFigure + ";;" + SvgFigure + ";;" + WebPage,
            &Filter);
        return TSaveAnswer{Name, Filter == PngAndCsv,
                           Filter == PdfFigure   ? ".pdf"
                           : Filter == SvgFigure ? ".svg"
                           : Filter == WebPage   ? ".html"
                                                 : ".png"};
    };
}

void TForm1::ShowSystem(TSystem System, const QString& FileName) {
    FSystem = std::move(System);
    FFileName = FileName;
    const QString Title = QString::fromStdString(FSystem.Title);
    setWindowTitle(FileName.isEmpty()
                       ? Title
                       : QFileInfo(FileName).fileName() + QStringLiteral(" \u2014 ") + Title);
    Karvo1->SetTitle("Phase Composition At T=" + std::to_string(FSystem.Temperatures[srFirst]) +
                     "C");
    const int Second = FSystem.Temperatures[srSecond];
    SpinEdit2->setRange(Second, Second);
    SpinEdit2->setValue(Second);
    // Quietly: the current bar may be beyond the new phases, and FormCreate fills the lower
    // chart once the upper one is filled.
    TNotifyEvent BarDown = std::move(Karvo1->OnBarDown);
    Karvo1->OnBarDown = nullptr;
    Karvo1->SetCurrentBar(1);
    Karvo1->OnBarDown = std::move(BarDown);
    FormCreate(nullptr);
}

bool TForm1::OpenSystemFile(const QString& FileName) {
    try {
        TSystem System = LoadSystemFile(QFile::encodeName(FileName).toStdString());
        FFolder = QFileInfo(FileName).absolutePath();
        ShowSystem(std::move(System), QFileInfo(FileName).absoluteFilePath());
        if (OnFileOpened) OnFileOpened(FFileName);
        return true;
    } catch (const ESystemFileError& E) {
        ShowMessage(QString::fromStdString(E.what()));
        return false;
    }
}

TSeriesLabels TForm1::SeriesLabels() const {
    const std::string Unit = RadioGroup1->ItemIndex() == 0 ? "Mole % at " : "Mass % at ";
    const std::string First = Unit + std::to_string(FSystem.Temperatures[srFirst]) + " C";
    return {First, Unit + std::to_string(FSystem.Temperatures[srSecond]) + " C", First + " low",
            First + " high"};
}

QImage TForm1::ChartImage(KarvoWidget& Host) {
    // The grab gives the size in device pixels and the ratio; the picture is drawn anew.
    const QImage Shown = Host.grabChart();
    QImage Image(Shown.size(), QImage::Format_RGB32);
    if (Image.isNull()) return Image;
    Image.setDevicePixelRatio(Shown.devicePixelRatio());
    Image.fill(palette().color(QPalette::Window));
    QPainter Painter(&Image);
    if (!Host.renderChart(&Painter, QRectF(QPointF(0, 0), Image.deviceIndependentSize())))
        return QImage();
    return Image;
}

QImage TForm1::ChartsImage() {
    QImage Upper = ChartImage(*Karvo1Host);
    QImage Lower = ChartImage(*Karvo2Host);
    if (Upper.isNull() || Lower.isNull()) return QImage();
    // Put together pixel for pixel at the screen's resolution, then said to be at its ratio.
    const qreal Ratio = Upper.devicePixelRatio();
    Upper.setDevicePixelRatio(1);
    Lower.setDevicePixelRatio(1);
    QImage Both(std::max(Upper.width(), Lower.width()), Upper.height() + Lower.height(),
                QImage::Format_RGB32);
    if (Both.isNull()) return Both;
    Both.fill(palette().color(QPalette::Window));
    {
        QPainter Painter(&Both);
        Painter.drawImage(0, 0, Upper);
        Painter.drawImage(0, Upper.height(), Lower);
    }
    Both.setDevicePixelRatio(Ratio);
    return Both;
}

std::string TForm1::ValuesCsv() const {
    const TKarvo* Charts[] = {Karvo1, Karvo2};
    return ChartValuesCsv(Charts, SeriesLabels());
}

void TForm1::CopyChart(KarvoWidget& Host) {
    auto Data = std::make_unique<QMimeData>();
    const QImage Picture = ChartImage(Host);
    if (!Picture.isNull()) Data->setImageData(Picture);
    try { // the picture as SVG beside the image; a paint that fails leaves it out
        const std::string Svg = ChartFigure(Host.chart(), TFigureFormat::Svg);
        Data->setData("image/svg+xml", QByteArray(Svg.data(), qsizetype(Svg.size())));
    } catch (const std::exception&) {
    }
    Data->setText(QString::fromStdString(
        ChartValuesTsv(Host.chart(), SeriesLabels(), LocaleDecimalSeparator())));
    QGuiApplication::clipboard()->setMimeData(Data.release()); // the clipboard owns it
}

bool TForm1::SaveCharts(const QString& FileName, bool WithValues) {
    // Encoded whole first, then written as every output is: a failure leaves the old files.
    TWorkProgress Progress(this, tr("Saving %1\u2026").arg(QFileInfo(FileName).fileName()),
                           WithValues ? 3 : 2);
    std::string Bytes;
    TFigureFormat Format = TFigureFormat::Svg;
    const bool Page = IsPageName(FileName);
    if (Page || FigureFormatOfName(FileName, Format)) {
        try {
            TKarvo* const Charts[] = {Karvo1, Karvo2};
            const TKarvo* const Shown[] = {Karvo1, Karvo2};
            const TRecording Both =
                RecordCharts(Charts, palette().color(QPalette::Window).rgb() & 0xFFFFFF);
            // A page, or a figure that says what it shows where it can (SVG with text).
            TFigureOptions Options;
            Options.Description = DescribeCharts(Shown);
            Bytes = Page ? ChartPage(Shown, Both, 96, SeriesLabels())
                         : FigureBytes(Both, Format, Options);
        } catch (const std::exception& E) {
            ShowMessage(tr("Cannot write %1: %2").arg(FileName, QString::fromUtf8(E.what())));
            return false;
        }
    } else {
        QBuffer Png;
        Png.open(QIODevice::WriteOnly);
        QImageWriter Encoder(&Png, "png");
        if (!Encoder.write(ChartsImage())) {
            ShowMessage(tr("Cannot write %1: %2").arg(FileName, Encoder.errorString()));
            return false;
        }
        Bytes = Png.data().toStdString();
    }
    Progress.Step();
    try {
        SaveFile(QFile::encodeName(FileName).toStdString(), Bytes);
        Progress.Step();
        if (WithValues) SaveFile(QFile::encodeName(CsvBeside(FileName)).toStdString(), ValuesCsv());
    } catch (const EFileError& E) {
        ShowMessage(tr("Cannot write %1: %2")
                        .arg(QFile::decodeName(QByteArray::fromStdString(E.FileName())),
                             QString::fromLocal8Bit(E.Reason())));
        return false;
    }
    return true;
}

void TForm1::OpenWithDialog() {
    const QString FileName = AskOpenFileName ? AskOpenFileName() : QString();
    if (!FileName.isEmpty()) OpenSystemFile(FileName);
}

void TForm1::SaveWithDialog() {
    TSaveAnswer Answer = AskSaveFileName ? AskSaveFileName() : TSaveAnswer();
    if (Answer.FileName.isEmpty()) return;
    // The dialog leaves the extension to the user: a name without one of the formats' gets the
    // chosen format's.
    TFigureFormat Format;
    if (!Answer.FileName.endsWith(".png", Qt::CaseInsensitive) &&
        !FigureFormatOfName(Answer.FileName, Format) && !IsPageName(Answer.FileName))
        Answer.FileName += Answer.Extension;
    if (SaveCharts(Answer.FileName, Answer.WithValues))
        FFolder = QFileInfo(Answer.FileName).absolutePath();
}

void TForm1::ShowMessage(const QString& Message) {
    FMessageBox = std::make_unique<QMessageBox>(QMessageBox::Warning, windowTitle(), Message,
                                                QMessageBox::Ok, this);
    FMessageBox->setWindowModality(Qt::WindowModal);
    FMessageBox->open();
}

void TForm1::dragEnterEvent(QDragEnterEvent* Event) {
    if (!DroppedSystemFile(Event->mimeData()).isEmpty()) Event->acceptProposedAction();
}

void TForm1::dropEvent(QDropEvent* Event) {
    const QString FileName = DroppedSystemFile(Event->mimeData());
    if (FileName.isEmpty()) return;
    Event->acceptProposedAction();
    OpenSystemFile(FileName);
}
