/*
 * Judges typed texts and whole trees of music parts by one set of limits, so that a value entered
 * by hand and a value about to be saved meet the same test. The reads of counts and pitches start
 * from a value that carries its rule and hand the result over only on success. Shapes are worked
 * out by recursion from the innermost part outwards, and FindPartShapeFault alone compares them
 * with the limits. FindUnreadablePartTree joins both halves: it writes each value as text, reads
 * it back, then judges the shape.
 */
#include "music/MuzPartRules.h"

#include <algorithm>

#include "foundation/Files/dtditem.h"
#include "foundation/Files/xmlreadback.h"
#include "foundation/guialg.h"
#include "music/MuzSelectPartItem.h"
#include "music/MuzTreePart.h"
#include "music/MuzXMLGrammar.h"

namespace {

// Reads text into a fresh value of the rule (a caller's value of another
// domain cannot widen it); the value moves only when the text reads.
bool ReadInto(unitValue rule, const std::string& text, const std::string& fieldName, unitValue& value,
              std::string& error) {
  if (!rule.FromText(text, fieldName, error)) return false;
  value = rule;
  return true;
}

// The text the writer of music files writes for a whole number.
std::string WrittenInteger(double number) { return unitValue(GHDInteger, number, EHNone).StoredText(); }

bool Kind(const TPartMuz* part, PartMuzKind kind) { return part && part->GetPartMuzKind() == kind; }

// What the writer writes of a turn item, read as the reader reads it.
bool TurnItemFault(const TCountSelectPartItem& turn, std::string& reason) {
  unitValue value;
  if (!ReadTurnCount(WrittenInteger(turn.GetCount().GetValue()), "Count", value, reason)) return true;
  // A pitch of 0 is not written.
  const double pitch = turn.GetPitch().GetValue();
  return pitch != 0 && !ReadTurnPitch(WrittenInteger(pitch), "Pitch", value, reason);
}

// Walks the tree depth first and stops at the first fault. A wrapper's own value is tested before
// what it wraps, and a sequence's first part before its second. Only the level that finds the
// fault puts its label before the reason; the calls around it just pass true on.
bool ValueFault(const TPartMuz* part, std::string& reason) {
  if (!part) return false;
  switch (part->GetPartMuzKind()) {
    case partMuzSingle: return false;
    case partMuzConcat: {
      auto* sequence = static_cast<const TConcatPartMuz*>(part);
      return ValueFault(sequence->GetFirstPart(), reason) || ValueFault(sequence->GetSecondPart(), reason);
    }
    case partMuzLoop: {
      auto* loop = static_cast<const TLoopPartMuz*>(part);
      unitValue count;
      if (!ReadRepeatCount(WrittenInteger(loop->GetCount().GetValue()), "Count", count, reason)) {
        reason = "In \"" + loop->GetTreeViewLabel() + "\": " + reason;
        return true;
      }
      break;
    }
    case partMuzSelect: {
      auto* turns = static_cast<const TSelectPartMuz*>(part);
      // The walk begins at the item after the one GetSelectPartItems returns, so that one is not
      // tested as a turn.
      for (TSelectPartItem* item = turns->GetSelectPartItems()->GetNext(); item; item = item->GetNext()) {
        auto* turn = static_cast<const TCountSelectPartItem*>(item);
        if (TurnItemFault(*turn, reason)) {
          reason = "In \"" + turn->GetTreeViewLabel() + "\" of \"" + turns->GetTreeViewLabel() + "\": " + reason;
          return true;
        }
      }
      break;
    }
    default: break;
  }
  // Whatever is not a single part or a sequence is cast to a wrapper here, so a new kind without a
  // child needs a case of its own above. A null child ends the walk as no fault.
  return ValueFault(static_cast<const TWrapPartMuz*>(part)->GetChild(), reason);
}

}  // namespace

unitValue RepeatCountValue(double count) { return unitValue(GHDInteger, count, EHNone, VDPositiveNotZero); }
unitValue TurnCountValue(double count) { return unitValue(GHDInteger, count, EHNone, VDPositiveNotZero); }
// No domain is given for a pitch, so ReadTurnPitch tests the range itself.
unitValue TurnPitchValue(double pitch) { return unitValue(GHDInteger, pitch, EHNone); }

bool ReadRepeatCount(const std::string& text, const std::string& fieldName, unitValue& count, std::string& error) {
  return ReadInto(RepeatCountValue(1), text, fieldName, count, error);
}

bool ReadTurnCount(const std::string& text, const std::string& fieldName, unitValue& count, std::string& error) {
  return ReadInto(TurnCountValue(1), text, fieldName, count, error);
}

bool ReadTurnPitch(const std::string& text, const std::string& fieldName, unitValue& pitch, std::string& error) {
  unitValue read = TurnPitchValue(0);
  if (!read.FromText(text, fieldName, error)) return false;
  // Both ends belong to the range: -127 and 127 pass, 128 is refused.
  if (read.GetValue() < -kMaxTurnPitch || read.GetValue() > kMaxTurnPitch) {
    error = "In " + fieldName + ": The pitch shift of a turn must be -" + std::to_string(kMaxTurnPitch) + " to " +
            std::to_string(kMaxTurnPitch) + " semitones.";
    return false;
  }
  pitch = read;
  return true;
}

