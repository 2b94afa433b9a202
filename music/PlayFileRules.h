// The rules the players file holds a one-player's texts to: its reader
// opens a file by them, the Players window's fields take typed texts by
// them, and a save writes only what reads back by them.
#pragma once

#include <string>
#include <string_view>

#include "foundation/Values/ValuesAlg.h"
#include "wave/unitUnitWave.h"

class TUnitPlayers;

// A value of the players file's element of that name ("InputVolumeFactor",
// "FreqFactor", "FreqUp", "VolumeFactor", "TimeOffset", "BalanceFactor",
// "MidiProgram", "ResFactor", "BasicFreq"): of the kind and domain by which
// its reader reads the element's text, holding value shown in unit. The
// reader starts each value it reads so and the document makes each of its
// values so, so that a text typed into a value is read by the file's rule.
unitValue PlayersFileValue(std::string_view element, double value, TUnitKind unit);

// The wave a SampleWave text of a players file names, as the reader takes
// it: the text without the blanks and control characters at its ends. A
// text of nothing else names no wave; as an earlier version wrote it from
// what was typed, it is kept as it stands, so that its file opens and saves
// again as it was.
unitUnitWave SampleWaveOfFileText(const std::string& text);
// A Sample Wave typed: the wave it names (trimmed as above), or false with
// the words of the "Input Error" box, which name the field, where it names none.
bool ReadTypedSampleWave(const std::string& text, const std::string& fieldName, unitUnitWave& wave,
                         std::string& error);
// A name typed for a text element of the players file ("NamePlayer",
// "Factory", "PlayerSet", "Player"), taken by the rule its save holds that
// element's text to (TakeXMLText): the name as the file keeps it, or false
// with the words of the "Input Error" box, which name the field, where the
// file would refuse it (an empty text, one of control characters alone, one
// with a control character at an end).
bool ReadTypedPlayersName(const char* element, const std::string& text, const std::string& fieldName,
                          std::string& name, std::string& error);
// Whether the file reads the reference back as it is: what a save asks.
bool SampleWaveReadsBack(const unitUnitWave& wave);

// The first one-player whose written texts the file would not read back as
// they are (a sample wave a model made past the rules above), with its
// player and place; false when the file would open as the players are.
bool FindUnreadablePlayers(const TUnitPlayers& players, std::string& reason);
