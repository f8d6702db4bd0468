#include "clap/wrapper/EditorBridge.h"

#include <cstring>

namespace ClapWrapper
{
// Hosts the editor as its only child. The holder is what the host window contains: its size
// is the editor's, scaled.
class EditorBridge::Holder : public juce::Component
{
public:
    Holder (juce::AudioProcessor& processorIn, std::function<void (int, int)> onEditorResizedIn)
        : processor (processorIn)
        , onEditorResized (std::move (onEditorResizedIn))
    {
        setOpaque (true);
        editor.reset (processor.createEditorIfNeeded());

        if (editor != nullptr)
        {
            addAndMakeVisible (*editor);
            editor->setTopLeftPosition (0, 0);
            fitToEditor();
        }
    }

    ~Holder() override
    {
        if (editor != nullptr)
        {
            juce::PopupMenu::dismissAllActiveMenus();
            processor.editorBeingDeleted (editor.get());
            editor.reset();
        }
    }

    juce::AudioProcessorEditor* getEditor() const noexcept { return editor.get(); }

    juce::Rectangle<int> editorBoundsHere() const
    {
        if (editor == nullptr)
            return {};

        return getLocalArea (editor.get(), editor->getLocalBounds()).withPosition (0, 0);
    }

    void applyScale (float scale)
    {
        if (editor == nullptr)
            return;

        const juce::ScopedValueSetter<bool> guard (resizingEditor, true);
        editor->setScaleFactor (scale);
        fitToEditor();
    }

    // Sets the holder to a size the host chose and gives the editor that area.
    void setSizeFromHost (int width, int height)
    {
        {
            const juce::ScopedValueSetter<bool> guard (resizingEditor, true);
            setSize (width, height);

            if (editor != nullptr)
                editor->setBounds (editor->getLocalArea (this, getLocalBounds()).withPosition (0, 0));
        }

        // The editor may have rounded the area; the window follows what it really took.
        fitToEditor();
    }

    void paint (juce::Graphics& g) override { g.fillAll (juce::Colours::black); }

    void childBoundsChanged (juce::Component*) override
    {
        if (resizingEditor)
            return;

        const auto wanted = editorBoundsHere();

        if (wanted.getWidth() != getWidth() || wanted.getHeight() != getHeight())
        {
            fitToEditor();
            onEditorResized (getWidth(), getHeight());
        }
    }

private:
    void fitToEditor()
    {
        const juce::ScopedValueSetter<bool> guard (resizingEditor, true);
        const auto bounds = editorBoundsHere();
        setSize (bounds.getWidth(), bounds.getHeight());
    }

