// Private to the platform: the recording target (RasterTarget_p.h) of a recorded bitmap. It has
// no pixel memory: fills and copies become steps of a recording (Recording.h), and the canvas
// hands it text as glyph runs instead of blending glyphs.
#pragma once

#include "../raster/RasterTarget_p.h"
#include <karvo/platform/Recording.h>

#include <memory>

namespace karvo {

class TRecordingTarget final : public TRasterTarget {
public:
    explicit TRecordingTarget(const TPixmap& View);

    TRecording& Recording() { return *FRecording; }
    // Starts again at the view's size, black throughout.
    void Reset();
    void SwapRecording(TRecordingTarget& Other) { FRecording.swap(Other.FRecording); }

    // Shortcuts give the same pixels in fewer steps; text never reaches Put or Edit.
    TAbilities Abilities() const override { return {true, false}; }
    TRecordingTarget* Recorder() override { return this; }
    std::optional<TPixel> Uniform() const override { return FRecording->Uniform(); }

    void Fill(int L, int T, int R, int B, TPixel P) override;
    void Hatch(int L, int T, int R, int B, THatchCell Cell, TPixel P) override;
    void Xor(int L, int T, int R, int B, TPixel P) override;
    void Copy(int L, int T, int Cols, int Rows, TRasterTarget& Source, int SL, int ST,
              TCombine How) override;
    // A recording has no pixels to hand out: these raise ENotRecordable.
    void Put(int L, int T, int R, int B, const TPixel* From, std::ptrdiff_t FromStride) override;
    TPixmap Edit(int L, int T, int R, int B) override;
    TConstPixmap Read(int L, int T, int R, int B) override;
    const TPixmap& WriteAll() override;
    TConstPixmap WriteAllToRead() override;
    const TPixmap& OverwriteAll() override;

    // Black: what a recording holds is not read back.
    TPixel PixelAt(int, int) const override { return 0; }
    void ReadRow(int Y, TPixel* Out) const override;

private:
    std::unique_ptr<TRecording> FRecording;
};

} // namespace karvo
