/*
 * Keeps a picture as an ordered list of steps: fills, hatches and text runs, later ones painting
 * over earlier ones. What is added is cut to the page, and a step with nothing left on it is
 * dropped. Text steps name their face by its position in FFaces, so a step is tied to its own
 * recording's table. Copy replays another recording's steps moved and clipped, and Place enlarges
 * the page first where needed.
 */
#include <karvo/platform/Recording.h>

#include <algorithm>
#include <cstdint>
#include <iterator>

namespace karvo {

namespace {

// Rectangles that do not meet give an inverted one: [0, 10) and [20, 30) give Left 20 and Right
// 10. IsEmpty recognises it, and moving it or intersecting it again keeps it empty.
TRect Intersection(const TRect& A, const TRect& B) {
    return {std::max(A.Left, B.Left), std::max(A.Top, B.Top), std::min(A.Right, B.Right),
            std::min(A.Bottom, B.Bottom)};
}

bool IsEmpty(const TRect& R) {
    return R.Right <= R.Left || R.Bottom <= R.Top;
}

TRect Moved(const TRect& R, int Dx, int Dy) {
    return {R.Left + Dx, R.Top + Dy, R.Right + Dx, R.Bottom + Dy};
}

} // namespace

// Negative sizes count as 0. A page with an area starts with one black fill, so Uniform reports
// black at once; an empty page has no steps.
void TRecording::Reset(int Width, int Height) {
    FWidth = std::max(Width, 0);
    FHeight = std::max(Height, 0);
    FSteps.clear();
    FFaces.clear();
    if (FWidth > 0 && FHeight > 0) FSteps.emplace_back(TRecordedFill{{0, 0, FWidth, FHeight}, 0});
}

void TRecording::Fill(const TRect& Rect, TPixel Color) {
    const TRect R = Intersection(Rect, {0, 0, FWidth, FHeight});
    if (IsEmpty(R)) return;
    // Whatever was drawn before is painted over: a repaint does not grow the recording.
    if (R.Left == 0 && R.Top == 0 && R.Right == FWidth && R.Bottom == FHeight) FSteps.clear();
    FSteps.emplace_back(TRecordedFill{R, Color});
}

void TRecording::Hatch(const TRect& Rect, THatchCell Cell, TPixel Color) {
    const TRect R = Intersection(Rect, {0, 0, FWidth, FHeight});
    if (IsEmpty(R) || Cell == 0) return;
    // The pattern starts out aligned with the page's corner, not with the rectangle's, hence the
    // zero origin.
    FSteps.emplace_back(TRecordedHatch{R, Cell, {0, 0}, Color});
}

// Equal faces share one number. Faces are only appended until Reset, so the numbers held by
// earlier steps stay right.
int TRecording::FaceNumber(const TRecordedFace& Face) {
    const auto It = std::find(FFaces.begin(), FFaces.end(), Face);
    if (It != FFaces.end()) return static_cast<int>(It - FFaces.begin());
    FFaces.push_back(Face);
    return static_cast<int>(FFaces.size() - 1);
}

void TRecording::AddText(TRecordedText Text) {
    // Only Clip is cut; the glyphs and Ink keep their full extent even where they leave the page.
    Text.Clip = Intersection(Text.Clip, {0, 0, FWidth, FHeight});
    if (IsEmpty(Text.Clip) || Text.Glyphs.empty()) return;
    FSteps.emplace_back(std::move(Text));
}

void TRecording::Copy(const TRecording& From, const TRect& Source, int X, int Y) {
    const TRect Shown = Intersection(Source, {0, 0, From.FWidth, From.FHeight});
    if (IsEmpty(Shown)) return;
    // A copy of itself reads the steps as they were before it.
    const TRecording Kept = &From == this ? From : TRecording{};
    const TRecording& Src = &From == this ? Kept : From;
    // The shift is taken from Source, not from Shown: with Source.Left -5 and X 10, the source's
    // column 0 lands at 15, where it would if the missing columns had been there.
    const int Dx = X - Source.Left, Dy = Y - Source.Top;
    for (const TRecordedStep& Step : Src.FSteps) {
        if (const auto* F = std::get_if<TRecordedFill>(&Step)) {
            // A step outside Shown gives an empty rectangle, which Fill drops.
            Fill(Moved(Intersection(F->Rect, Shown), Dx, Dy), F->Color);
            continue;
        }
        if (const auto* H = std::get_if<TRecordedHatch>(&Step)) {
            const TRect R =
                Intersection(Moved(Intersection(H->Rect, Shown), Dx, Dy), {0, 0, FWidth, FHeight});
            // The cell repeats every 8 pixels: its origin is kept as the remainder.
            const TPoint Origin{int((std::int64_t(H->Origin.X) + Dx) & 7),
                                int((std::int64_t(H->Origin.Y) + Dy) & 7)};
            // Added directly, since Hatch would set the origin back to zero. Masking with 7 also
            // works for negative shifts: origin 0 moved by -3 becomes 5.
            if (!IsEmpty(R)) FSteps.emplace_back(TRecordedHatch{R, H->Cell, Origin, H->Color});
            continue;
        }
        TRecordedText T = std::get<TRecordedText>(Step);
        // The number is valid only in the source's table, so the face is looked up there and
        // numbered anew here.
        T.Face = FaceNumber(Src.FFaces[std::size_t(T.Face)]);
        T.Ink = Moved(T.Ink, Dx, Dy);
        T.Clip = Moved(Intersection(T.Clip, Shown), Dx, Dy);
        T.End += Dx;
        for (TRecordedGlyph& G : T.Glyphs) {
            G.X += Dx;
            G.Y += Dy;
        }
        AddText(std::move(T));
    }
}

// Looks at the steps alone: a page painted in one colour by several fills is not recognised, and
// an empty page has no colour.
std::optional<TPixel> TRecording::Uniform() const {
    if (FSteps.size() != 1) return std::nullopt;
    const auto* F = std::get_if<TRecordedFill>(&FSteps.front());
    if (!F || F->Rect.Left != 0 || F->Rect.Top != 0 || F->Rect.Right != FWidth ||
        F->Rect.Bottom != FHeight)
        return std::nullopt;
    return F->Color;
}

// Placing a 40 x 80 picture at (100, 0) on a 100 x 50 page makes the page 140 x 80. It grows only
// right and down; what falls at negative coordinates is cut off.
void TRecording::Place(const TRecording& From, int X, int Y) {
    const int W = std::max(FWidth, X + From.FWidth), H = std::max(FHeight, Y + From.FHeight);
    if (W != FWidth || H != FHeight) {
        // The grown page is black where nothing was drawn, as a bitmap of its size would be.
        std::vector<TRecordedStep> Grown;
        Grown.reserve(FSteps.size() + 1);
        // The black fill goes first, beneath the existing steps, which keep their coordinates.
        Grown.emplace_back(TRecordedFill{TRect{0, 0, W, H}, TPixel{0}});
        std::move(FSteps.begin(), FSteps.end(), std::back_inserter(Grown));
        FSteps = std::move(Grown);
        FWidth = W;
        FHeight = H;
    }
    Copy(From, {0, 0, From.FWidth, From.FHeight}, X, Y);
}

} // namespace karvo
