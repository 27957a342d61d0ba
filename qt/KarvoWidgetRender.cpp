// KarvoWidget::renderChart: the chart's recorded paint replayed through QPainter.
#include "KarvoWidget_p.h"
#include <karvo/KarvoFigure.h>

#include <QFontDatabase>
#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <QRawFont>

#include <map>
#include <utility>

namespace karvo {

namespace {

QColor ColorOf(TPixel P) {
    return QColor((P >> 16) & 0xFF, (P >> 8) & 0xFF, P & 0xFF);
}

bool Inside(const TRect& A, const TRect& B) {
    return A.Left >= B.Left && A.Top >= B.Top && A.Right <= B.Right && A.Bottom <= B.Bottom;
}

QRect QtRect(const TRect& R) {
    return QRect(R.Left, R.Top, R.Right - R.Left, R.Bottom - R.Top);
}

// The face through Qt's font database, from its own file: so a PDF or SVG device can embed it
// (a raw font made from a file's data would be drawn as outlines).
QRawFont RawFont(const TRecordedFace& Face, int Ppem) {
    const QString File = QString::fromStdString(Face.File);
    static std::map<QString, QStringList> Families; // the GUI thread's, as fonts are
    auto It = Families.find(File);
    if (It == Families.end())
        It = Families
                 .emplace(File, QFontDatabase::applicationFontFamilies(
                                    QFontDatabase::addApplicationFont(File)))
                 .first;
    if (!It->second.isEmpty()) {
        QFont Font(It->second.front());
        Font.setPixelSize(Ppem);
        Font.setBold(Face.Bold);
        Font.setItalic(Face.Italic);
        Font.setStyleStrategy(QFont::NoFontMerging);
        Font.setHintingPreference(QFont::PreferNoHinting);
        QRawFont Raw = QRawFont::fromFont(Font);
        if (Raw.isValid()) return Raw;
    }
    return QRawFont(File, Ppem, QFont::PreferNoHinting);
}

void Replay(QPainter& P, const TRecording& Picture) {
    // The same font files FreeType drew with, one raw font per face and size.
    std::map<std::pair<int, int>, QRawFont> Fonts;
    for (const TRecordedStep& Step : Picture.Steps()) {
        if (const auto* F = std::get_if<TRecordedFill>(&Step)) {
            P.fillRect(QtRect(F->Rect), ColorOf(F->Color));
            continue;
        }
        if (const auto* H = std::get_if<TRecordedHatch>(&Step)) {
            // The cell as a texture, transparent in its gaps, repeated from the hatch's origin.
            QImage Cell(8, 8, QImage::Format_ARGB32);
            Cell.fill(Qt::transparent);
            for (int Y = 0; Y < 8; ++Y)
                for (int X = 0; X < 8; ++X)
                    if (HatchInks(H->Cell, X, Y)) Cell.setPixelColor(X, Y, ColorOf(H->Color));
            QBrush Brush(Cell);
            Brush.setTransform(QTransform::fromTranslate(H->Origin.X, H->Origin.Y));
            P.fillRect(QtRect(H->Rect), Brush);
            continue;
        }
        const auto& T = std::get<TRecordedText>(Step);
        QRawFont& Font = Fonts[{T.Face, T.Ppem}];
        if (!Font.isValid()) Font = RawFont(Picture.Faces()[std::size_t(T.Face)], T.Ppem);
        if (!Font.isValid()) continue;
        QList<quint32> Indexes;
        QList<QPointF> Positions;
        for (const TRecordedGlyph& G : T.Glyphs) {
            Indexes.push_back(G.Index);
            Positions.push_back(QPointF(G.X, G.Y));
        }
        QGlyphRun Run;
        Run.setRawFont(Font);
        Run.setGlyphIndexes(Indexes);
        Run.setPositions(Positions);
        P.save();
        if (!Inside(T.Ink, T.Clip)) P.setClipRect(QtRect(T.Clip), Qt::IntersectClip);
        P.setPen(ColorOf(T.Color));
        P.drawGlyphRun(QPointF(0, 0), Run);
        P.restore();
    }
}

} // namespace

bool KarvoWidget::renderChart(QPainter* painter, const QRectF& target) {
    if (!painter || !painter->isActive()) return false;
    TRecording Picture;
    try {
        Picture = RecordChart(chart());
    } catch (const std::exception& E) {
        d->FHost.HandleException(E);
        return false;
    }
    if (Picture.Width() <= 0 || Picture.Height() <= 0) return true;
    painter->save();
    if (!target.isEmpty()) {
        painter->translate(target.topLeft());
        painter->scale(target.width() / Picture.Width(), target.height() / Picture.Height());
    }
    Replay(*painter, Picture);
    painter->restore();
    return true;
}

} // namespace karvo
