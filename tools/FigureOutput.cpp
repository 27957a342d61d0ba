#include "FigureOutput.h"
#include "TextOutput.h"
#include "ToolMessages.h"

#include <karvo/platform/Figure.h>

using namespace karvo;

bool IsFigureFormat(TOutputFormat Format) {
    return Format != TOutputFormat::Png;
}

bool SaveFigure(const TRecording& Picture, const TRenderOptions& Options) {
    const TFigureFormat Format = Options.Format == TOutputFormat::Pdf   ? TFigureFormat::Pdf
                                 : Options.Format == TOutputFormat::Svg ? TFigureFormat::Svg
                                                                        : TFigureFormat::Eps;
    std::string Bytes;
    try {
        Bytes = FigureBytes(Picture, Format, {Options.Dpi, Options.Outlines});
    } catch (const EFigureError& E) {
        SayError("cannot make " + Options.Output + ": " + E.what());
        return false;
    }
    return SaveText(Bytes, Options.Output);
}
