// Private to the platform, for tests and fuzzers only: plain drawing, the reference that every
// fast path must match pixel for pixel. A surface drawn plainly writes every pixel as it is
// drawn: no band records a colour, no write is skipped for a colour its memory is known to
// hold, a bitmap's memory comes fresh from the heap and is written black when it is sized, no
// text cell is kept or copied, DrawDisposing copies, and shapes take no shortcut.
#pragma once

namespace karvo {

// While one lives, on the calling thread, bitmaps that are sized and views that are attached
// draw plainly (and go on doing so until they are sized or attached again outside one).
class TPlainDrawing {
public:
    TPlainDrawing();
    ~TPlainDrawing();
    TPlainDrawing(const TPlainDrawing&) = delete;
    TPlainDrawing& operator=(const TPlainDrawing&) = delete;

    // Whether one lives on the calling thread.
    static bool On();

private:
    bool FWas;
};

} // namespace karvo
