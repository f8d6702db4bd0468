#pragma once

// Where a person presses Zelto's controls in its editor window at the design width of 640
// (one window pixel per design unit), worked out from the containers in the view's tree.
namespace EditorControlPoints
{
struct Point
{
    int x, y;
};

// The waveform selector: 140 x 140 at (32, 555). Fifty pixels of drag are one shape step,
// its height one cycle of phase.
inline constexpr Point waveformCentre { 102, 625 };
inline constexpr int waveformHeight = 140;

// "1", "2", "4" across 84 pixels from (547, 8).
inline constexpr Point oversamplingTimesTwo { 589, 25 };

// "INT", "EXT" across 88 pixels from (524, 416).
inline constexpr Point sidechainInternal { 546, 427 };
inline constexpr Point sidechainExternal { 590, 427 };
} // namespace EditorControlPoints