bool ReadTurnPlayerName(const char* element, const std::string& text, const std::string& fieldName,
                        std::string& name, std::string& error) {
  return TakeXMLText(MuzGrammarOfVersion("10.0"), element, text, fieldName, name, error);
}

// The two parts play one after the other, so their passes are not added or multiplied; the larger
// one counts. Depths 1 and 3 with passes 2 and 6 give depth 4 and 6 passes.
TPartShape SequenceShape(const TPartShape& first, const TPartShape& second) {
  return {1 + std::max(first.Depth, second.Depth), std::max(first.Passes, second.Passes)};
}

// Nested repeats multiply: a count of 3 around a child with 4 passes gives 12.
TPartShape RepeatShape(const TPartShape& child, double count) { return {child.Depth + 1, child.Passes * count}; }

// Turns add a level but leave the passes alone, whatever the counts of their items are.
TPartShape TurnsShape(const TPartShape& child) { return {child.Depth + 1, child.Passes}; }

TPartShape ShapeOfPart(const TPartMuz& part) {
  switch (part.GetPartMuzKind()) {
    case partMuzSingle: return TPartShape();
    case partMuzConcat: {
      const auto& sequence = static_cast<const TConcatPartMuz&>(part);
      // Both parts of a sequence must be there, as they are dereferenced without a test.
      return SequenceShape(ShapeOfPart(*sequence.GetFirstPart()), ShapeOfPart(*sequence.GetSecondPart()));
    }
    default: break;
  }
  const TPartMuz* child = static_cast<const TWrapPartMuz&>(part).GetChild();
  // A missing child counts as no level and one pass, so an empty repeat of 3 has depth 1 and 3
  // passes.
  const TPartShape inside = child ? ShapeOfPart(*child) : TPartShape{0, 1.0};
  if (Kind(&part, partMuzLoop))
    return RepeatShape(inside, static_cast<const TLoopPartMuz&>(part).GetCount().GetValue());
  if (Kind(&part, partMuzSelect)) return TurnsShape(inside);
  return inside;  // the root of the music is no level of the file
}

// Climbs from the parent of the place, so the place's own level and count play no part: the given
// shape stands for them. A shape of depth 2 with 3 passes, inside a sequence inside a repeat of 4,
// becomes depth 4 with 12 passes. Neighbouring branches are not looked at.
TPartShape ShapeInPlaceOf(const TPartMuz& place, const TPartShape& shape) {
  TPartShape placed = shape;
  for (const TPartMuz* p = place.GetParent(); p && !Kind(p, partMuzStart); p = p->GetParent()) {
    ++placed.Depth;
    if (Kind(p, partMuzLoop)) placed.Passes *= static_cast<const TLoopPartMuz*>(p)->GetCount().GetValue();
  }
  return placed;
}

// The limits themselves are still accepted: depth 200 passes and 201 does not. Depth is judged
// first, so a tree that breaks both limits is reported for its depth. Without a fault the reason
// stays as it was.
TPartShapeFault FindPartShapeFault(const TPartShape& shape, std::string& reason) {
  if (shape.Depth > kMaxPartDepth) {
    reason = "The tree of Music Parts is nested more than " + std::to_string(kMaxPartDepth) + " deep.";
    return TPartShapeFault::depth;
  }
  if (shape.Passes > kMaxRepeatCount) {
    reason = "Repeats play a part at most " + std::to_string(kMaxRepeatCount) + " times.";
    return TPartShapeFault::passes;
  }
  return TPartShapeFault::none;
}

bool ReadRepeatCountFor(const TLoopPartMuz& loop, const std::string& text, const std::string& fieldName,
                        unitValue& count, std::string& error) {
  unitValue read;
  if (!ReadRepeatCount(text, fieldName, read, error)) return false;
  const TPartShape inside = loop.GetChild() ? ShapeOfPart(*loop.GetChild()) : TPartShape{0, 1.0};
  std::string reason;
  // The typed count takes the place of the repeat's present one, which is not read. With a repeat
  // of 100 inside, typing 99 gives 9900 passes and is taken; typing 100 gives 10000 and is
  // refused.
  if (FindPartShapeFault(ShapeInPlaceOf(loop, RepeatShape(inside, read.GetValue())), reason) != TPartShapeFault::none) {
    error = "In " + fieldName + ": " + reason;
    return false;
  }
  count = read;
  return true;
}

bool PartShapeFits(const TPartShape& shape, bool quiet) {
  std::string reason;
  if (FindPartShapeFault(shape, reason) == TPartShapeFault::none) return true;
  if (!quiet) ShowSinkMessage(reason, "Music Parts", TMessageIcon::information);
  return false;
}

bool FindUnreadablePartTree(const TPartMuz& root, std::string& reason) {
  // Values come first, so the shape is computed only from counts that have already passed their
  // own test.
  if (ValueFault(&root, reason)) return true;
  return FindPartShapeFault(ShapeOfPart(root), reason) != TPartShapeFault::none;
}
