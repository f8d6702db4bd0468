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

    static const auto untouched = []
    {
        ZeltoAudioProcessor processor;
        return StateChecks::saved (processor);
    }();

    ZeltoAudioProcessor processor;
    const auto xml = PresetFile::read (file);

    // A refused preset changes nothing, and the untouched state saves as it should (the first
    // input checks it).
    if (xml == nullptr || ! StateRestore::install (*xml, processor.parameters, false))
    {
        require (StateChecks::saved (processor) == untouched, "a refused preset to change nothing");

        static const bool untouchedChecked = (StateChecks::requireSavedAsInForce (processor), true);
        (void) untouchedChecked;
        return 0;
    }

    StateChecks::requireSavedAsInForce (processor);
    return 0;
}
