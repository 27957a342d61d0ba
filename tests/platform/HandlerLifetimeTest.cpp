// Event handlers that unassign themselves while they run.
#include <karvo/platform/GraphicControl.h>

#include <gtest/gtest.h>

#include <memory>
#include <utility>

using namespace karvo;

namespace {

// Sets its flag when the last copy of the handler holding it is destroyed.
class TLifeProbe {
public:
    explicit TLifeProbe(bool& Destroyed) : FDestroyed(Destroyed) {}
    ~TLifeProbe() { FDestroyed = true; }

private:
    bool& FDestroyed;
};

} // namespace

// The fault: an event called its stored handler in place, so a handler that cleared its
// event destroyed the state it was still running on.
TEST(HandlerLifetime, MouseHandlerThatUnassignsItselfKeepsItsState) {
    enum { Down, Move, Up };
    for (int Event : {Down, Move, Up}) {
        TGraphicControl Control(nullptr);
        bool Destroyed = false;
        bool AliveAfterUnassign = false;
        auto Body = [&, Probe = std::make_shared<TLifeProbe>(Destroyed)] {
            if (Event == Down) Control.OnMouseDown = nullptr;
            if (Event == Move) Control.OnMouseMove = nullptr;
            if (Event == Up) Control.OnMouseUp = nullptr;
            AliveAfterUnassign = !Destroyed;
        };
        // The handler holds the only copy of the probe.
        if (Event == Down)
            Control.OnMouseDown = [B = std::move(Body)](TObject*, TMouseButton, TShiftState, int,
                                                        int) { B(); };
        if (Event == Move)
            Control.OnMouseMove = [B = std::move(Body)](TObject*, TShiftState, int, int) { B(); };
        if (Event == Up)
            Control.OnMouseUp = [B = std::move(Body)](TObject*, TMouseButton, TShiftState, int,
                                                      int) { B(); };
        if (Event == Down) Control.MouseDown(mbLeft, 0, 1, 1);
        if (Event == Move) Control.MouseMove(0, 1, 1);
        if (Event == Up) Control.MouseUp(mbLeft, 0, 1, 1);
        EXPECT_TRUE(AliveAfterUnassign) << Event;
        EXPECT_TRUE(Destroyed) << Event; // and freed once the call returned
    }
}
