/*
 * Keeps the shown preset's name and the file it came from, and turns clicks into loads, saves and
 * deletes on the parameter tree. Menu picks and arrow steps both go through load, which changes
 * the name, file and painting only after a file installs. The menu and the save dialog answer
 * later and reach the bar through safe pointers, so a bar deleted meanwhile drops the answer.
 * Hover highlighting and clicks take their zone from the same geometry.
 */
#include "editor/presets/PresetBar.h"

#include "editor/presets/PresetBarGeometry.h"
#include "editor/presets/PresetFile.h"
#include "editor/presets/PresetManager.h"
#include "engine/StateRestore.h"
#include "ui/Typography.h"

PresetBar::PresetBar (juce::AudioProcessorValueTreeState& parametersToUse)
    : parameters (parametersToUse)
{
}

PresetBar::~PresetBar() = default;

juce::StringArray PresetBar::listFactoryPresets() const
{
    return PresetManager::scanPresets (PresetManager::getFactoryPresetsDirectory());
}

juce::StringArray PresetBar::listUserPresets() const
{
    return PresetManager::scanPresets (PresetManager::getInstance().getUserPresetsDirectory());
}

// Factory names first, then user names, each part sorted on its own; a name in both parts
// appears twice.
juce::StringArray PresetBar::listAllPresets() const
{
    auto all = listFactoryPresets();
    all.addArray (listUserPresets());
    return all;
}

bool PresetBar::isInUserFolder (const juce::File& file) const
{
    // An empty File never counts, and only the direct parent is compared, so a file in a subfolder
    // of the user folder is not treated as a user preset.
    return file != juce::File() && file.getParentDirectory() == PresetManager::getInstance().getUserPresetsDirectory();
}

bool PresetBar::shownPresetIsAUserFile() const
{
    // Also requires a regular file, so one removed or replaced outside the editor no longer offers
    // delete or fills the save field.
    return isInUserFolder (presetFile) && presetFile.existsAsFile();
}

void PresetBar::doLoad (const juce::String& name)
{
    // The success flag is dropped: a failed load leaves the name, file and parameters as they
    // were.
    load (name);
}

bool PresetBar::load (const juce::String& name)
{
    // User folder first, so a user preset named like a factory one wins; a user file that fails to
    // install falls back to the factory file of that name.
    const juce::File folders[] = { PresetManager::getInstance().getUserPresetsDirectory(),
                                   PresetManager::getFactoryPresetsDirectory() };

    for (const auto& folder : folders)
    {
        if (! folder.isDirectory())
            continue;

        const auto file = PresetFile::inFolder (folder, name);
        const auto xml = PresetFile::read (file);

        // Unlike a host state, a preset's root must be exactly the tree's type.
        if (xml == nullptr || ! StateRestore::install (*xml, parameters, false))
            continue;

        // An empty name is shown as the initial name, so the bar never paints a blank.
        presetName = name.isEmpty() ? juce::String (initName) : name;
        presetFile = file;
        repaint();
        return true;
    }

    return false;
}

// An entry that does not load (damaged, a pipe, a dangling link) is passed over, so it cannot
// stop the arrows; after one full round without a load nothing has changed.
void PresetBar::step (PresetStepping::Direction direction)
{
    // Example: list A, B, C with B shown; next tries C, A, B and previous tries A, C, B, stopping
    // at the first that loads. Empty names are skipped without a load attempt.
    for (const auto& name : PresetStepping::order (listAllPresets(), presetName, direction))
        if (name.isNotEmpty() && load (name))
            return;
}

PresetMenu PresetBar::createPresetMenu() const
{
    return { listFactoryPresets(), listUserPresets(), presetName, shownPresetIsAUserFile() };
}

