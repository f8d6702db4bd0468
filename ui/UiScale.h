#pragma once

namespace UiScale
{
// Size class of a rotary knob.
enum class SizeClass : int
{
    Large = 0, // "CUTOFF", "RESONANCE"
    Small = 1 // the six modulation knobs
};

// The module-wide UI scale: 1.0 until an editor's first layout, then window width / 640.
// Written by every editor layout and read by painting, both on the message thread.
class ScaleManager
{
public:
    static ScaleManager& getInstance() noexcept;

    float scale = 1.0f;
};
} // namespace UiScale
