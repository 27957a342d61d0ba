/*
 * Keeps a per-thread flag; each guard restores the value it found, so guards can nest.
 */
#include "PlainDrawing_p.h"

namespace karvo {

namespace {

thread_local bool Plain = false;

} // namespace

TPlainDrawing::TPlainDrawing() : FWas(Plain) {
    Plain = true;
}

TPlainDrawing::~TPlainDrawing() {
    Plain = FWas;
}

bool TPlainDrawing::On() {
    return Plain;
}

} // namespace karvo