void PresetBar::showPresetMenu()
{
    // The callback keeps the lists as shown: a file added or removed meanwhile moves no id.
    auto model = std::make_shared<PresetMenu> (createPresetMenu());

    // The result comes later on the message thread; the SafePointer becomes null if the bar was
    // deleted first.
    model->createMenu().showMenuAsync (juce::PopupMenu::Options().withTargetComponent (this),
                                       [safeThis = juce::Component::SafePointer<PresetBar> (this), model] (int result)
                                       {
        if (safeThis == nullptr)
            return;

        // A dismissed menu gives zero, which choiceFor maps to none.
        const auto choice = model->choiceFor (result);

        switch (choice.action)
        {
            case PresetMenu::Action::load:
                safeThis->doLoad (choice.presetName);
                break;
            case PresetMenu::Action::save:
                safeThis->showSaveDialog();
                break;
            case PresetMenu::Action::remove:
                safeThis->deleteShownPreset();
                break;
            case PresetMenu::Action::none:
                break;
        }
    });
}

void PresetBar::showSaveDialog()
{
    // No associated component is given; enterModalState below is told to delete the window, so
    // nothing else frees it.
    auto* window = new juce::AlertWindow ("Save Preset", "Enter a name for this preset:", juce::MessageBoxIconType::NoIcon, nullptr);

    // The field starts with the shown name only for a user file, so pressing Save at once
    // overwrites it; a factory or initial name starts empty.
    window->addTextEditor ("name", shownPresetIsAUserFile() ? presetName : juce::String(), "Preset name:", false);
    // Return triggers Save (1) and Escape triggers Cancel (0); the callback saves only on 1.
    window->addButton ("Save", 1, juce::KeyPress (juce::KeyPress::returnKey));
    window->addButton ("Cancel", 0, juce::KeyPress (juce::KeyPress::escapeKey));

    // The window deletes itself after this callback has run.
    window->enterModalState (true,
                             juce::ModalCallbackFunction::create (
                                 [safeThis = juce::Component::SafePointer<PresetBar> (this), window] (int result)
                                 {
        if (safeThis != nullptr && result == 1)
            safeThis->saveAs (window->getTextEditorContents ("name"));
                             }),
                             true);
}

void PresetBar::saveAs (const juce::String& typedName)
{
    const auto userFolder = PresetManager::getInstance().getUserPresetsDirectory();
    // Trimmed here only to compare with the shown name; control characters are removed further
    // down.
    auto typed = typedName.trim();
    juce::File file;

    // Saving under the shown name writes the file the shown preset came from, whatever its name,
    // and keeps that name (the field trims it).
    if (typed == presetName.trim() && isInUserFolder (presetFile))
    {
        typed = presetName;
        file = presetFile;
    }
    else
    {
        // Control characters go before the emptiness check, so a name of only tabs or spaces is
        // refused.
        typed = PresetManager::removeControlCharacters (typed).trim();

        if (typed.isEmpty())
            return;

        // The file gets the sanitised form, cut to the byte limit, while the shown name keeps the
        // typed form; an empty result, as for "..", refuses the save.
        const auto fileName = PresetManager::sanitiseName (typed);

        if (fileName.isEmpty())
            return;

        // A new name that matches an existing user file replaces that file.
        file = PresetFile::inFolder (userFolder, fileName);
    }

    // copyState flushes the parameter values into the tree and copies it under the tree's lock.
    if (! PresetFile::write (parameters.copyState(), file))
    {
        // On failure the bar keeps its old name and file.
        onFailure ("Preset not saved", "\"" + typed + "\" could not be written to " + userFolder.getFullPathName() + ".");
        return;
    }

    presetName = typed;
    presetFile = file;
    repaint();
}

void PresetBar::deleteShownPreset()
{
    // Factory presets and the initial state have no user file, so nothing is deleted.
    if (! isInUserFolder (presetFile))
        return;

    // A file that is already gone is not looked for under another name.
    if (presetFile.exists() || presetFile.isSymbolicLink())
    {
        // deleteFile would also remove an empty folder of that name.
        if (presetFile.isDirectory() || ! presetFile.deleteFile())
        {
            onFailure ("Preset not deleted", "\"" + presetName + "\" could not be removed from " + presetFile.getParentDirectory().getFullPathName() + ".");
            return;
        }
    }

    // Reached also when the file was already gone; only the name and file reset, the parameter
    // values stay as they are.
    presetName = initName;
    presetFile = juce::File();
    repaint();
}

