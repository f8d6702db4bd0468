#pragma once

#include "ui/logos/UiLogoComponent.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

// The about panel, an overlay of the editor: the large logo, the name, maker, version and build
// lines, and one button per colour theme. A theme button hides the panel and switches the theme
// of every open editor; a click elsewhere on the panel hides it. Created hidden; message thread only.
class AboutBox : public juce::Component
{
public:
    AboutBox();
    ~AboutBox() override;

    void mouseDown (const juce::MouseEvent& e) override;
    void visibilityChanged() override;
    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    std::unique_ptr<UiLogoComponent> logoComponent;
    std::array<juce::TextButton, 3> themeButtons; // one per record of ThemeManager::kThemes

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AboutBox)
};
