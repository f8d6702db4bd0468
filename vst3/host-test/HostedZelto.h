#pragma once

#include "Vst3Host.h"

#include <gtest/gtest.h>

#include <stdexcept>

// The Zelto.vst3 bundle of this build tree, as a host finds it on disk.
namespace ZeltoBundle
{
inline juce::File folder() { return juce::File (ZELTO_VST3_BUNDLE); }
inline juce::File sharedObject() { return folder().getChildFile ("Contents/x86_64-linux/Zelto.so"); }
} // namespace ZeltoBundle

// A fresh hosted instance of Zelto per test, loaded through JUCE's VST3 hosting.
class HostedZeltoTest : public ::testing::Test
{
protected:
    static constexpr double sampleRate = 48000.0;
    static constexpr int blockSize = 512;

    // Layout questions are only answered while the instance is not prepared.
    virtual bool prepareOnSetUp() const { return true; }

    void SetUp() override
    {
        const auto descriptions = Vst3Host::describe (ZeltoBundle::folder());
        ASSERT_FALSE (descriptions.isEmpty()) << "no plug-in in " << ZeltoBundle::folder().getFullPathName();

        juce::String error;
        instance = Vst3Host::instantiate (*descriptions.getFirst(), sampleRate, blockSize, error);
        ASSERT_NE (instance, nullptr) << error;

        if (prepareOnSetUp())
            instance->prepareToPlay (sampleRate, blockSize);
    }

    void TearDown() override
    {
        if (instance != nullptr)
            instance->releaseResources();

        instance.reset();
    }

    juce::AudioProcessorParameter& parameter (const juce::String& name)
    {
        auto* found = Vst3Host::findParameter (*instance, name);

        if (found == nullptr)
            throw std::runtime_error (("no hosted parameter named " + name).toStdString());

        return *found;
    }

    std::unique_ptr<juce::AudioPluginInstance> instance;
};