void PresetBar::showFailureAlert (const juce::String& title, const juce::String& message)
{
    juce::AlertWindow::showMessageBoxAsync (juce::MessageBoxIconType::WarningIcon, title, message);
}

void PresetBar::updateHoverZone (const juce::MouseEvent& e)
{
    const auto zone = (int) PresetBarGeometry::zoneAt (e.x, getWidth(), getHeight());

    // Repaints only when the zone changes, not on every move within one.
    if (zone != hoverZone)
    {
        hoverZone = zone;
        repaint();
    }
}

void PresetBar::mouseMove (const juce::MouseEvent& e)
{
    updateHoverZone (e);
}

void PresetBar::mouseEnter (const juce::MouseEvent& e)
{
    updateHoverZone (e);
}

void PresetBar::mouseExit (const juce::MouseEvent&)
{
    hoverZone = PresetBarGeometry::noZone;
    repaint();
}

void PresetBar::mouseDown (const juce::MouseEvent& e)
{
    // zoneAt only returns the three real zones; noZone is listed so every enumerator is covered.
    switch (PresetBarGeometry::zoneAt (e.x, getWidth(), getHeight()))
    {
        case PresetBarGeometry::previousZone:
            step (PresetStepping::Direction::previous);
            break;
        case PresetBarGeometry::nextZone:
            step (PresetStepping::Direction::next);
            break;
        case PresetBarGeometry::nameZone:
        case PresetBarGeometry::noZone:
            showPresetMenu();
            break;
    }
}

void PresetBar::paint (juce::Graphics& g)
{
    using namespace PresetBarGeometry;

    const auto width = getWidth();
    const auto height = getHeight();

    g.setColour (juce::Colours::black.withAlpha (0.25f));
    g.fillRoundedRectangle (getLocalBounds().toFloat(), 5.0f);

    g.setColour (juce::Colours::white.withAlpha (0.12f));
    // Inset half a pixel and one pixel smaller so the one-pixel stroke stays inside the bounds;
    // jmax keeps the size from going negative.
    g.drawRoundedRectangle (0.5f, 0.5f, (float) juce::jmax (0, width - 1), (float) juce::jmax (0, height - 1), 5.0f, 1.0f);

    // The separators run from 4 to height minus 4, so they are drawn only for heights above 8.
    if ((float) height - 4.0f > 4.0f)
    {
        g.setColour (juce::Colours::white.withAlpha (0.10f));
        g.drawVerticalLine (leftSeparatorX (height), 4.0f, (float) height - 4.0f);
        g.drawVerticalLine (rightSeparatorX (width, height), 4.0f, (float) height - 4.0f);
    }

    auto fillTriangle = [&g] (const Triangle& t, bool highlighted)
    {
        juce::Path path;
        path.addTriangle (t.tip, t.top, t.bottom);
        // A hovered arrow is drawn fully opaque, otherwise at 55 percent.
        g.setColour (juce::Colours::white.withAlpha (highlighted ? 1.0f : 0.55f));
        g.fillPath (path);
    };

    fillTriangle (previousArrow (height), hoverZone == previousZone);
    fillTriangle (nextArrow (width, height), hoverZone == nextZone);

    g.setFont (Zelto::Typography::makeFont (Zelto::Typography::latoRegular(), nameFontHeight (height)));
    g.setColour (juce::Colours::white.withAlpha (hoverZone == nameZone ? 1.0f : 0.85f));
    // The name is centred between the arrows and ends with an ellipsis when too long.
    g.drawText (presetName, nameArea (width, height), juce::Justification::centred, true);
}
