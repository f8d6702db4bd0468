/*
 * Loads a VST3 module with the dynamic linker and runs a host's entry sequence by hand:
 * ModuleEntry, GetPluginFactory, reading the factory and class infos, releasing the factory,
 * ModuleExit, then unloading. The helpers copy the SDK's fixed structures into the plain
 * Description, with class ids as hexadecimal text.
 */
#include "Vst3Factory.h"

#include <juce_core/juce_core.h>

// The SDK headers are included with these GCC and Clang warnings silenced.
JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wshadow", "-Wnon-virtual-dtor", "-Wunused-parameter", "-Wextra-semi")
#include <pluginterfaces/base/ipluginbase.h>
#include <pluginterfaces/vst/ivstaudioprocessor.h>
#include <pluginterfaces/vst/ivsteditcontroller.h>
JUCE_END_IGNORE_WARNINGS_GCC_LIKE

#include <dlfcn.h>

namespace Vst3Factory
{
const char* const audioEffectCategory = kVstAudioEffectClass;
const char* const controllerCategory = kVstComponentControllerClass;
const int unicodeFlag = Steinberg::PFactoryInfo::kUnicode;

namespace
{
    std::string hexOf (const Steinberg::TUID id)
    {
        static const char digits[] = "0123456789ABCDEF";
        std::string text;

        for (int i = 0; i < 16; ++i)
        {
            // Each byte becomes two digits, high nibble first; byte 0x3C gives "3C", so the 16
            // bytes make 32 characters.
            const auto byte = static_cast<unsigned char> (id[i]);
            text += digits[byte >> 4];
            text += digits[byte & 0x0f];
        }

        return text;
    }

    Description describe (Steinberg::IPluginFactory& factory)
    {
        Description description;

        Steinberg::PFactoryInfo info;

        // When the factory info fails, vendor, url and email stay empty and flags stays 0, but the
        // classes are still listed.
        if (factory.getFactoryInfo (&info) == Steinberg::kResultOk)
        {
            description.vendor = info.vendor;
            description.url = info.url;
            description.email = info.email;
            description.flags = info.flags;
        }

        for (Steinberg::int32 i = 0; i < factory.countClasses(); ++i)
        {
            Steinberg::PClassInfo classInfo;

            // Classes whose info fails are skipped, so the list can be shorter than countClasses.
            if (factory.getClassInfo (i, &classInfo) == Steinberg::kResultOk)
                description.classes.push_back ({ classInfo.category, classInfo.name, hexOf (classInfo.cid) });
        }

        return description;
    }
} // namespace

std::optional<Description> read (const std::string& sharedObjectPath)
{
    auto* handle = ::dlopen (sharedObjectPath.c_str(), RTLD_NOW | RTLD_LOCAL);

    if (handle == nullptr)
        return std::nullopt;

    using ModuleEntryFunction = bool (*) (void*);
    using ModuleExitFunction = bool (*)();
    using GetFactoryFunction = Steinberg::IPluginFactory*(PLUGIN_API*) ();

    const auto moduleEntry = reinterpret_cast<ModuleEntryFunction> (::dlsym (handle, "ModuleEntry"));
    const auto moduleExit = reinterpret_cast<ModuleExitFunction> (::dlsym (handle, "ModuleExit"));
    const auto getFactory = reinterpret_cast<GetFactoryFunction> (::dlsym (handle, "GetPluginFactory"));

    std::optional<Description> result;

    // Nothing runs unless all three entry points exist; the && chain calls ModuleEntry last, and
    // ModuleExit only after it succeeded.
    if (moduleEntry != nullptr && moduleExit != nullptr && getFactory != nullptr && moduleEntry (handle))
    {
        if (auto* factory = getFactory())
        {
            result = describe (*factory);
            // The reference GetPluginFactory handed out is returned before the module exits.
            factory->release();
        }

        moduleExit();
    }

    ::dlclose (handle);
    return result;
}
} // namespace Vst3Factory
