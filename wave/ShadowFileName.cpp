/*
 * Cuts by position without looking for a dot: "a/b.wav" has 7 - 2 = 5 name characters, so four go.
 */
#include "wave/ShadowFileName.h"

std::string ShadowFileName(const std::string& waveFileName) {
  const std::size_t slash = waveFileName.find_last_of('/');
  const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
  if (waveFileName.size() - nameStart <= 4) return waveFileName + ".bqw";
  return waveFileName.substr(0, waveFileName.size() - 4) + ".bqw";
}
