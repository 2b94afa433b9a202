// Plain checks of the numbers that make a stave symbol or a bar, for readers
// of outside data (music files, MIDI import): each answers false with a short
// reason instead of letting a bad value trip an invariant of the music model.
// The reader adds its own context to the reason.
#pragma once

#include <string>

// 1, 2, 4, 8, 16, 32 or 64.
bool IsNoteLengthKind(int noteLengthKind);

// A note or rest shape: a length kind, 0 to 3 dots, a tuplet count of 1 to 5
// with its member index, twins and quadruplets with a dot, tuplets at most
// 32nds and quintuplets at most 16ths.
bool CheckTimeSymbolShape(int noteLengthKind, int points, int multiOol, int posInOol, std::string& reason);
// The last Position a music file takes, in whole notes from the start of a
// single part: a paint walks the music bar by bar.
constexpr double kLastFilePosition = 10000.0;
// A symbol at the position lies where a music file takes it. The reader,
// the save's check and every edit that puts a symbol later ask this alone.
bool PositionInFile(double position);
// The same with the reader's reason.
bool CheckPosition(double position, std::string& reason);
// -43 .. 43.
bool CheckPitch(int pitch, std::string& reason);
// 6 (G), 0 (C) or -6 (F) with -2 .. 2 octaves.
bool CheckClef(int clefKind, int addOctaves, std::string& reason);
// Accord 0 to 3, four-note variant 0 to 2 and a jump of -5 to 5.
bool CheckAccord(int accord, int accord4Kind, int accordShiftCount, std::string& reason);
// A length kind as beat unit, at least one beat per bar and no negative upbeat.
bool CheckBar(int beatUnit, int beatsPerBar, int upbeatBeats, std::string& reason);
