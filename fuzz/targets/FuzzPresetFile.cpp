// The preset file path: any bytes as a preset file, read as the preset bar reads it and installed
// as it installs it. A refused file changes nothing; after any file, the state saved is the
// state in force, and reloads the same.

#include "editor/presets/PresetFile.h"
#include "engine/StateRestore.h"
#include "fuzz/StateChecks.h"

#include <cstdint>

using FuzzSupport::require;

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    FuzzSupport::initialiseJuce();
    FuzzSupport::deliverPendingMessages();

    const auto file = FuzzSupport::temporaryFolder().getChildFile ("Fuzz.zelto");
    require (file.replaceWithData (data, size) || size == 0, "the preset file to be written");

    ZeltoAudioProcessor processor;
    const auto xml = PresetFile::read (file);

    if (xml == nullptr || ! StateRestore::install (*xml, processor.parameters, false))
    {
        StateChecks::requireUntouched (processor);
        return 0;
    }

    StateChecks::requireSavedAsInForce (processor);
    return 0;
}
