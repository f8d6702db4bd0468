#pragma once

#include "clap/wrapper/ClapApi.h"

#include <string>
#include <vector>

namespace ClapTestHost
{
// A CLAP module loaded the way hosts load one: dlopen with every symbol resolved at once,
// clap_entry, init with the module's path, and deinit and dlclose when done.
class ClapModule
{
public:
    explicit ClapModule (std::string path);
    ~ClapModule();

    ClapModule (const ClapModule&) = delete;
    ClapModule& operator= (const ClapModule&) = delete;

    bool isLoaded() const noexcept { return factory != nullptr; }
    const std::string& error() const noexcept { return problem; }
    const std::string& path() const noexcept { return modulePath; }

    const clap_plugin_entry_t* entry() const noexcept { return moduleEntry; }
    const clap_plugin_factory_t* pluginFactory() const noexcept { return factory; }
    std::vector<const clap_plugin_descriptor_t*> descriptors() const;

private:
    std::string modulePath;
    std::string problem;
    void* handle = nullptr;
    const clap_plugin_entry_t* moduleEntry = nullptr;
    bool initialised = false;
    const clap_plugin_factory_t* factory = nullptr;
};
} // namespace ClapTestHost
