// The hint text of a wave that a run-time factory input or output holds.
#pragma once

#include <cstdint>
#include <string>

// Four lines: "Mono" or "Stereo", the bytes per sample, "sample freq: <n> Hz"
// and "length: <n> samples".
std::string WaveDescription(std::int32_t sampleFrequency, std::int16_t channels, std::int16_t bytesPerSample,
                            std::int64_t length);
