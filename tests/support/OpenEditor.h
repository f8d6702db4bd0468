#pragma once

#include "editor/window/ZeltoAudioProcessorEditor.h"
#include "engine/ZeltoAudioProcessor.h"
#include "ui/SettingsManager.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

// The editor as a host opens it: made by the processor's createEditorIfNeeded, told to the
// processor before it is deleted. Closed when the object goes, or earlier with close().
class OpenEditor
{
public:
    explicit OpenEditor (ZeltoAudioProcessor& processorToEdit)
        : processor (processorToEdit)
        , editor (dynamic_cast<ZeltoAudioProcessorEditor*> (processorToEdit.createEditorIfNeeded()))
    {
    }

    ~OpenEditor() { close(); }

    void close()
    {
        if (editor == nullptr)
            return;

        processor.editorBeingDeleted (editor.get());
        editor.reset();
    }

    bool isOpen() const noexcept { return editor != nullptr; }
    ZeltoAudioProcessorEditor& operator*() const { return *editor; }
    ZeltoAudioProcessorEditor* operator->() const { return editor.get(); }
    ZeltoAudioProcessorEditor* get() const { return editor.get(); }

    OpenEditor (const OpenEditor&) = delete;
    OpenEditor& operator= (const OpenEditor&) = delete;

private:
    ZeltoAudioProcessor& processor;
    std::unique_ptr<ZeltoAudioProcessorEditor> editor;
};

// Finding what the editor shows, as a person would: by the view's element ids and by the type
// of what lies inside.
namespace EditorParts
{
inline juce::Component* findWithID (juce::Component& parent, const juce::String& id)
{
    for (auto* child : parent.getChildren())
    {
        if (child->getComponentID() == id)
            return child;

        if (auto* found = findWithID (*child, id))
            return found;
    }

    return nullptr;
}

template <typename Type>
Type* childOfType (juce::Component& parent)
{
    for (auto* child : parent.getChildren())
        if (auto* found = dynamic_cast<Type*> (child))
            return found;

    return nullptr;
}

template <typename Type>
int countChildrenOfType (juce::Component& parent)
{
    int count = 0;

    for (auto* child : parent.getChildren())
        if (dynamic_cast<Type*> (child) != nullptr)
            ++count;

    return count;
}

// The control of that type inside the container of that id, or nullptr.
template <typename Type>
Type* controlIn (juce::Component& editor, const juce::String& containerId)
{
    if (auto* container = findWithID (editor, containerId))
        return childOfType<Type> (*container);

    return nullptr;
}

// The view's root: the editor's child that holds the header.
inline juce::Component* viewRoot (juce::Component& editor)
{
    for (auto* child : editor.getChildren())
        if (findWithID (*child, "PLUGIN_HEADER") != nullptr)
            return child;

    return nullptr;
}
} // namespace EditorParts

// The settings file's values as a module would find them when it starts: written straight into
// the properties, without the clamping of the settings store's own writes.
namespace StoredSettings
{
inline juce::File file() { return juce::File ("~/Quintrel/Zelto.settings"); }

inline void setWindowWidth (const juce::var& width)
{
    auto* properties = SettingsManager::getInstance().getProperties();

    if (width.isVoid())
        properties->removeValue (SettingsManager::windowWidthKey);
    else
        properties->setValue (SettingsManager::windowWidthKey, width);

    properties->saveIfNeeded();
}

// "windowWidth" as it stands in the file on disk, read without the framework's properties
// file; empty when the file or the key is missing.
inline juce::String windowWidthOnDisk()
{
    if (auto xml = juce::parseXML (file()))
        for (auto* value : xml->getChildWithTagNameIterator ("VALUE"))
            if (value->getStringAttribute ("name") == SettingsManager::windowWidthKey)
                return value->getStringAttribute ("val");

    return {};
}
} // namespace StoredSettings
