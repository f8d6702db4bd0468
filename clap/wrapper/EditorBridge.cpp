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

    // The size the holder takes for an editor of the given size in its own units.
    juce::Rectangle<int> hostAreaFor (int editorWidth, int editorHeight) const
    {
        if (editor == nullptr)
            return {};

        return getLocalArea (editor.get(), juce::Rectangle<int> (editorWidth, editorHeight)).withPosition (0, 0);
    }

    // Gives the editor a size in its own units; the holder follows.
    void setEditorSize (int editorWidth, int editorHeight)
    {
        if (editor == nullptr)
            return;

        {
            const juce::ScopedValueSetter<bool> guard (resizingEditor, true);
            editor->setSize (editorWidth, editorHeight);
        }

        fitToEditor();
    }

    void paint (juce::Graphics& g) override { g.fillAll (juce::Colours::black); }

    // The framework asks for a resized window's repaint before its X window takes the new size,
    // and the window clips repaints to the size it has, so only the old area would be repainted;
    // the rest would wait for the X server's expose events. By now the X window has the new size.
    void resized() override { repaint(); }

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

    const auto editorSize = editorSizeFor (width, height);
    const auto area = holder->hostAreaFor (editorSize.x, editorSize.y);
    width = (uint32_t) area.getWidth();
    height = (uint32_t) area.getHeight();
    return true;
}

int EditorBridge::editorUnitsShownAs (uint32_t pixels, bool horizontal) const
{
    // An editor without limits still gets a size a component can have.
    constexpr double largestSide = 1 << 16;
    const auto estimate = juce::roundToInt (juce::jlimit (1.0, largestSide, (double) pixels / scale));

    // The host's pixels are the editor's units scaled and rounded up to whole pixels; one of the
    // neighbours of the estimate may be the length that shows as exactly that many.
    for (const auto candidate : { estimate, estimate - 1, estimate + 1 })
    {
        if (candidate < 1)
            continue;

        const auto area = holder->hostAreaFor (candidate, candidate);

        if ((uint32_t) (horizontal ? area.getWidth() : area.getHeight()) == pixels)
            return candidate;
    }

    return estimate;
}

juce::Point<int> EditorBridge::editorSizeFor (uint32_t width, uint32_t height) const
{
    // Whole editor units, within the editor's limits, that show as exactly the host's size where
    // one does: offered the size it answered with, the editor answers with it again.
    auto editorWidth = editorUnitsShownAs (width, true);
    auto editorHeight = editorUnitsShownAs (height, false);
    auto* constrainer = holder->getEditor()->getConstrainer();

    if (constrainer == nullptr)
        return { editorWidth, editorHeight };

    const auto minimumHeight = constrainer->getMinimumHeight();
    const auto maximumHeight = constrainer->getMaximumHeight();
    editorWidth = juce::jlimit (constrainer->getMinimumWidth(), constrainer->getMaximumWidth(), editorWidth);
    editorHeight = juce::jlimit (minimumHeight, maximumHeight, editorHeight);

    const auto aspect = constrainer->getFixedAspectRatio();

    if (aspect <= 0.0)
        return { editorWidth, editorHeight };

    // The height follows the whole width, within the height's limits.
    const auto heightFor = [aspect] (int units)
    { return juce::roundToInt ((double) units / aspect); };

    if (heightFor (editorWidth) > maximumHeight)
        editorWidth = (int) std::floor ((double) maximumHeight * aspect);
    else if (heightFor (editorWidth) < minimumHeight)
        editorWidth = (int) std::ceil ((double) minimumHeight * aspect);

    return { editorWidth, heightFor (editorWidth) };
}

bool EditorBridge::setSize (uint32_t width, uint32_t height)
{
    // Only a size taken exactly as given is accepted; for any other the host asks adjust_size.
    auto usable = std::make_pair (width, height);

    if (! adjustSize (usable.first, usable.second) || usable != std::make_pair (width, height))
        return false;

    if (canResize())
    {
        const auto editorSize = editorSizeFor (width, height);
        holder->setEditorSize (editorSize.x, editorSize.y);
    }

    uint32_t takenWidth = 0, takenHeight = 0;
    return getSize (takenWidth, takenHeight) && takenWidth == width && takenHeight == height;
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
