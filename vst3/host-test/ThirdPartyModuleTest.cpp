// The harness against VST3 modules written elsewhere (Debian's zam-plugins): if these load,
// describe themselves, process and recall their state here, a failure with Zelto.vst3 lies in
// Zelto and not in the harness.

#include "Vst3Host.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// The same rate and block size are used for every instance, and each noise block is exactly one
// block long.
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;

// The system-wide VST3 folder on Linux, where packaged bundles are installed.
juce::File bundleNamed (const char* name) { return juce::File ("/usr/lib/vst3").getChildFile (name); }

// The parameters a host lets the user set: no meters, no bypass, no stepped values (whose
// rounding is the plug-in's business).
juce::Array<juce::AudioProcessorParameter*> continuousControls (juce::AudioProcessor& processor)
{
    juce::Array<juce::AudioProcessorParameter*> controls;

    for (auto* parameter : processor.getParameters())
        if (parameter->isAutomatable() && ! parameter->isDiscrete() && parameter != processor.getBypassParameter())
            controls.add (parameter);

    return controls;
}

// Parameterised by the bundle's file name, which each test looks up in that folder.
class ThirdPartyModuleTest : public ::testing::TestWithParam<const char*>
{
protected:
    juce::File bundle() const { return bundleNamed (GetParam()); }
};
} // namespace

TEST_P (ThirdPartyModuleTest, DescribesItself)
{
    // Stops with an install hint instead of a bare empty description list when the bundle is
    // absent.
    ASSERT_TRUE (bundle().isDirectory()) << bundle().getFullPathName() << " missing: is zam-plugins installed?";

    const auto descriptions = Vst3Host::describe (bundle());
    ASSERT_FALSE (descriptions.isEmpty());

    // Only the first description is checked, although a bundle may describe several classes.
    const auto& description = *descriptions.getFirst();
    EXPECT_EQ (description.pluginFormatName, "VST3");
    EXPECT_TRUE (description.name.isNotEmpty());
    EXPECT_TRUE (description.manufacturerName.isNotEmpty());
    EXPECT_GT (description.numOutputChannels, 0);
}

TEST_P (ThirdPartyModuleTest, InstantiatesAndProcessesABlock)
{
    juce::String error;
    auto instance = Vst3Host::loadAndPrepare (bundle(), sampleRate, blockSize, error);
    ASSERT_NE (instance, nullptr) << error;

    EXPECT_FALSE (instance->getParameters().isEmpty());

    // The inputs get seeded low-level noise and are processed in place, so the returned buffer
    // holds the outputs.
    const auto output = Vst3Host::processNoiseBlock (*instance, blockSize);

    // A NaN or infinite sample on any output channel fails the test at its first occurrence.
    for (int channel = 0; channel < instance->getTotalNumOutputChannels(); ++channel)
        for (int i = 0; i < blockSize; ++i)
            ASSERT_TRUE (std::isfinite (output.getSample (channel, i))) << "channel " << channel << ", sample " << i;

    instance->releaseResources();
}

TEST_P (ThirdPartyModuleTest, SecondInstanceRecallsTheState)
{
    juce::String error;
    auto original = Vst3Host::loadAndPrepare (bundle(), sampleRate, blockSize, error);
    ASSERT_NE (original, nullptr) << error;

    const auto controls = continuousControls (*original);
    ASSERT_FALSE (controls.isEmpty());

    // Move every control well away from where it starts.
    for (auto* control : controls)
    {
        // The gesture brackets the change as a host's automation write would.
        control->beginChangeGesture();
        // Values below 0.5 go to 0.8 and the rest to 0.2, so each control moves by at least 0.3
        // from where it started.
        control->setValueNotifyingHost (control->getValue() < 0.5f ? 0.8f : 0.2f);
        control->endChangeGesture();
    }

    // Processes once so that the changes have passed through an audio block before the state is
    // taken.
    Vst3Host::processNoiseBlock (*original, blockSize);

    juce::MemoryBlock saved;
    original->getStateInformation (saved);

    // A fresh instance starts from its defaults, so matching values can only come from the
    // restored state.
    auto recalled = Vst3Host::loadAndPrepare (bundle(), sampleRate, blockSize, error);
    ASSERT_NE (recalled, nullptr) << error;
    recalled->setStateInformation (saved.getData(), (int) saved.getSize());

    const auto recalledControls = continuousControls (*recalled);
    // Controls are paired by index, so both instances must list the same controls in the same
    // order.
    ASSERT_EQ (recalledControls.size(), controls.size());

    for (int i = 0; i < controls.size(); ++i)
    {
        SCOPED_TRACE (controls[i]->getName (1024));
        // The tolerance of 1e-4 on the normalised range allows for rounding as values pass through
        // the saved state.
        EXPECT_NEAR (recalledControls[i]->getValue(), controls[i]->getValue(), 1.0e-4f);
    }

    recalled->releaseResources();
    original->releaseResources();
}

// Each test's name is the bundle's file name without its extension.
INSTANTIATE_TEST_SUITE_P (ZamPlugins,
                          ThirdPartyModuleTest,
                          ::testing::Values ("ZamComp.vst3", "ZamEQ2.vst3"),
                          [] (const auto& testParam)
                          { return juce::File::createFileWithoutCheckingPath (testParam.param).getFileNameWithoutExtension().toStdString(); });
