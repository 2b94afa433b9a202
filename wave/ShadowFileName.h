// The name of a wave's shadow file: the wave file's name with its last four
// characters (the extension of "song.wav") replaced by ".bqw". Saving, opening
// and reverting a wave all take the name from here.
#pragma once

#include <string>

// "song.wav" gives "song.bqw", "take.wave" gives "take..bqw". Only the file
// name is cut, never its folder: a file name of four characters or fewer
// gets ".bqw" appended instead ("takes/x" gives "takes/x.bqw").
std::string ShadowFileName(const std::string& waveFileName);
