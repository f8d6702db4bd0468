#pragma once

#include "editor/presets/PresetManager.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

// The factory preset folder lies beside the test program, so every test process that ctest runs
// in parallel sees the same one. A test that lists, steps, loads or opens the preset menu holds
// this for its whole run: an exclusive lock across processes, and the folder removed before and
// after, so that each test starts with no factory presets and leaves none.
class FactoryPresets
{
public:
    FactoryPresets()
        : folder (PresetManager::getFactoryPresetsDirectory())
    {
        const auto lockFile = folder.getSiblingFile ("factory-presets.lock");
        lockDescriptor = ::open (lockFile.getFullPathName().toRawUTF8(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);

        if (lockDescriptor >= 0)
            ::flock (lockDescriptor, LOCK_EX);

        folder.deleteRecursively();
    }

    ~FactoryPresets()
    {
        folder.deleteRecursively();

        if (lockDescriptor >= 0)
            ::close (lockDescriptor); // releases the lock
    }

    const juce::File& getFolder() const { return folder; }

    FactoryPresets (const FactoryPresets&) = delete;
    FactoryPresets& operator= (const FactoryPresets&) = delete;

private:
    juce::File folder;
    int lockDescriptor = -1;
};
