#pragma once

#include <atomic>

// Where the engine reads each parameter: the parameter tree's atomic plain values.
struct CachedParameters
{
    std::atomic<float>* cutoff = nullptr;
    std::atomic<float>* resonance = nullptr;
    std::atomic<float>* mix = nullptr;
    std::atomic<float>* drive = nullptr;
    std::atomic<float>* output = nullptr;
    std::atomic<float>* slope = nullptr;
    std::atomic<float>* nonlinearity = nullptr;
    std::atomic<float>* lfoWaveform = nullptr;
    std::atomic<float>* lfoSpeed = nullptr;
    std::atomic<float>* lfoSync = nullptr;
    std::atomic<float>* lfoSpeedIdx = nullptr;
    std::atomic<float>* lfoIntensity = nullptr;
    std::atomic<float>* lfoPhase = nullptr;
    std::atomic<float>* envAttack = nullptr;
    std::atomic<float>* envRelease = nullptr;
    std::atomic<float>* envSensitivity = nullptr;
    std::atomic<float>* envIntensity = nullptr;
    std::atomic<float>* oversampling = nullptr;
    std::atomic<float>* dryWet = nullptr;
    std::atomic<float>* scSource = nullptr;
};

// The plain default of every parameter, standing in for a value that is not a finite number.
struct ParameterDefaults
{
    float cutoff, resonance, mix, drive, output, nonlinearity, lfoSpeed, lfoIntensity, lfoPhase;
    float envAttack, envRelease, envSensitivity, envIntensity, dryWet;
    int lfoSyncIndex;

    // Taken from the parameter table, so they can never disagree with what the host sees.
    static ParameterDefaults fromParameterTable() noexcept;
};

// Every parameter as one block uses it, read once at the start of the block. A value that is not
// a finite number (from automation, a state or a preset) never reaches the DSP: it reads as the
// parameter's default. Choices are truncated to integers and held inside their lists.
struct BlockParameters
{
    float cutoff, resonance, mix, drive, output;
    int slope;
    float nonlinearity;
    int lfoWaveform;
    float lfoSpeed;
    bool lfoSynced;
    int lfoSyncIndex;
    float lfoIntensity, lfoPhase;
    float envAttack, envRelease, envSensitivity, envIntensity;
    float oversampling;
    bool sidechainKeyed;

    static BlockParameters read (const CachedParameters& cached, const ParameterDefaults& defaults) noexcept;

    // DRY_WET is read after the sample loop.
    static float readDryWet (const CachedParameters& cached, const ParameterDefaults& defaults) noexcept;
};
