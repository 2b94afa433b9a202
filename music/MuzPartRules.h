// The rules a music file holds the tree of music parts to, and the values
// of its repeats and turn items: the reader of music files, the save's
// check, the commands that change the tree and the Music Parts window all
// ask them here.
#pragma once

#include <string>

#include "foundation/Values/ValuesAlg.h"

class TCountSelectPartItem;
class TLoopPartMuz;
class TPartMuz;

// How deep parts may nest: every walk of the tree recurses once per level.
constexpr int kMaxPartDepth = 200;
// How often repeats may play a part, nested ones multiplied: a repeat's
// duration is summed pass by pass.
constexpr int kMaxRepeatCount = 9999;
// A turn's pitch shift in semitones.
constexpr int kMaxTurnPitch = 127;

// The values as the file reads them: whole numbers without unit, a Count
// of the domain Positive Not Zero.
unitValue RepeatCountValue(double count);
unitValue TurnCountValue(double count);
unitValue TurnPitchValue(double pitch);

// Reads text as the reader reads the value's element, under fieldName:
// true with the value, or false with the reader's words ("In <fieldName>:
// ...") and the value as it was. A repeat's Count is judged here by its own
// text; how often it then plays its parts is the tree's (below).
bool ReadRepeatCount(const std::string& text, const std::string& fieldName, unitValue& count, std::string& error);
bool ReadTurnCount(const std::string& text, const std::string& fieldName, unitValue& count, std::string& error);
bool ReadTurnPitch(const std::string& text, const std::string& fieldName, unitValue& pitch, std::string& error);

// A name typed for a turn item's player of a note group ("PlayerSet" or
// "Player", the elements of its "UsePlayer"), taken by the rule the save
// holds those texts to: true with the name as the file keeps it, or false
// with the words of the "Input Error" box, which name the field. The file
// keeps a turn's player with both names or not at all: an empty name is
// refused, as one of control characters alone or with one at an end.
bool ReadTurnPlayerName(const char* element, const std::string& text, const std::string& fieldName,
                        std::string& name, std::string& error);

// How a tree of parts is built, as far as the reader limits it: how many
// levels its parts nest (a single part is one), and how often its repeats
// play the part inside it that they play most.
struct TPartShape {
  int Depth = 1;
  double Passes = 1.0;
};
TPartShape SequenceShape(const TPartShape& first, const TPartShape& second);
TPartShape RepeatShape(const TPartShape& child, double count);
TPartShape TurnsShape(const TPartShape& child);
// The shape of the part with everything inside it.
TPartShape ShapeOfPart(const TPartMuz& part);
// The shape a tree of that shape would have in place of the part, with
// the parts around the part (the root of the music not counted).
TPartShape ShapeInPlaceOf(const TPartMuz& place, const TPartShape& shape);

enum class TPartShapeFault { none, depth, passes };
// What the reader refuses of a tree of that shape, with its words.
TPartShapeFault FindPartShapeFault(const TPartShape& shape, std::string& reason);

// A Count typed for the repeat: read as ReadRepeatCount reads it, and
// refused, in the same words, where the repeat would then play a part more
// often than the file takes.
bool ReadRepeatCountFor(const TLoopPartMuz& loop, const std::string& text, const std::string& fieldName,
                        unitValue& count, std::string& error);

// Whether the reader takes a tree of that shape; where it does not, a
// command that would leave it is refused with the reader's words in a box
// (none when quiet: a check-only answer).
bool PartShapeFits(const TPartShape& shape, bool quiet = false);

// The first thing in the tree of parts below the root that the reader would
// refuse (a repeat's or turn item's value as the file writes it, or the
// tree's shape), with its words and where it lies; false when the tree
// would open.
bool FindUnreadablePartTree(const TPartMuz& root, std::string& reason);
