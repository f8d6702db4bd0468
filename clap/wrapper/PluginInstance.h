/*
 * Declares one CLAP plug-in instance built around a JUCE AudioProcessor. It holds the
 * clap_plugin_t handed to the host, the host reference, the processor and the bridges that serve
 * its extensions. Host calls arrive through the embedded plugin struct and are mapped back to the
 * instance with from; the public methods mirror the clap_plugin calls and the extension entry
 * points. The processor's listener callbacks may run on any thread, and the three atomic flags are
 * what crosses from them to the main thread.
 */
#pragma once

#include "clap/wrapper/AudioPortsBridge.h"
#include "clap/wrapper/ClapApi.h"
#include "clap/wrapper/EditorBridge.h"
#include "clap/wrapper/HostExtensions.h"
#include "clap/wrapper/HostMessageLoop.h"
#include "clap/wrapper/HostPlayHead.h"
#include "clap/wrapper/ParameterBridge.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <memory>

namespace ClapWrapper
{
// One CLAP plug-in instance around one processor from createPluginFilter. The host's main
// thread is JUCE's message thread; process and flush run on the host's audio thread.
class PluginInstance : private juce::AudioProcessorListener
{
public:
    explicit PluginInstance (const clap_host_t& host);
    ~PluginInstance() override;

    // The address of the embedded plugin member, so it is the same on every call and valid only
    // while this instance lives.
    const clap_plugin_t* clapPlugin() const noexcept { return &plugin; }
    // Maps a clap_plugin_t pointer back to its owning instance, the inverse of clapPlugin.
    static PluginInstance& from (const clap_plugin_t* plugin) noexcept;

    // clap_plugin
    bool init();
    bool activate (double sampleRate, uint32_t minFrames, uint32_t maxFrames);
    void deactivate();
    bool startProcessing();
    void stopProcessing();
    void reset();
    clap_process_status process (const clap_process_t& process);
    const void* getExtension (const char* id) const;
    void onMainThread();

    // Extensions ([main-thread] unless noted).
    ParameterBridge& parameters() noexcept { return *parameterBridge; }
    void flushParameters (const clap_input_events_t* in, const clap_output_events_t* out); // [active ? audio-thread : main-thread]
    AudioPortsBridge& ports() noexcept { return *portsBridge; }
    bool selectPortsConfig (clap_id configId);
    bool saveState (const clap_ostream_t& stream);
    bool loadState (const clap_istream_t& stream);
    uint32_t latency() const;
    EditorBridge& editor() noexcept { return *editorBridge; }
    HostMessageLoop* messageLoop() noexcept { return hostMessageLoop.get(); }

private:
    void applyInputEvents (const clap_input_events_t* in);
    bool isStateOfThisProcessor (const juce::MemoryBlock& state) const;
    void requestParameterFlush();
    void handleProcessorChanges();
    void requestMainThreadCallback();
    void requestMainThreadWork();

    // AudioProcessorListener: the processor reports on any thread.
    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float newValue) override;
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails& details) override;
    void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int index) override;
    void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int index) override;

    clap_plugin_t plugin;
    // Held by reference, so the host structure given to the constructor must outlive the instance.
    const clap_host_t& host;
    HostExtensions hostExtensions;

    bool juceStarted = false;
    std::unique_ptr<juce::AudioProcessor> processor;
    // Declared after processor, so these bridges are destroyed before it, because members are
    // destroyed in reverse order of declaration.
    std::unique_ptr<ParameterBridge> parameterBridge;
    std::unique_ptr<AudioPortsBridge> portsBridge;
    std::unique_ptr<EditorBridge> editorBridge;
    std::unique_ptr<HostMessageLoop> hostMessageLoop;
    HostPlayHead playHead;
    juce::MidiBuffer midi;

    // Plain fields with no synchronisation of their own, unlike the atomic flags below.
    bool active = false;
    bool restartRequested = false;
    int latencyKnownToHost = 0;

    // Set on whichever thread the processor reported from, handled on the main thread.
    std::atomic<bool> latencyMayHaveChanged { false };
    std::atomic<bool> parameterInfoChanged { false };
    std::atomic<bool> stateChanged { false };
};
} // namespace ClapWrapper
