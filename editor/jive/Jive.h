#pragma once

// The small declarative-view layer: a juce::ValueTree of "Editor", "Component" and "Text"
// elements turned into components.
#include "editor/jive/GuiItem.h"
#include "editor/jive/Interpreter.h"
#include "editor/jive/Object.h"
