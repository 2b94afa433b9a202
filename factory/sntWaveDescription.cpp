/*
 * Builds the hint text of a wave from its format numbers, one line for each.
 */
#include "factory/sntWaveDescription.h"

std::string WaveDescription(std::int32_t sampleFrequency, std::int16_t channels, std::int16_t bytesPerSample,
                            std::int64_t length) {
  // Only exactly 1 is told apart: any other channel count, 0 included, reads as "Stereo".
  std::string text = channels == 1 ? "Mono" : "Stereo";
  text += bytesPerSample == 1 ? "\n1 byte per sample" : "\n2 bytes per sample";
  text += "\nsample freq: " + std::to_string(sampleFrequency) + " Hz";
  text += "\nlength: " + std::to_string(length) + " samples";
  return text;
}
