/*
 * Translates the drawing operations of a target into steps of its TRecording, and raises
 * ENotRecordable where the result would depend on actual pixels. Reset takes the size from the
 * view, so the view must already have its new size when it is called.
 */
#include "RecordingTarget_p.h"

#include <karvo/platform/Bitmap.h>

#include <algorithm>

namespace karvo {

namespace {

// Being noreturn, it lets the operations below that have a result end without a return statement.
[[noreturn]] void NoPixels() {
    throw ENotRecordable("A recorded picture has no pixels to read or write");
}

} // namespace

TRecordingTarget::TRecordingTarget(const TPixmap& View)
    : TRasterTarget(View), FRecording(std::make_unique<TRecording>()) {
    FIsRecorder = true;
}

void TRecordingTarget::Reset() {
    FRecording->Reset(Width(), Height());
}

void TRecordingTarget::Fill(int L, int T, int R, int B, TPixel P) {
    FRecording->Fill({L, T, R, B}, P);
}

void TRecordingTarget::Hatch(int L, int T, int R, int B, THatchCell Cell, TPixel P) {
    FRecording->Hatch({L, T, R, B}, Cell, P);
}

void TRecordingTarget::Xor(int, int, int, int, TPixel P) {
    // An exclusive-or with 0 changes no pixel, so it passes as nothing to record.
    if (P != 0) throw ENotRecordable("An exclusive-or onto a recorded picture cannot be recorded");
}

void TRecordingTarget::Copy(int L, int T, int Cols, int Rows, TRasterTarget& Source, int SL, int ST,
                            TCombine How) {
    // Null when the source keeps pixels, which cannot be turned back into steps.
    TRecordingTarget* From = Source.Recorder();
    if (!From) throw ENotRecordable("Pixels cannot be copied onto a recorded picture");
    if (How == TCombine::Xor) {
        // Onto black an exclusive-or is a copy, and black changes nothing; any other
        // combination of two pictures has no steps to record.
        if (From->Uniform() == TPixel{0}) return;
        // Uniform gives no value for a picture of mixed content, which also compares unequal to
        // black and is refused.
        if (Uniform() != TPixel{0})
            throw ENotRecordable("An exclusive-or onto a recorded picture cannot be recorded");
    }
    FRecording->Copy(From->Recording(), {SL, ST, SL + Cols, ST + Rows}, L, T);
}

void TRecordingTarget::Put(int, int, int, int, const TPixel*, std::ptrdiff_t) {
    NoPixels();
}

TPixmap TRecordingTarget::Edit(int, int, int, int) {
    NoPixels();
}

TConstPixmap TRecordingTarget::Read(int, int, int, int) {
    NoPixels();
}

const TPixmap& TRecordingTarget::WriteAll() {
    NoPixels();
}

TConstPixmap TRecordingTarget::WriteAllToRead() {
    NoPixels();
}

const TPixmap& TRecordingTarget::OverwriteAll() {
    NoPixels();
}

// Gives the same black as PixelAt, whatever has been recorded.
void TRecordingTarget::ReadRow(int, TPixel* Out) const {
    std::fill_n(Out, Width(), TPixel{0});
}

// Null for a surface that is drawn in pixels. The target owns the recording, and SwapRecording
// hands it to the other target, so a pointer obtained earlier then belongs to the other picture.
const TRecording* RecordingOf(TSurface& Surface) {
    TRecordingTarget* R = TargetOf(Surface).Recorder();
    return R ? &R->Recording() : nullptr;
}

} // namespace karvo
