// Loads the font faces a fuzz target can ask for before fuzzing starts, unseen by the leak
// checker: fontconfig keeps parts of its configuration behind offset-encoded pointers, which
// LeakSanitizer takes for leaks between inputs (they are freed with the configuration at exit).
#pragma once

#include <karvo/platform/Bitmap.h>

#include <sanitizer/lsan_interface.h>

#include <span>

inline void LoadFontsUnwatched(std::span<const char* const> Names) {
    __lsan_disable();
    karvo::TBitmap Scratch;
    karvo::TCanvas& C = Scratch.Canvas();
    for (const char* Name : Names)
        for (int Style = 0; Style <= (karvo::fsBold | karvo::fsItalic); ++Style) {
            C.Font.Name = Name;
            C.Font.Style = karvo::TFontStyles(Style);
            C.TextWidth("x");
            C.TextWidth("x \xD8\xA8 \xD7\x90 \xE0\xA4\x95 \xE4\xB8\xAD"); // and the fallbacks
        }
    __lsan_enable();
}
