// The General MIDI sound set by name: the 128 instruments in program order
// and the 16 families of eight instruments each, as the players window offers
// them for MIDI players and the MIDI export's programs number them.
#pragma once

#include <string>

constexpr int midiProgramCount = 128;
constexpr int midiFamilyCount = 16;
constexpr int midiProgramsPerFamily = 8;

// Program 0 "Acoustic Grand Piano" .. 127 "Gunshot"; empty outside 0..127.
std::string MidiInstrumentName(int program);
// Family 0 "Piano" .. 15 "Sound Effects"; empty outside 0..15. Family f holds
// the programs 8f to 8f + 7.
std::string MidiFamilyName(int family);
