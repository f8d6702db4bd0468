#pragma once

#include <juce_core/juce_core.h>

// The texts of the about panel. The build identifier and date are fixed when the module is built.
namespace AboutTexts
{
juce::String title(); // "Zelto"
juce::String makerLine();
juce::String versionLine(); // "Version 1.0.0-rc.1 + <build identifier>"
juce::String makeDateLine(); // "Make date: YYYY-MM-DD hh:mm:ss"

// Seven lower-case hexadecimal digits of the source commit, or "unknown" for a build made
// outside a git checkout.
juce::String buildIdentifier();
juce::String buildDateTime();

inline constexpr const char* caption = "SELECT THEME";
inline constexpr const char* shownVersion = "1.0.0-rc.1"; // apart from the version hosts see
} // namespace AboutTexts
