#pragma once

#include "editor/jive/GuiItem.h"

#include <memory>

namespace jive
{
// Turns a view description into components. Elements: "Editor" and "Component" (boxes) and
// "Text" (captions). Every element places its children by their "x", "y", "width" and
// "height" in its own box ("display" "block"); later siblings lie in front, and nothing is
// moved or resized to fit its parent. The components follow the description as it was when
// interpreted.
class Interpreter
{
public:
    Interpreter() = default;

    // The item of the tree's root; nothing when the tree is invalid or holds an element of
    // another type. With a parent item, the root's component becomes a child of the parent's
    // component and inherits its text style; the caller still owns the returned item.
    std::unique_ptr<GuiItem> interpret (const juce::ValueTree& tree, GuiItem* parent = nullptr) const;
};
} // namespace jive
