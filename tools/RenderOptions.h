// The command line of karvo-render.
#pragma once

#include <karvo/platform/Types.h>

#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// A command line that cannot be carried out; the message says why.
class EUsageError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// One --set (Bar 0) or --bar (Bar 1 to 16) in command-line order.
struct TRenderEdit {
    int Bar = 0;
    std::string Name;
    std::string Value;
};

struct TRenderEvent {
    bool Press = true;
    bool Hover = false; // a move to (X, Y) and the hover delay elapsed (Press and Button unused)
    karvo::TMouseButton Button = karvo::mbLeft;
    std::string Target; // the chart of the window (--demo): "Karvo1" or "Karvo2"
    int X = 0;
    int Y = 0;
};

// One share of a batch (--shard K/N): line I of the file (from 1, every line counted) belongs
// to share (I - 1) mod N + 1. The default, 1/1, is the whole file.
struct TBatchShard {
    int Index = 1; // K, 1 to Count
    int Count = 1; // N
    bool Holds(long Line) const { return (Line - 1) % Count + 1 == Index; }
};

// What -o writes: by the name's extension, or --format for -o -.
enum class TOutputFormat { Png, Pdf, Svg, Eps, Html };

struct TRenderOptions {
    bool Help = false;
    bool Version = false;
    int Width = 385;
    int Height = 260;
    bool SizeGiven = false;
    double Scale = 1; // device pixel ratio of the picture
    std::vector<TRenderEdit> Edits;
    std::vector<TRenderEvent> Events;
    std::string Output; // "-" for stdout
    TOutputFormat Format = TOutputFormat::Png;
    double Dpi = 96;       // of a vector figure: its physical size
    bool Outlines = false; // an SVG's text as glyph outlines
    bool Info = false;
    bool Demo = false;
    int Ticks = 0;
    std::string Units;   // "", "mole" or "mass"
    std::string Palette; // "", "dark" or "light"
    std::string System;  // a system file for the window (--demo)
    std::string Csv;     // where the shown values go
    std::string Sonify;  // where the shown bars go as a WAV sound
    std::string Batch;   // a file of command lines, one chart each
    int Jobs = 0;        // threads of a batch; 0: one per core
    TBatchShard Shard;   // the share of the batch's lines to render
    bool ShardGiven = false;
    bool Quiet = false; // a batch without its progress line
};

// Reads the arguments after the program name; EUsageError for anything it cannot take.
// Property values are checked when applied.
TRenderOptions ParseRenderOptions(std::span<const std::string_view> Args);

extern const char* const RenderHelp;
// "karvo-render" and the project's version.
extern const char RenderVersion[];
