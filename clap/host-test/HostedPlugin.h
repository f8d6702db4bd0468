#pragma once

#include "AudioThread.h"
#include "ClapModule.h"
#include "EventLists.h"
#include "TestHost.h"

#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ClapTestHost
{
// One plug-in instance as a host drives it: created and initialised on the main thread (the
// test's thread), processed on a separate audio thread, activated, restarted on request and
// destroyed in the order CLAP prescribes.
class HostedPlugin
{
public:
    HostedPlugin (const ClapModule& module, const std::string& pluginId, TestHost::Options options = {});
    ~HostedPlugin();

    HostedPlugin (const HostedPlugin&) = delete;
    HostedPlugin& operator= (const HostedPlugin&) = delete;

    bool isReady() const noexcept { return initialised; }
    const clap_plugin_t* clap() const noexcept { return plugin; }
    TestHost& host() noexcept { return *testHost; }

    template <typename Extension>
    const Extension* extension (const char* id) const
    {
        return plugin != nullptr ? static_cast<const Extension*> (plugin->get_extension (plugin, id)) : nullptr;
    }

    // Destroys the instance early, keeping the host for inspection.
    void destroy();

    bool activate (double sampleRate, uint32_t maxFrames, uint32_t minFrames = 1);
    void deactivate();
    bool isActive() const noexcept { return active; }

    // Deactivates and activates again with the same settings if the plug-in asked for a restart
    // since the last call, as a host does between blocks. True if it restarted.
    bool honourRestartRequest();

    // [audio thread] Starts processing if needed and processes one block.
    clap_process_status process (const clap_process_t& block);

    // [audio thread] Starts processing if needed and runs the job there, for many blocks at once.
    void onAudioThread (const std::function<void()>& job);

    // Flushes parameters: on the audio thread while active, else on the main thread.
    void flush (const InputEvents& in, OutputEvents& out);
    void flush (const InputEvents& in, const clap_output_events_t* out);

    std::vector<clap_param_info_t> parameterInfos() const;
    std::optional<clap_param_info_t> parameterNamed (const std::string& name) const;
    std::optional<double> value (clap_id id) const;
    std::optional<std::string> text (clap_id id, double value) const;
    std::optional<double> valueForText (clap_id id, const std::string& text) const;

    std::vector<clap_audio_port_info_t> ports (bool isInput) const;

    std::optional<std::vector<unsigned char>> saveState (size_t maxChunk = std::numeric_limits<size_t>::max()) const;
    bool loadState (const std::vector<unsigned char>& bytes, size_t maxChunk = std::numeric_limits<size_t>::max());
    std::optional<uint32_t> latency() const;

    // Sets one parameter through a flush, as a host does for a change while not processing.
    void setParameter (clap_id id, double value);

private:
    std::unique_ptr<TestHost> testHost;
    std::unique_ptr<AudioThread> audioThread;
    const clap_plugin_t* plugin = nullptr;
    bool initialised = false;
    bool active = false;
    bool processing = false;
    int restartsHonoured = 0;
    double activeSampleRate = 0.0;
    uint32_t activeMaxFrames = 0;
};
} // namespace ClapTestHost
