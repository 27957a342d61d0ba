// The text behind an EPS figure's glyphs. Cairo's PostScript names each glyph after the one
// character it was mapped to; a glyph of several characters (a conjunct, a ligature), a glyph
// shaped out of order (a Devanagari vowel sign) or a second glyph of the same character (an
// Arabic letter's other form) gets a bare number, and a text extractor reads nothing or the wrong
// letter there. Ghostscript, which turns an EPS into PDF or text, reads a font's
// FontInfo/GlyphNames2Unicode instead of the names where a font has one; every other reader
// ignores it, so the picture stays as it was.
#pragma once

#include <karvo/platform/Recording.h>

#include <span>
#include <string>
#include <vector>

namespace karvo {

// What each glyph of T stands for, in T's glyph order (left to right): the characters of a
// cluster go one by one to its glyphs in that order, the last glyph taking the rest, so that
// read left to right the glyphs give the cluster's text. A glyph past a cluster's characters
// stands for nothing ("").
std::vector<std::string> GlyphTexts(const TRecordedText& T);

// Adds to Eps, as Cairo wrote it with Runs' glyphs shown in this order (one text object each),
// a GlyphNames2Unicode dictionary to each font whose glyphs Runs tell apart. Where the text
// objects do not match Runs glyph for glyph, or a glyph would stand for two different texts,
// that glyph (or, unmatched, every glyph) keeps Cairo's name alone.
void AddGlyphTexts(std::string& Eps, std::span<const std::vector<std::string>> Runs);

} // namespace karvo
