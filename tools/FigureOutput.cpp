/*
 * Turns a recording into the bytes of the chosen format, through ChartPage for HTML and
 * FigureBytes for the rest, and hands them to SaveText. The whole result is in memory before
 * SaveText is called, so a failed conversion touches no file.
 */
#include "FigureOutput.h"
#include "TextOutput.h"
#include "ToolMessages.h"

#include <karvo/system/ChartPage.h>

#include <karvo/KarvoFigure.h>
#include <karvo/platform/Figure.h>

using namespace karvo;

bool IsFigureFormat(TOutputFormat Format) {
    return Format != TOutputFormat::Png;
}

bool SaveFigure(const TRecording& Picture, std::span<const TKarvo* const> Charts,
                const TRenderOptions& Options) {
    // HTML lands on Svg here too, but its branch below does not use Format.
    const TFigureFormat Format = Options.Format == TOutputFormat::Pdf   ? TFigureFormat::Pdf
                                 : Options.Format == TOutputFormat::Eps ? TFigureFormat::Eps
                                                                        : TFigureFormat::Svg;
    std::string Bytes;
    try {
        if (Options.Format == TOutputFormat::Html) {
            Bytes = ChartPage(Charts, Picture, Options.Dpi);
        } else {
            TFigureOptions Figure;
            Figure.Dpi = Options.Dpi;
            Figure.Outlines = Options.Outlines;
            if (Format == TFigureFormat::Svg) Figure.Description = DescribeCharts(Charts);
            Bytes = FigureBytes(Picture, Format, Figure);
        }
    } catch (const EFigureError& E) {
        // Just EFigureError is reported here; any other exception goes on to the caller.
        SayError("cannot make " + Options.Output + ": " + E.what());
        return false;
    }
    return SaveText(Bytes, Options.Output);
}
