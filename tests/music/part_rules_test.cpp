// The rules the reader of music files holds the tree of music parts to (how
// deep it nests, how often its repeats play a part) and the values of its
// repeats and turn items: a save writes only a tree its reader opens, and
// the commands that change the tree stop where a file could no longer hold it.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "foundation/Files/xmlalg.h"
#include "music/MuzPartRules.h"
#include "music/MuzSelectPartItem.h"
#include "music/MuzTreePart.h"
#include "music/MuzXMLSave.h"
#include "tests/support/fake_muz_services.h"
#include "tests/support/muz_file.h"
#include "tests/support/muz_part_tree.h"

namespace {

// n parts of the kind ("R(" or "T1(") around the sequence.
std::string Nested(const std::string& open, int n, const std::string& inside) {
  std::string spec;
  for (int i = 0; i < n; ++i) spec += open;
  spec += inside;
  return spec + std::string(static_cast<std::size_t>(n), ')');
}

TCountSelectPartItem* FirstTurn(TUnitMuz& doc) {
  return static_cast<TCountSelectPartItem*>(
      static_cast<TSelectPartMuz*>(FindPart(doc, "T"))->GetSelectPartItems()->GetNext());
}

std::string FileText(const TUnitMuz& doc) {
  std::unique_ptr<TXMLComplexElement> root(BuildXMLTreeOfUnitMuz(doc));
  return XMLFileText(root.get(), xmlSuffixUnitMuz);
}

// A tree, and a value set on it through the model as no field sets it.
struct Made {
  const char* what;
  std::function<void(TUnitMuz&)> make;
  const char* refusal;  // the save's words; null where the file takes it
};

void Turn(TUnitMuz& doc, double count, double pitch) {
  BuildPartTree(doc, "a T1(b)");
  FirstTurn(doc)->SetCount(unitValue(GHDInteger, count, EHNone));
  FirstTurn(doc)->SetPitch(unitValue(GHDInteger, pitch, EHNone));
}

void Repeat(TUnitMuz& doc, double count) {
  BuildPartTree(doc, "a R(b)");
  static_cast<TLoopPartMuz*>(FindPart(doc, "R"))->SetCount(unitValue(GHDInteger, count, EHNone));
}

const char* const kPasses = "Cannot save Music: Repeats play a part at most 9999 times.";
const char* const kDepth = "Cannot save Music: The tree of Music Parts is nested more than 200 deep.";

// Each value just inside and just past the reader's rule, made through the
// model and saved over a file: inside, the music opens again and writes the
// same bytes; past, the save is refused with the reader's words and the
// file stays as it was.
TEST(MuzPartRules, ASaveWritesOnlyTheTreesItsReaderOpens) {
  const Made cases[] = {
      {"turn Count 1", [](TUnitMuz& d) { Turn(d, 1, 0); }, nullptr},
      {"turn Count 0", [](TUnitMuz& d) { Turn(d, 0, 0); },
       "Cannot save Music: In \"turn 0\" of \"turns\": In Count: Value must be positive and more than 0."},
      {"turn Count -2", [](TUnitMuz& d) { Turn(d, -2, 0); },
       "Cannot save Music: In \"turn -2\" of \"turns\": In Count: Value must be positive and more than 0."},
      {"turn Pitch 127", [](TUnitMuz& d) { Turn(d, 1, 127); }, nullptr},
      {"turn Pitch -127", [](TUnitMuz& d) { Turn(d, 1, -127); }, nullptr},
      {"turn Pitch 128", [](TUnitMuz& d) { Turn(d, 1, 128); },
       "Cannot save Music: In \"turn 1\" of \"turns\": In Pitch: The pitch shift of a turn must be -127 to 127 "
       "semitones."},
      {"turn Pitch -500", [](TUnitMuz& d) { Turn(d, 1, -500); },
       "Cannot save Music: In \"turn 1\" of \"turns\": In Pitch: The pitch shift of a turn must be -127 to 127 "
       "semitones."},
      {"repeat Count 9999", [](TUnitMuz& d) { Repeat(d, 9999); }, nullptr},
      {"repeat Count 10000", [](TUnitMuz& d) { Repeat(d, 10000); }, kPasses},
      {"repeat Count 0", [](TUnitMuz& d) { Repeat(d, 0); },
       "Cannot save Music: In \"repeat 0\": In Count: Value must be positive and more than 0."},
      {"13 repeats nested (8192 passes)", [](TUnitMuz& d) { BuildPartTree(d, "a " + Nested("R(", 13, "b")); },
       nullptr},
      {"14 repeats nested (16384 passes)", [](TUnitMuz& d) { BuildPartTree(d, "a " + Nested("R(", 14, "b")); },
       kPasses},
      {"200 levels", [](TUnitMuz& d) { BuildPartTree(d, Nested("T1(", 199, "b")); }, nullptr},
      {"201 levels", [](TUnitMuz& d) { BuildPartTree(d, Nested("T1(", 200, "b")); }, kDepth},
      {"200 parts in a sequence", [](TUnitMuz& d) {
         std::string spec = "p";
         for (int i = 1; i < 200; ++i) spec += " p";
         BuildPartTree(d, spec);
       }, nullptr},
      {"201 parts in a sequence", [](TUnitMuz& d) {
         std::string spec = "p";
         for (int i = 1; i < 201; ++i) spec += " p";
         BuildPartTree(d, spec);
       }, kDepth},
  };
  const std::string path = MuzTestFolder() + "rules.bqm";
  for (const Made& c : cases) {
    SCOPED_TRACE(c.what);
    MuzDocFixture f;
    WriteMuzFile(path, newMusicFile);
    f.doc.FileName = path;
    c.make(f.doc);
    f.sink.clear();
    if (c.refusal != nullptr) {
      EXPECT_FALSE(f.doc.Save());
      EXPECT_EQ(f.sink.boxes(), std::vector<std::string>{std::string("FileError: ") + c.refusal});
      EXPECT_EQ(ReadMuzFileBytes(path), newMusicFile);
      continue;
    }
    ASSERT_TRUE(f.doc.Save()) << (f.sink.boxes().empty() ? "" : f.sink.boxes()[0]);
    const std::string saved = ReadMuzFileBytes(path);
    TUnitMuz back("Back", "", &f.pref);
    std::string error;
    ASSERT_TRUE(ReadMuzText(back, saved, error)) << error;
    EXPECT_EQ(CompactTree(back), CompactTree(f.doc));
    EXPECT_EQ(FileText(back), saved);
  }
}

// What a field reads is what the reader reads of the same text, in the
// same words under the field's own name.
TEST(MuzPartRules, TheFieldsReadAsTheReaderDoes) {
  const struct {
    bool (*read)(const std::string&, const std::string&, unitValue&, std::string&);
    const char* text;
    const char* error;  // empty: read
  } cases[] = {
      {ReadTurnCount, "1", ""},
      {ReadTurnCount, "0", "In F: Value must be positive and more than 0."},
      {ReadTurnCount, "-2", "In F: Value must be positive and more than 0."},
      {ReadTurnPitch, "-127", ""},
      {ReadTurnPitch, "127", ""},
      {ReadTurnPitch, "130", "In F: The pitch shift of a turn must be -127 to 127 semitones."},
      {ReadTurnPitch, "-128", "In F: The pitch shift of a turn must be -127 to 127 semitones."},
      {ReadTurnPitch, "-", "In F: Invalid value: \"-\"."},
      {ReadRepeatCount, "10000", ""},  // the passes are the tree's
      {ReadRepeatCount, "0", "In F: Value must be positive and more than 0."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    unitValue value(GHDInteger, 5.0, EHNone);
    std::string error;
    EXPECT_EQ(c.read(c.text, "F", value, error), *c.error == '\0');
    EXPECT_EQ(error, c.error);
    if (*c.error != '\0') EXPECT_EQ(value.GetValue(), 5.0) << "a refused text leaves the value";
    else EXPECT_EQ(value.GetValue(), std::stod(c.text));
  }
  // A repeat's Count in its tree: two repeats of 2 around it leave it a quarter of the passes.
  MuzDocFixture f;
  BuildPartTree(f.doc, "a R(R(R(b)))");
  auto* inner = static_cast<TLoopPartMuz*>(
      static_cast<TLoopPartMuz*>(static_cast<TLoopPartMuz*>(FindPart(f.doc, "R"))->GetLoopPart())->GetLoopPart());
  unitValue count;
  std::string error;
  EXPECT_TRUE(ReadRepeatCountFor(*inner, "2499", "Count", count, error)) << error;
  EXPECT_EQ(count.GetValue(), 2499);
  EXPECT_FALSE(ReadRepeatCountFor(*inner, "2500", "Count", count, error));
  EXPECT_EQ(error, "In Count: Repeats play a part at most 9999 times.");
  EXPECT_EQ(count.GetValue(), 2499);
}

// New repeats and turn items hold the reader's values from the start.
TEST(MuzPartRules, NewRepeatsAndTurnItemsHoldTheReadersValues) {
  MuzDocFixture f;
  BuildPartTree(f.doc, "a b");
  auto* repeat = static_cast<TLoopPartMuz*>(f.doc.WrapPart(FindPart(f.doc, "a"), partMuzLoop));
  auto* turns = static_cast<TSelectPartMuz*>(f.doc.WrapPart(FindPart(f.doc, "b"), partMuzSelect));
  ASSERT_NE(repeat, nullptr);
  ASSERT_NE(turns, nullptr);
  TCountSelectPartItem* added = f.doc.AddTurn(turns);
  auto* first = static_cast<TCountSelectPartItem*>(turns->GetSelectPartItems()->GetNext());
  for (const unitValue* v : {&repeat->GetCount(), &first->GetCount(), &added->GetCount()}) {
    EXPECT_EQ(v->GetValueKind(), GHDInteger);
    EXPECT_EQ(v->GetDomain(), VDPositiveNotZero);
  }
  EXPECT_EQ(added->GetPitch().GetValueKind(), GHDInteger);
}

// The tree as it nests: a sequence in brackets, a repeat with its Count.
std::string Nesting(const TPartMuz* part) {
  switch (part->GetPartMuzKind()) {
    case partMuzSingle: return part->GetTreeViewLabel();
    case partMuzConcat: {
      auto* sequence = static_cast<const TConcatPartMuz*>(part);
      return "[" + Nesting(sequence->GetFirstPart()) + " " + Nesting(sequence->GetSecondPart()) + "]";
    }
    case partMuzLoop: {
      auto* loop = static_cast<const TLoopPartMuz*>(part);
      return "R" + loop->GetCount().ToText() + "(" + Nesting(loop->GetLoopPart()) + ")";
    }
    case partMuzSelect: return "T(" + Nesting(static_cast<const TSelectPartMuz*>(part)->GetSelectPart()) + ")";
    default: return Nesting(static_cast<const TStartPartMuz*>(part)->GetChild());
  }
}

TPartMuz* Parsed(TUnitMuz& doc, const std::string& spec) {
  std::size_t at = 0;
  return muz_part_tree::ParseSequence(doc.GetMuzData(), spec, at);
}

// The document's tree becomes [[first second] rest], a nesting the
// commands make and the compact strings do not.
void LeftNested(TUnitMuz& doc, const std::string& first, const std::string& second, const std::string& rest,
                bool inRepeat) {
  BuildPartTree(doc, "x");
  TMuzData& data = doc.GetMuzData();
  TPartMuz* tree =
      new TConcatPartMuz(&data, new TConcatPartMuz(&data, Parsed(doc, first), Parsed(doc, second)), Parsed(doc, rest));
  if (inRepeat) tree = new TLoopPartMuz(&data, tree, RepeatCountValue(2), PartTempoFactor(1.0), PartTempoFactor(1.0));
  delete data.SetRootChild(tree);
}

using TCommand = std::function<bool(TUnitMuz&, TPartMuz*)>;

// Every command that adds a level to the tree or a repeat around a part,
// where its result just reaches the reader's limit (taken) and where it
// would pass it by one (refused with the reader's words in a box, the tree
// as it was, the music unchanged).
TEST(MuzPartRules, TheCommandsStopWhereAFileCouldNoLongerHoldTheTree) {
  const TCommand wrapRepeat = [](TUnitMuz& d, TPartMuz* p) { return d.WrapPart(p, partMuzLoop) != nullptr; };
  const TCommand wrapTurns = [](TUnitMuz& d, TPartMuz* p) { return d.WrapPart(p, partMuzSelect) != nullptr; };
  const TCommand insert = [](TUnitMuz& d, TPartMuz* p) { return d.InsertSinglePart(p, true) != nullptr; };
  const TCommand along = [](TUnitMuz& d, TPartMuz* p) { return d.MovePartAlong(p, true); };
  const TCommand into = [](TUnitMuz& d, TPartMuz* p) { return d.MovePartInto(p, true); };
  const TCommand out = [](TUnitMuz& d, TPartMuz* p) { return d.MovePartOut(p, true); };
  const char* const passes = "Music Parts: Repeats play a part at most 9999 times.";
  const char* const depth = "Music Parts: The tree of Music Parts is nested more than 200 deep.";
  struct Case {
    const char* what;
    std::function<void(TUnitMuz&, int)> build;  // the tree, for a limit reached (0) or passed (1)
    const char* node;
    TCommand command;
    const char* refusal;
  };
  const Case cases[] = {
      {"a repeat around 12 or 13 repeats",
       [](TUnitMuz& d, int past) { BuildPartTree(d, "x " + Nested("R(", 12 + past, "a")); }, "a", wrapRepeat, passes},
      {"turns around 198 or 199 levels",
       [](TUnitMuz& d, int past) { BuildPartTree(d, Nested("T1(", 198 + past, "a")); }, "a", wrapTurns, depth},
      {"a part inserted at 198 or 199 levels",
       [](TUnitMuz& d, int past) { BuildPartTree(d, Nested("T1(", 198 + past, "a")); }, "a", insert, depth},
      {"a deep part moved a place on in its sequence",
       [](TUnitMuz& d, int past) { BuildPartTree(d, Nested("T1(", 197 + past, "a") + " y z"); }, "T", along, depth},
      {"12 or 13 repeats moved into a repeat",
       [](TUnitMuz& d, int past) { BuildPartTree(d, Nested("R(", 12 + past, "a") + " R(y)"); }, "R", into, passes},
      {"a deep part moved into a repeat",
       [](TUnitMuz& d, int past) { BuildPartTree(d, Nested("T1(", 197 + past, "a") + " R(y)"); }, "T", into, depth},
      {"a deep part moved into a repeat past the sequence it leaves",
       [](TUnitMuz& d, int past) { LeftNested(d, "x", Nested("T1(", 196 + past, "a"), "R(y)", false); }, "T", into,
       depth},
      {"a part moved out beside a deep repeat",
       [](TUnitMuz& d, int past) { LeftNested(d, "x", "b", Nested("T1(", 196 + past, "a"), true); }, "x", out, depth},
  };
  for (const Case& c : cases) {
    for (int past = 0; past < 2; ++past) {
      SCOPED_TRACE(std::string(c.what) + (past ? ", past the limit" : ", at the limit"));
      MuzDocFixture f;
      c.build(f.doc, past);
      std::string reason;
      ASSERT_FALSE(FindUnreadablePartTree(*f.doc.GetMuzData().GetStartPartMuz(), reason)) << reason;
      const std::string before = Nesting(f.doc.GetMuzData().GetStartPartMuz());
      f.doc.FileName = "song.bqm";  // a file name, so that the changed flag tells
      f.doc.ClearChanged();
      f.sink.clear();
      const bool done = c.command(f.doc, FindPart(f.doc, c.node));
      f.doc.GetMuzData().GetStartPartMuz()->CheckParentLinks(nullptr);
      const TPartShape shape = ShapeOfPart(*f.doc.GetMuzData().GetStartPartMuz());
      if (!past) {
        EXPECT_TRUE(done);
        EXPECT_TRUE(f.sink.boxes().empty());
        EXPECT_TRUE(shape.Depth == kMaxPartDepth || shape.Passes == 8192) << shape.Depth << " " << shape.Passes;
        EXPECT_FALSE(FindUnreadablePartTree(*f.doc.GetMuzData().GetStartPartMuz(), reason)) << reason;
        continue;
      }
      EXPECT_FALSE(done);
      EXPECT_EQ(f.sink.boxes(), std::vector<std::string>{c.refusal});
      EXPECT_EQ(Nesting(f.doc.GetMuzData().GetStartPartMuz()), before);
      EXPECT_FALSE(f.doc.IsChanged());
    }
  }
}

}  // namespace
