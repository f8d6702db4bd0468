#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdlib>

// The windows that the editor's parts open modally (popup menus, dialogs), found the way the
// framework tracks them. They are desktop windows, so these tests need an X display (run them
// under xvfb-run).
namespace ModalWindows
{
inline bool haveDisplay()
{
    const char* display = std::getenv ("DISPLAY");
    return display != nullptr && *display != 0;
}

// The topmost modal component of that type, or nullptr.
template <typename ComponentType = juce::Component>
ComponentType* topmost()
{
    auto& manager = *juce::ModalComponentManager::getInstance();

    for (int i = 0; i < manager.getNumModalComponents(); ++i)
        if (auto* found = dynamic_cast<ComponentType*> (manager.getModalComponent (i)))
            return found;

    return nullptr;
}

inline int count()
{
    return juce::ModalComponentManager::getInstance()->getNumModalComponents();
}
} // namespace ModalWindows
