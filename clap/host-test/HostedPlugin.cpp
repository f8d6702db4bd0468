/*
 * Wraps one CLAP plug-in instance for tests and keeps the host-side flags (initialised, active,
 * processing) that decide which calls may reach the plug-in. The constructor creates and
 * initialises the instance through the module's factory. activate and deactivate bracket
 * processing, and process and onAudioThread start processing lazily on the separate audio thread
 * before running their work. honourRestartRequest compares the test host's atomic request counter
 * with the count already handled and cycles activation with the stored settings. Parameter, port,
 * state and latency queries fetch their extension on each call and give empty results when the
 * plug-in lacks it.
 */
#include "HostedPlugin.h"

#include "MemoryStreams.h"

#include <cmath>

namespace ClapTestHost
{
// If the module has no factory or creation fails, the constructor returns with plugin null and
// initialised false, so isReady reports false and destroy does nothing.
HostedPlugin::HostedPlugin (const ClapModule& module, const std::string& pluginId, TestHost::Options options)
    : testHost (std::make_unique<TestHost> (options))
    , audioThread (std::make_unique<AudioThread>())
{
    const auto* factory = module.pluginFactory();

    if (factory == nullptr)
        return;

    plugin = factory->create_plugin (factory, testHost->clapHost(), pluginId.c_str());

    if (plugin == nullptr)
        return;

    // The host is handed the instance before init runs; destroy later detaches it again with null.
    testHost->attach (plugin);
    initialised = plugin->init (plugin);
}

HostedPlugin::~HostedPlugin() { destroy(); }

// The instance is deactivated (which first stops processing) before it is destroyed, and plugin is
// nulled so that a second call, such as the one from the destructor, returns at once.
void HostedPlugin::destroy()
{
    if (plugin == nullptr)
        return;

    deactivate();
    plugin->destroy (plugin);
    plugin = nullptr;
    initialised = false;
    testHost->attach (nullptr);
}

// Refuses when not initialised or already active. CLAP's activate takes the minimum frame count
// before the maximum, the reverse of this method's parameters. The rate and maximum are stored
// only on success, for honourRestartRequest.
bool HostedPlugin::activate (double sampleRate, uint32_t maxFrames, uint32_t minFrames)
{
    if (! initialised || active)
        return false;

    active = plugin->activate (plugin, sampleRate, minFrames, maxFrames);

    if (active)
    {
        activeSampleRate = sampleRate;
        activeMaxFrames = maxFrames;
        testHost->setPluginActive (true);
    }

    return active;
}

// stop_processing runs on the audio thread, where start_processing ran, and plug-in deactivate
// runs on the caller's thread. Clearing processing makes the next process call start processing
// again.
void HostedPlugin::deactivate()
{
    if (! active)
        return;

    if (processing)
    {
        audioThread->run ([this]
                          { plugin->stop_processing (plugin); });
        processing = false;
    }

    plugin->deactivate (plugin);
    active = false;
    testHost->setPluginActive (false);
}

// The counter is recorded even when inactive, so a request made while inactive is used up and not
// acted on later. Example: counter 2, honoured 1, active: honoured becomes 2, and the plug-in is
// deactivated and reactivated with the stored rate and maximum, minimum frames defaulting to 1.
// The result is that of activate, so false if reactivation fails.
bool HostedPlugin::honourRestartRequest()
{
    if (testHost->restartRequests.load() <= restartsHonoured)
        return false;

    restartsHonoured = testHost->restartRequests.load();

    if (! active)
        return false;

    deactivate();
    return activate (activeSampleRate, activeMaxFrames);
}

// status stays CLAP_PROCESS_ERROR if start_processing fails; processing then stays false and the
// next block tries again. The by-reference captures need run to finish the job before it returns.
clap_process_status HostedPlugin::process (const clap_process_t& block)
{
    clap_process_status status = CLAP_PROCESS_ERROR;

    audioThread->run ([&]
                      {
                          if (! processing)
                              processing = plugin->start_processing (plugin);

                          if (processing)
                              status = plugin->process (plugin, &block); });

    return status;
}

// Unlike process, the job runs even if start_processing failed.
void HostedPlugin::onAudioThread (const std::function<void()>& job)
{
    audioThread->run ([&]
                      {
                          if (! processing)
                              processing = plugin->start_processing (plugin);

                          job(); });
}

void HostedPlugin::flush (const InputEvents& in, OutputEvents& out) { flush (in, out.list()); }

// The thread is chosen by the active flag alone. Without the params extension nothing is flushed
// and out is left untouched.
void HostedPlugin::flush (const InputEvents& in, const clap_output_events_t* out)
{
    const auto* params = extension<clap_plugin_params_t> (CLAP_EXT_PARAMS);

    if (params == nullptr)
        return;

    if (active)
        audioThread->run ([&]
                          { params->flush (plugin, in.list(), out); });
    else
        params->flush (plugin, in.list(), out);
}

// Both event lists are temporary, so whatever the plug-in writes to the output events is
// discarded.
void HostedPlugin::setParameter (clap_id id, double newValue)
{
    InputEvents in;
    OutputEvents out;
    in.addParameterValue (id, newValue);
    flush (in, out);
}

// Indices whose get_info fails are skipped, so the result can be shorter than the count and
// positions need not match parameter indices. count is called again on each pass.
std::vector<clap_param_info_t> HostedPlugin::parameterInfos() const
{
    std::vector<clap_param_info_t> result;

    if (const auto* params = extension<clap_plugin_params_t> (CLAP_EXT_PARAMS))
    {
        for (uint32_t i = 0; i < params->count (plugin); ++i)
        {
            clap_param_info_t info {};

            if (params->get_info (plugin, i, &info))
                result.push_back (info);
        }
    }

    return result;
}

// The first parameter whose name matches exactly wins; each call fetches all infos afresh.
std::optional<clap_param_info_t> HostedPlugin::parameterNamed (const std::string& name) const
{
    for (const auto& info : parameterInfos())
        if (name == info.name)
            return info;

    return std::nullopt;
}

std::optional<double> HostedPlugin::value (clap_id id) const
{
    double result = 0.0;
    const auto* params = extension<clap_plugin_params_t> (CLAP_EXT_PARAMS);

    if (params != nullptr && params->get_value (plugin, id, &result))
        return result;

    return std::nullopt;
}

std::optional<std::string> HostedPlugin::text (clap_id id, double valueToShow) const
{
    // The buffer is zeroed and its full size passed to the plug-in.
    char display[CLAP_NAME_SIZE] {};
    const auto* params = extension<clap_plugin_params_t> (CLAP_EXT_PARAMS);

    if (params != nullptr && params->value_to_text (plugin, id, valueToShow, display, sizeof (display)))
        return std::string (display);

    return std::nullopt;
}

std::optional<double> HostedPlugin::valueForText (clap_id id, const std::string& displayed) const
{
    double result = 0.0;
    const auto* params = extension<clap_plugin_params_t> (CLAP_EXT_PARAMS);

    if (params != nullptr && params->text_to_value (plugin, id, displayed.c_str(), &result))
        return result;

    return std::nullopt;
}

std::vector<clap_audio_port_info_t> HostedPlugin::ports (bool isInput) const
{
    std::vector<clap_audio_port_info_t> result;

    if (const auto* audioPorts = extension<clap_plugin_audio_ports_t> (CLAP_EXT_AUDIO_PORTS))
    {
        for (uint32_t i = 0; i < audioPorts->count (plugin, isInput); ++i)
        {
            clap_audio_port_info_t info {};

            if (audioPorts->get (plugin, i, isInput, &info))
                result.push_back (info);
        }
    }

    return result;
}

// maxChunk caps the bytes taken per write, so a test can check that the plug-in keeps writing
// after partial writes; with the default the whole write is taken in one call.
std::optional<std::vector<unsigned char>> HostedPlugin::saveState (size_t maxChunk) const
{
    const auto* state = extension<clap_plugin_state_t> (CLAP_EXT_STATE);
    MemoryOutputStream stream (maxChunk);

    if (state == nullptr || ! state->save (plugin, stream.stream()))
        return std::nullopt;

    return stream.bytes();
}

// maxChunk likewise caps each read, making the plug-in loop to read its state.
bool HostedPlugin::loadState (const std::vector<unsigned char>& bytes, size_t maxChunk)
{
    const auto* state = extension<clap_plugin_state_t> (CLAP_EXT_STATE);
    MemoryInputStream stream (bytes, maxChunk);
    return state != nullptr && state->load (plugin, stream.stream());
}

std::optional<uint32_t> HostedPlugin::latency() const
{
    if (const auto* latencyExtension = extension<clap_plugin_latency_t> (CLAP_EXT_LATENCY))
        return latencyExtension->get (plugin);

    return std::nullopt;
}
} // namespace ClapTestHost
