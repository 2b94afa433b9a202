// What the music must hold for its file to open again, asked by the rules
// the reader of music files applies, before a save writes anything.
#pragma once

#include <string>

class TMuzData;

// The first thing in the music that the reader would refuse: in the tree of
// music parts (MuzPartRules.h), or in a staff, with the staff and the music
// part (counted in play order) it lies in; false when the file would open.
// The music stays as it is.
bool FindUnreadableMusic(TMuzData& data, std::string& reason);
