// File > Print and Print Preview: both charts on one page, drawn as vectors.
#include "MainWindow.h"
#include "WorkProgress.h"

#include <karvo/platform/SafeFile.h>

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

using namespace karvo;

namespace {

// Draws the charts on Device's page, the upper above the lower as they are saved, scaled
// together to the page's width (or its height when that is the tighter), at the top. False
// when a chart's paint fails.
bool PaintCharts(QPaintDevice& Device, QPainter& Painter, KarvoWidget& Upper, KarvoWidget& Lower) {
    // Two charts of 600 by 300 and 600 by 200 make 600 by 500. On a page of 1200 by 800 the scale
    // is min(2, 1.6) = 1.6, the width 960 and Left 120; the upper chart ends at 480 and the lower
    // one at 800.
    const QSizeF Charts(std::max(Upper.width(), Lower.width()), Upper.height() + Lower.height());
    // No area means nothing to draw, which is no failure, and the divisions below would have a
    // zero divisor.
    if (Charts.isEmpty()) return true;
    const QRectF Page(0, 0, Device.width(), Device.height());
    const qreal Scale = std::min(Page.width() / Charts.width(), Page.height() / Charts.height());
    const qreal Left = (Page.width() - Charts.width() * Scale) / 2;
    const QRectF UpperRect(Left, 0, Upper.width() * Scale, Upper.height() * Scale);
    const QRectF LowerRect(Left, UpperRect.bottom(), Lower.width() * Scale, Lower.height() * Scale);
    return Upper.renderChart(&Painter, UpperRect) && Lower.renderChart(&Painter, LowerRect);
}

QString PrinterName(const QPrinter& Printer) {
    // A file name comes before a printer's name, since the output then goes to that file.
    if (!Printer.outputFileName().isEmpty()) return Printer.outputFileName();
    return Printer.printerName().isEmpty() ? QObject::tr("the printer") : Printer.printerName();
}

} // namespace

bool TMainWindow::PrintCharts(QPrinter& Printer) {
    KarvoWidget& Upper = *FForm.Karvo1Host;
    KarvoWidget& Lower = *FForm.Karvo2Host;
    const QString Name = PrinterName(Printer);
    // Returns false so that each failure can report and leave in one statement.
    const auto Failed = [&](const QString& Reason) {
        FForm.ShowMessage(tr("Cannot print to %1: %2").arg(Name, Reason));
        return false;
    };
    TWorkProgress Progress(this, tr("Printing to %1\u2026").arg(Name), 2);
    if (Printer.outputFormat() == QPrinter::PdfFormat && !Printer.outputFileName().isEmpty()) {
        // A PDF file is made in memory and written whole, so a failure leaves no half file.
        QBuffer Pdf;
        Pdf.open(QIODevice::WriteOnly);
        {
            // Painter is declared after Writer and so is destroyed first, which ends the painting
            // and completes the document. Pdf.data() must be read only after this block; inside it
            // the bytes would be incomplete.
            QPdfWriter Writer(&Pdf);
            // Paper, orientation, margins and resolution come from the printer the user set up, so
            // PaintCharts measures the page that was chosen.
            Writer.setPageLayout(Printer.pageLayout());
            Writer.setResolution(Printer.resolution());
            Writer.setCreator(QStringLiteral("karvo-demo"));
            Writer.setTitle(windowTitle());
            QPainter Painter;
            if (!Painter.begin(&Writer)) return Failed(tr("the PDF could not be started"));
            if (!PaintCharts(Writer, Painter, Upper, Lower))
                return Failed(tr("a chart could not be drawn"));
        }
        Progress.Step();
        // Only EFileError becomes a message here; any other exception goes on to the caller.
        try {
            SaveFile(QFile::encodeName(Printer.outputFileName()).toStdString(),
                     Pdf.data().toStdString());
        } catch (const EFileError& E) {
            return Failed(QString::fromLocal8Bit(E.Reason()));
        }
        return true;
    }
    QPainter Painter;
    if (!Painter.begin(&Printer)) return Failed(tr("the printer did not start"));
    if (!PaintCharts(Printer, Painter, Upper, Lower)) {
        // Comes before the return, as the painter's destructor would otherwise finish the job with
        // a partly drawn page.
        Printer.abort();
        return Failed(tr("a chart could not be drawn"));
    }
    Progress.Step();
    // end() is called here for its result, which the destructor would drop; an error can show up
    // only as the last output is passed on.
    if (!Painter.end() || Printer.printerState() == QPrinter::Error)
        return Failed(tr("the printer reported an error"));
    return true;
}

bool TMainWindow::Print() {
    QPrinter Printer(QPrinter::HighResolution);
    Printer.setDocName(windowTitle());
    // With no AskPrinter set nothing is printed, the same as for a cancelled dialog.
    if (!AskPrinter || !AskPrinter(Printer)) return false;
    return PrintCharts(Printer);
}

void TMainWindow::PrintPreview() {
    QPrinter Printer(QPrinter::HighResolution);
    Printer.setDocName(windowTitle());
    QPrintPreviewDialog Preview(&Printer, this);
    // The dialog asks for the page again when its settings change, so the charts are drawn anew
    // for the current paper. Painter ends with the handler, before the dialog shows the page.
    connect(&Preview, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter* Shown) {
        QPainter Painter(Shown);
        PaintCharts(*Shown, Painter, *FForm.Karvo1Host, *FForm.Karvo2Host);
    });
    Preview.exec();
}
