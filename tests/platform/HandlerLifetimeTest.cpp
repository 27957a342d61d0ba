// Event handlers that unassign themselves while they run.
#include "tests/support/LifeProbe.h"
#include <karvo/platform/GraphicControl.h>

#include <gtest/gtest.h>

#include <functional>
#include <utility>

using namespace karvo;

namespace {

using TBody = std::function<void()>;

// One mouse event of a control: a handler for it that runs a body, and how it is cleared and
// fired.
struct TEventCase {
    const char* Event;
    void (*Assign)(TGraphicControl&, TBody);
    void (*Clear)(TGraphicControl&);
    void (*Fire)(TGraphicControl&);
};

const TEventCase MouseEvents[] = {
    {"OnMouseDown",
     [](TGraphicControl& C, TBody B) {
         C.OnMouseDown = [B = std::move(B)](TObject*, TMouseButton, TShiftState, int, int) { B(); };
     },
     [](TGraphicControl& C) { C.OnMouseDown = nullptr; },
     [](TGraphicControl& C) { C.MouseDown(mbLeft, 0, 1, 1); }},
    {"OnMouseMove",
     [](TGraphicControl& C, TBody B) {
         C.OnMouseMove = [B = std::move(B)](TObject*, TShiftState, int, int) { B(); };
     },
     [](TGraphicControl& C) { C.OnMouseMove = nullptr; },
     [](TGraphicControl& C) { C.MouseMove(0, 1, 1); }},
    {"OnMouseUp",
     [](TGraphicControl& C, TBody B) {
         C.OnMouseUp = [B = std::move(B)](TObject*, TMouseButton, TShiftState, int, int) { B(); };
     },
     [](TGraphicControl& C) { C.OnMouseUp = nullptr; },
     [](TGraphicControl& C) { C.MouseUp(mbLeft, 0, 1, 1); }},
};

// The fault: an event called its stored handler in place, so a handler that cleared its
// event destroyed the state it was still running on.
TEST(HandlerLifetimeTest, MouseHandlerThatUnassignsItselfKeepsItsState) {
    for (const TEventCase& Case : MouseEvents) {
        SCOPED_TRACE(Case.Event);
        TGraphicControl Control(nullptr);
        bool Destroyed = false;
        bool AliveAfterUnassign = false;
        // The handler holds the only copy of the probe.
        Case.Assign(Control, [&, Probe = TLifeProbe::Make(Destroyed)] {
            Case.Clear(Control);
            AliveAfterUnassign = !Destroyed;
        });
        Case.Fire(Control);
        EXPECT_TRUE(AliveAfterUnassign);
        EXPECT_TRUE(Destroyed); // and freed once the call returned
    }
}

} // namespace