    juce::AudioProcessor& processor;
    std::function<void (int, int)> onEditorResized;
    std::unique_ptr<juce::AudioProcessorEditor> editor;
    bool resizingEditor = false;
};

EditorBridge::EditorBridge (juce::AudioProcessor& processorIn, const clap_host_t& hostIn, const clap_host_gui_t* hostGuiIn)
    : processor (processorIn)
    , host (hostIn)
    , hostGui (hostGuiIn)
{
}

EditorBridge::~EditorBridge() { destroy(); }

bool EditorBridge::isApiSupported (const char* api, bool isFloating) const noexcept
{
    return processor.hasEditor() && ! isFloating && api != nullptr && std::strcmp (api, CLAP_WINDOW_API_X11) == 0;
}

bool EditorBridge::create()
{
    if (holder != nullptr || ! processor.hasEditor())
        return false;

    holder = std::make_unique<Holder> (processor,
                                       [this] (int width, int height)
                                       {
        if (hostGui != nullptr)
            hostGui->request_resize (&host, (uint32_t) width, (uint32_t) height);
    });

    if (holder->getEditor() == nullptr)
    {
        holder.reset();
        return false;
    }

    holder->applyScale (scale);
    return true;
}

void EditorBridge::destroy()
{
    if (holder == nullptr)
        return;

    holder->setVisible (false);
    holder->removeFromDesktop();
    holder.reset();
}

bool EditorBridge::setScale (double newScale)
{
    if (! std::isfinite (newScale) || newScale <= 0.0)
        return false;

    scale = (float) newScale;

    if (holder != nullptr)
        holder->applyScale (scale);

    return true;
}

bool EditorBridge::getSize (uint32_t& width, uint32_t& height) const
{
    if (holder == nullptr)
        return false;

    const auto bounds = holder->editorBoundsHere();
    width = (uint32_t) bounds.getWidth();
    height = (uint32_t) bounds.getHeight();
    return true;
}

bool EditorBridge::canResize() const
{
    return holder != nullptr && holder->getEditor()->isResizable();
}

bool EditorBridge::getResizeHints (clap_gui_resize_hints_t& hints) const
{
    if (holder == nullptr)
        return false;

    const auto resizable = canResize();
    hints.can_resize_horizontally = resizable;
    hints.can_resize_vertically = resizable;
    hints.preserve_aspect_ratio = false;
    hints.aspect_ratio_width = 1;
    hints.aspect_ratio_height = 1;

    if (auto* constrainer = holder->getEditor()->getConstrainer(); resizable && constrainer != nullptr)
    {
        if (const auto aspect = constrainer->getFixedAspectRatio(); aspect > 0.0)
        {
            hints.preserve_aspect_ratio = true;
            hints.aspect_ratio_width = (uint32_t) juce::roundToInt (aspect * 10000.0);
            hints.aspect_ratio_height = 10000;
        }
    }

    return true;
}

bool EditorBridge::adjustSize (uint32_t& width, uint32_t& height) const
{
    if (holder == nullptr)
        return false;

    if (! canResize())
        return getSize (width, height);

    // Work in the editor's own units, where its limits are given.
    auto editorWidth = (double) width / scale;
    auto editorHeight = (double) height / scale;

    if (auto* constrainer = holder->getEditor()->getConstrainer())
    {
        editorWidth = juce::jlimit ((double) constrainer->getMinimumWidth(), (double) constrainer->getMaximumWidth(), editorWidth);
        editorHeight = juce::jlimit ((double) constrainer->getMinimumHeight(), (double) constrainer->getMaximumHeight(), editorHeight);

        if (const auto aspect = constrainer->getFixedAspectRatio(); aspect > 0.0)
        {
            editorHeight = editorWidth / aspect;

            if (editorHeight < constrainer->getMinimumHeight() || editorHeight > constrainer->getMaximumHeight())
            {
                editorHeight = juce::jlimit ((double) constrainer->getMinimumHeight(), (double) constrainer->getMaximumHeight(), editorHeight);
                editorWidth = editorHeight * aspect;
            }
        }
    }

    width = (uint32_t) juce::jmax (1, juce::roundToInt (editorWidth * scale));
    height = (uint32_t) juce::jmax (1, juce::roundToInt (editorHeight * scale));
    return true;
}

bool EditorBridge::setSize (uint32_t width, uint32_t height)
{
    if (holder == nullptr || ! canResize())
        return false;

    adjustSize (width, height);
    holder->setSizeFromHost ((int) width, (int) height);
    return true;
}

bool EditorBridge::setParent (const clap_window_t& window)
{
    if (holder == nullptr || window.api == nullptr || std::strcmp (window.api, CLAP_WINDOW_API_X11) != 0 || window.x11 == 0)
        return false;

    holder->addToDesktop (0, (void*) window.x11);
    return holder->isOnDesktop();
}

bool EditorBridge::show()
{
    if (holder == nullptr)
        return false;

    holder->setVisible (true);
    return true;
}

bool EditorBridge::hide()
{
    if (holder == nullptr)
        return false;

    holder->setVisible (false);
    return true;
}
} // namespace ClapWrapper
