#pragma once

#include <juce_data_structures/juce_data_structures.h>

// The editor window as a view description on a 640 × 740 canvas: the header, the filter
// section, the modulation panels, every caption and the nineteen empty "_CONTAINER" boxes that
// the editor fills with controls. Only the current theme's background colour enters it; every
// call builds a new tree with new style objects. Message thread only.
juce::ValueTree createPluginView();
