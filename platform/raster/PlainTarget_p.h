// Private to the platform: the plain target (RasterTarget_p.h). Every pixel is written as it is
// drawn and nothing is recorded, skipped or exchanged: a view of someone else's memory, which
// must hold its pixels at all times, and the reference that every shortcut is tested against.
#pragma once

#include "RasterTarget_p.h"

namespace karvo {

class TPlainTarget final : public TRasterTarget {
public:
    using TRasterTarget::TRasterTarget;

    // Takes over a bitmap's block that the view now points at: Uniform, when given, written
    // into every pixel.
    void AttachBlock(std::optional<TPixel> Uniform);

    TAbilities Abilities() const override { return {}; }

    void Fill(int L, int T, int R, int B, TPixel P) override;
    void Xor(int L, int T, int R, int B, TPixel P) override;
    void Copy(int L, int T, int Cols, int Rows, TRasterTarget& Source, int SL, int ST,
              TCombine How) override;
    void Put(int L, int T, int R, int B, const TPixel* From, std::ptrdiff_t FromStride) override;
    TPixmap Edit(int L, int T, int R, int B) override;
    TConstPixmap Read(int L, int T, int R, int B) override;

    const TPixmap& WriteAll() override { return FView; }
    TConstPixmap WriteAllToRead() override { return FView; }
    const TPixmap& OverwriteAll() override { return FView; }

    TPixel PixelAt(int X, int Y) const override;
    void ReadRow(int Y, TPixel* Out) const override;
};

} // namespace karvo
