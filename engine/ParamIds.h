/*
 * Names the twenty parameter IDs once, as constants shared by the parameter table, which turns
 * them into framework parameter IDs, and by the engine's default lookup, which compares them with
 * strcmp.
 */
#pragma once

// The parameter ID strings. Hosts, saved states and preset files all key on these, so they
// must never change.
namespace ParamIds
{
inline constexpr const char* cutoff = "CUTOFF";
inline constexpr const char* resonance = "RESONANCE";
inline constexpr const char* mix = "MIX";
inline constexpr const char* drive = "DRIVE";
inline constexpr const char* output = "OUTPUT";
inline constexpr const char* slope = "SLOPE";
inline constexpr const char* nonlinearity = "NONLINEARITY";
inline constexpr const char* oversampling = "OVERSAMPLING";
inline constexpr const char* dryWet = "DRY_WET";
inline constexpr const char* scSource = "SC_SOURCE";
inline constexpr const char* lfoWaveform = "LFO_WAVEFORM";
inline constexpr const char* lfoSpeed = "LFO_SPEED";
inline constexpr const char* lfoSync = "LFO_SYNC";
// Read by the engine as a clamped index from 0 to 15, falling back to the table's default index 13
// when the value is not finite.
inline constexpr const char* lfoSpeedIdx = "LFO_SPEED_IDX";
inline constexpr const char* lfoIntensity = "LFO_INTENSITY";
inline constexpr const char* lfoPhase = "LFO_PHASE";
inline constexpr const char* envAttack = "ENV_ATTACK";
inline constexpr const char* envRelease = "ENV_RELEASE";
inline constexpr const char* envSensitivity = "ENV_SENSITIVITY";
inline constexpr const char* envIntensity = "ENV_INTENSITY";
} // namespace ParamIds
