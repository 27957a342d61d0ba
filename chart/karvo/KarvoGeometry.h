// The arithmetic of the chart's drawing, kept apart from the canvas so it can be checked
// without pixels. Every function raises an EMathError where the arithmetic has no result.
#pragma once

#include <karvo/platform/Numerics.h>

#include <cstdint>
#include <string>

namespace karvo {

/// Unrounded x of the edge after slot K of N in a plot at Left, Width wide: (W / n) * k + L.
Extended SlotBoundary(int Left, int Width, int N, int K);
/// Drawn x of that edge, rounded ties to even.
int SlotEdge(int Left, int Width, int N, int K);
/// Unrounded centre of slot I (1 to N): ((W / n) * i + L) - W / (2 * n).
Extended SlotCentre(int Left, int Width, int N, int I);

/// X of a text Width wide centred over a plot: Round((W - w) / 2) + L.
int CentredTextLeft(int PlotLeft, int PlotWidth, int TextWidth);

/// Distance between grid lines, held in double precision.
double ScaleStep(int PlotHeight);
/// Offset of grid line I (1 to 9) below the plot's top.
int GridLineOffset(double Step, int I);
/// How far grid lines reach beyond the plot's sides, from the height of the text "1".
int ScaleOverhang(int TextHeight);
/// Value that grid line I stands for, rounded ties to even: U - i * (U / 10).
std::int64_t ScaleLabelValue(float UpperLimit, int I);
std::string ScaleLabel(float UpperLimit, int I);

/// Height in pixels of a value drawn against UpperLimit in a plot PlotHeight high, clamped to
/// at least 4, then to at most PlotHeight - 3.
int BarHeight(float Value, float UpperLimit, int PlotHeight);
/// Distance in pixels between two values, unclamped: Round(|a - b| / U * H).
std::int64_t ValueDistance(float A, float B, float UpperLimit, int PlotHeight);

} // namespace karvo
