#include "support/OpenEditor.h"

#include <gtest/gtest.h>

#include <set>

// The window remembers its width in the settings file: half a second after the last layout at
// another width, and again when it closes.

namespace
{
// Runs the message loop until the condition holds or a generous deadline passes, calling the
// observer at every turn.
bool runMessagesUntil (const std::function<bool()>& condition, const std::function<void()>& observe = {})
{
    const auto deadline = juce::Time::getMillisecondCounter() + 30000;

    while (! condition())
    {
        if (juce::Time::getMillisecondCounter() > deadline)
            return false;

        juce::MessageManager::getInstance()->runDispatchLoopUntil (5);

        if (observe)
            observe();
    }

    return true;
}

// Opens the editor at the stored width and lets its first save pass.
void settle (OpenEditor& editor)
{
    ASSERT_TRUE (runMessagesUntil ([&]
                                   { return ! editor->isTimerRunning(); }));
}
} // namespace

TEST (EditorWidthMemory, TheFirstOpeningWritesTheWidthItOpenedAt)
{
    StoredSettings::setWindowWidth ({});
    ZeltoAudioProcessor processor;
    OpenEditor editor (processor);

    // The construction's first layout, at 320 x 320, started the save.
    EXPECT_TRUE (editor->isTimerRunning());
    EXPECT_EQ (StoredSettings::windowWidthOnDisk(), "");

    EXPECT_TRUE (runMessagesUntil ([]
                                   { return StoredSettings::windowWidthOnDisk() == "640"; }));
    EXPECT_FALSE (editor->isTimerRunning());
}

TEST (EditorWidthMemory, ResizesInQuickSuccessionAreWrittenOnceWithTheLastWidth)
{
    StoredSettings::setWindowWidth (640);
    ZeltoAudioProcessor processor;
    OpenEditor editor (processor);
    settle (editor);

    editor->setSize (800, 925);
    editor->setSize (900, 1041);
    EXPECT_EQ (StoredSettings::windowWidthOnDisk(), "640") << "written before the size settled";

    std::set<juce::String> seen;
    EXPECT_TRUE (runMessagesUntil ([]
                                   { return StoredSettings::windowWidthOnDisk() == "900"; },
                                   [&]
                                   { seen.insert (StoredSettings::windowWidthOnDisk()); }));
    EXPECT_EQ (seen.count ("800"), 0u);
    EXPECT_FALSE (editor->isTimerRunning());

    // A layout at the saved width starts nothing.
    editor->setSize (900, 1000);
    EXPECT_FALSE (editor->isTimerRunning());
}

TEST (EditorWidthMemory, ClosingWritesTheWidthAtOnce)
{
    StoredSettings::setWindowWidth (640);
    ZeltoAudioProcessor processor;
    OpenEditor editor (processor);
    settle (editor);

    editor->setSize (800, 925);
    EXPECT_EQ (StoredSettings::windowWidthOnDisk(), "640");
    editor.close();
    EXPECT_EQ (StoredSettings::windowWidthOnDisk(), "800");
}

TEST (EditorWidthMemory, AWidthOutsideTheLimitsIsWrittenClamped)
{
    StoredSettings::setWindowWidth (640);
    ZeltoAudioProcessor processor;
    OpenEditor editor (processor);
    settle (editor);

    editor->setSize (200, 231);
    EXPECT_TRUE (runMessagesUntil ([]
                                   { return StoredSettings::windowWidthOnDisk() == "320"; }));

    editor->setSize (2000, 2313);
    editor.close();
    EXPECT_EQ (StoredSettings::windowWidthOnDisk(), "1280");
}

TEST (EditorWidthMemory, TheNextEditorOpensAtTheWidthTheLastOneClosedAt)
{
    StoredSettings::setWindowWidth (640);
    ZeltoAudioProcessor processor;

    {
        OpenEditor editor (processor);
        editor->setSize (480, 555);
    }

    OpenEditor editor (processor);
    EXPECT_EQ (editor->getWidth(), 480);
    EXPECT_EQ (editor->getHeight(), 555);
}
