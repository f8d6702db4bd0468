#pragma once

#include <optional>
#include <string>
#include <vector>

// The class list of a VST3 module's factory, read through the SDK's own interfaces after the
// entry sequence a host runs (ModuleEntry, GetPluginFactory, ..., ModuleExit).
namespace Vst3Factory
{
struct ClassEntry
{
    std::string category; // for example "Audio Module Class"
    std::string name;
    std::string classId; // the 16 bytes as 32 upper-case hexadecimal digits
};

struct Description
{
    std::string vendor, url, email;
    int flags = 0;
    std::vector<ClassEntry> classes;
};

// Category names the VST3 SDK gives the processor component and the edit controller.
extern const char* const audioEffectCategory;
extern const char* const controllerCategory;

// The SDK's flag saying that the classes' strings are Unicode.
extern const int unicodeFlag;

// std::nullopt when the shared object does not load or lacks an entry point.
std::optional<Description> read (const std::string& sharedObjectPath);
} // namespace Vst3Factory
