// Whether two sounds would be written as the same WAV file: one format and
// the same samples in every channel.
#pragma once

class Sound;

bool SameSamples(const Sound& a, const Sound& b);
