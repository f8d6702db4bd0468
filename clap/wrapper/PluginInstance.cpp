#include "clap/wrapper/PluginInstance.h"

#include "clap/wrapper/ClapCallbacks.h"
#include "clap/wrapper/JuceLifetime.h"
#include "clap/wrapper/PluginDescriptor.h"
#include "clap/wrapper/StateStreams.h"
#include "engine/StoredXml.h"

namespace ClapWrapper
{
namespace
{
    // Set while the host's audio thread is inside process (or an active flush).
    thread_local bool onAudioThread = false;

    struct ScopedAudioThread
    {
        ScopedAudioThread() noexcept
            : previous (onAudioThread) { onAudioThread = true; }
        ~ScopedAudioThread() { onAudioThread = previous; }
        bool previous;
    };

    // Far above any state this plug-in writes; a stream that goes on longer is not one of ours.
    constexpr size_t maxStateBytes = 64 * 1024 * 1024;

    // The processor is prepared for blocks of at most this size, whatever maximum the host
    // names (CLAP allows up to 2^31 - 1); longer host blocks are processed in pieces.
    constexpr uint32_t largestProcessorBlock = 8192;

    // No host runs this slowly; far below it the engine's single-precision coefficients
    // underflow and the output stops following the input.
    constexpr double lowestSampleRate = 1.0;
} // namespace

PluginInstance::PluginInstance (const clap_host_t& hostIn)
    : host (hostIn)
{
    plugin.desc = &pluginDescriptor();
    plugin.plugin_data = this;
    ClapCallbacks::fillPluginFunctions (plugin);
}

PluginInstance::~PluginInstance()
{
    if (processor != nullptr)
        processor->removeListener (this);

    // The editor goes before its processor; the processor before JUCE's loop stops serving it.
    editorBridge.reset();

    if (active && processor != nullptr)
        processor->releaseResources();

    parameterBridge.reset();
    portsBridge.reset();
    processor.reset();
    hostMessageLoop.reset();

    if (juceStarted)
        JuceLifetime::instanceEnded();
}

PluginInstance& PluginInstance::from (const clap_plugin_t* clapPlugin) noexcept
{
    return *static_cast<PluginInstance*> (clapPlugin->plugin_data);
}

bool PluginInstance::init()
{
    if (processor != nullptr)
        return false;

    hostExtensions = HostExtensions::query (host);

    JuceLifetime::instanceStarted();
    juceStarted = true;
    hostMessageLoop = std::make_unique<HostMessageLoop> (host, hostExtensions);

    processor.reset (createPluginFilter());

    if (processor == nullptr)
        return false;

    processor->setPlayHead (&playHead);
    parameterBridge = std::make_unique<ParameterBridge> (*processor);
    portsBridge = std::make_unique<AudioPortsBridge> (*processor);
    editorBridge = std::make_unique<EditorBridge> (*processor, host, hostExtensions.gui);
    latencyKnownToHost = processor->getLatencySamples();
    processor->addListener (this);
    return true;
}

bool PluginInstance::activate (double sampleRate, uint32_t minFrames, uint32_t maxFrames)
{
    if (active || processor == nullptr || ! std::isfinite (sampleRate) || sampleRate < lowestSampleRate
        || maxFrames == 0 || minFrames > maxFrames)
        return false;

    const auto maxBlock = (int) juce::jmin (maxFrames, largestProcessorBlock);

    playHead.setSampleRate (sampleRate);
    processor->setRateAndBufferSizeDetails (sampleRate, maxBlock);
    processor->prepareToPlay (sampleRate, maxBlock);
    portsBridge->prepare (maxBlock);

    // A latency that changed while the host asked for a restart, or while preparing, is
    // reported now, the one time CLAP lets it change.
    restartRequested = false;
    latencyMayHaveChanged = true;
    handleProcessorChanges();

    active = true;
    return true;
}

void PluginInstance::deactivate()
{
    if (! active)
        return;

    active = false;
    processor->releaseResources();
}

bool PluginInstance::startProcessing() { return active; }

void PluginInstance::stopProcessing() {}

void PluginInstance::reset()
{
    if (processor != nullptr)
        processor->reset();
}

void PluginInstance::applyInputEvents (const clap_input_events_t* in)
{
    if (in == nullptr || in->size == nullptr || in->get == nullptr)
        return;

    const auto count = in->size (in);

    for (uint32_t i = 0; i < count; ++i)
    {
        const auto* event = in->get (in, i);

        if (event == nullptr)
            continue;

        if (event->space_id == CLAP_CORE_EVENT_SPACE_ID && event->type == CLAP_EVENT_TRANSPORT
            && event->size >= sizeof (clap_event_transport_t))
        {
            playHead.setTransport (reinterpret_cast<const clap_event_transport_t*> (event));
            continue;
        }

        // The processor reads its parameters once per block, so every change in the block
        // takes effect before it is processed.
        parameterBridge->applyHostEvent (*event);
    }
}

clap_process_status PluginInstance::process (const clap_process_t& block)
{
    if (! active)
        return CLAP_PROCESS_ERROR;

    const ScopedAudioThread audioThread;

    playHead.setTransport (block.transport);
    applyInputEvents (block.in_events);
    portsBridge->process (block, midi, processor->isSuspended());
    parameterBridge->writeOutputEvents (block.out_events);

    requestMainThreadWork();
    return CLAP_PROCESS_CONTINUE;
}

void PluginInstance::flushParameters (const clap_input_events_t* in, const clap_output_events_t* out)
{
    const ScopedAudioThread audioThread;

    applyInputEvents (in);
    parameterBridge->writeOutputEvents (out);
    requestMainThreadWork();
}

const void* PluginInstance::getExtension (const char* id) const
{
    if (id == nullptr || processor == nullptr)
        return nullptr;

    return ClapCallbacks::extension (id, portsBridge->configCount() > 0, processor->hasEditor());
}

void PluginInstance::onMainThread()
{
    if (hostMessageLoop != nullptr)
        hostMessageLoop->onMainThread();

    if (processor != nullptr)
        handleProcessorChanges();
}

bool PluginInstance::selectPortsConfig (clap_id configId)
{
    return ! active && portsBridge->selectConfig (configId);
}

bool PluginInstance::saveState (const clap_ostream_t& stream)
{
    juce::MemoryBlock state;
    processor->getStateInformation (state);
    return StateStreams::writeAll (stream, state.getData(), state.getSize());
}

bool PluginInstance::loadState (const clap_istream_t& stream)
{
    juce::MemoryBlock state;

    if (! StateStreams::readAll (stream, state, maxStateBytes) || state.isEmpty())
        return false;

    if (! isStateOfThisProcessor (state))
        return false;

    {
        const ParameterBridge::ScopedHostChange fromHost;
        processor->setStateInformation (state.getData(), (int) state.getSize());
    }

    if (hostExtensions.params != nullptr)
        hostExtensions.params->rescan (&host, CLAP_PARAM_RESCAN_VALUES);

    handleProcessorChanges();
    return true;
}

bool PluginInstance::isStateOfThisProcessor (const juce::MemoryBlock& state) const
{
    // The processor keeps its state as XML in JUCE's binary frame and silently ignores
    // anything else: data the framework cannot parse, or whose root differs from the root of
    // the state it writes itself. Checking the same here lets the host hear it was no state.
    const auto incoming = StoredXml::fromBinary (state.getData(), (int) state.getSize());

    if (incoming == nullptr)
        return false;

    juce::MemoryBlock own;
    processor->getStateInformation (own);
    const auto ownXml = StoredXml::fromBinary (own.getData(), (int) own.getSize());

    return ownXml == nullptr || incoming->getTagName().equalsIgnoreCase (ownXml->getTagName());
}

uint32_t PluginInstance::latency() const
{
    // An active plug-in's latency stays what the host was told until the host restarts it.
    return (uint32_t) juce::jmax (0, active ? latencyKnownToHost : processor->getLatencySamples());
}

void PluginInstance::handleProcessorChanges()
{
    if (latencyMayHaveChanged.exchange (false))
    {
        const auto current = processor->getLatencySamples();

        if (current != latencyKnownToHost)
        {
            // An active plug-in must keep its latency until the host restarts it; the new
            // figure is reported from the next activate.
            if (active)
            {
                if (! std::exchange (restartRequested, true) && host.request_restart != nullptr)
                    host.request_restart (&host);
            }
            else
            {
                latencyKnownToHost = current;

                if (hostExtensions.latency != nullptr)
                    hostExtensions.latency->changed (&host);
            }
        }
    }

    if (parameterInfoChanged.exchange (false) && hostExtensions.params != nullptr)
        hostExtensions.params->rescan (&host, CLAP_PARAM_RESCAN_INFO | CLAP_PARAM_RESCAN_TEXT | CLAP_PARAM_RESCAN_VALUES);

    if (stateChanged.exchange (false) && hostExtensions.state != nullptr)
        hostExtensions.state->mark_dirty (&host);

    if (parameterBridge->takeOverflow() && hostExtensions.params != nullptr)
        hostExtensions.params->rescan (&host, CLAP_PARAM_RESCAN_VALUES);
}

void PluginInstance::requestParameterFlush()
{
    // Inside process the queued events go out at the end of the same call.
    if (onAudioThread)
        return;

    if (hostExtensions.params != nullptr)
        hostExtensions.params->request_flush (&host);
    else if (host.request_process != nullptr)
        host.request_process (&host);
}

void PluginInstance::audioProcessorParameterChanged (juce::AudioProcessor*, int index, float newValue)
{
    if (ParameterBridge::isApplyingHostChange())
        return;

    parameterBridge->queueValueChange (index, newValue);
    requestParameterFlush();
}

void PluginInstance::audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int index)
{
    if (ParameterBridge::isApplyingHostChange())
        return;

    parameterBridge->queueGesture (index, true);
    requestParameterFlush();
}

void PluginInstance::audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int index)
{
    if (ParameterBridge::isApplyingHostChange())
        return;

    parameterBridge->queueGesture (index, false);
    requestParameterFlush();
}

void PluginInstance::audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails& details)
{
    if (details.latencyChanged)
        latencyMayHaveChanged = true;

    if (details.parameterInfoChanged)
        parameterInfoChanged = true;

    if (details.nonParameterStateChanged)
        stateChanged = true;

    if (juce::MessageManager::existsAndIsCurrentThread())
        handleProcessorChanges();
    else
        requestMainThreadCallback();
}

void PluginInstance::requestMainThreadCallback()
{
    if (host.request_callback != nullptr)
        host.request_callback (&host);
}

void PluginInstance::requestMainThreadWork()
{
    // Changes the host did not collect are announced from the main thread.
    if (parameterBridge->hasOverflow())
        requestMainThreadCallback();

    // What process or flush posted to JUCE's queue (a latency announcement, an editor update)
    // must reach the main thread even when the host offers no timer.
    hostMessageLoop->requestCallbackIfWorkIsWaiting();
}
} // namespace ClapWrapper
