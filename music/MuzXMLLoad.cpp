// The reader of music files: the root, the parts and the turn items; the
// elements of the file walk, and the messages of what is refused.
#include "music/MuzXMLLoad.h"

#include "foundation/Files/xmlitem.h"
#include "foundation/Files/xmlvaluereaders.h"
#include "foundation/Values/NumericAlg.h"
#include "music/MuzBar.h"
#include "music/MuzData.h"
#include "music/MuzPartRules.h"
#include "music/MuzSelectPartItem.h"
#include "music/MuzStave.h"
#include "music/MuzSymbolChecks.h"
#include "music/MuzTreePart.h"
#include "music/MuzXMLReader.h"
#include "music/unitmuz.h"
#include "music/unitmuzWindow.h"

namespace {

// The beats of a bar.
constexpr int kMaxBeatsPerBar = 99;

// Used by ReadRoot when the stack does not hold exactly one part after the last part element, that
// is with no part at all or with parts that nothing joined.
const char* const kPartsOutsideTree =
    "There are existing Music Parts falling outside the tree of Music Parts; The combination of Music Parts is "
    "wrong.";
const char* const kWrongCombination =
    " while building the tree of Music Parts; The combination of Music Parts is wrong.";

// The text of an element as a value's reader takes it: a complex element has none.
std::string ElementText(TXMLItem* element) {
  // An element of another kind gives an empty text, so the count and pitch readers judge that
  // instead of a text the element does not have.
  return element->GetKind() == TXMLItem::stringElement ? element->GetText() : std::string();
}

// A null item answers false, which ends the part loop of ReadRoot at the end of the file. ReadPart
// relies on these four names: what it does not recognise as one of the first three it reads as a
// SelectMuzPart.
bool IsPartElement(const TXMLItem* item) {
  if (!item) return false;
  const std::string& name = item->GetElement();
  return name == "SingleMuzPart" || name == "ConcatMuzPart" || name == "LoopMuzPart" || name == "SelectMuzPart";
}

}  // namespace

// The text must match exactly. Past this check the reader tells only "9.1" from the rest, so the
// three later versions are read alike.
bool IsMuzFileVersion(const std::string& version) {
  return version == "9.1" || version == "9.2" || version == "9.2Plus" || version == "10.0";
}

std::string MuzVersionRefusal(const std::string& version) {
  return "Opening a musicfile with version " + version + " is not supported by this version of the Brumaphon.";
}

// The reader works on the caller's error, line and column by reference, so whatever it last noted
// there is what the caller sees after a false.
bool BuildUnitMuzOfXMLTree(TUnitMuz& document, TXMLItem* root, TMDIChildMuzInitProps& initProps,
                           std::string& error, std::int32_t& line, std::int32_t& column) {
  TMuzReader reader(document, error, line, column);
  return reader.ReadRoot(root, initProps);
}

TMuzReader::TMuzReader(TUnitMuz& document, std::string& error, std::int32_t& line, std::int32_t& column)
    : document(document),
      data(document.GetMuzData()),
      stack(std::make_unique<TPartMuzStackItem>()),
      error(error),
      line(line),
      column(column) {}

// ---- Elements ----

void TMuzReader::Mark(TXMLItem* element) {
  // A null element leaves the line and column as they are. Calls such as Fail(nullptr, ...) count
  // on this: they report the place of the element marked last.
  if (!element) return;
  line = element->GetLine();
  column = element->GetColumn();
}

// Returns false in every case, so that a caller can set the message and the place and leave in one
// return statement.
bool TMuzReader::Fail(TXMLItem* at, const std::string& text) {
  Mark(at);
  error = text;
  return false;
}

bool TMuzReader::FailIn(TXMLItem* at, const std::string& fieldName, const std::string& reason) {
  return Fail(at, "In " + fieldName + ": " + reason);
}

// The value comes in already made with its kind, unit and domain, and these go to the parser with
// it. On failure the parser fills the message and the place itself, so callers just return false
// without calling Fail.
bool TMuzReader::Parse(TXMLItem* element, unitValue& value, const std::string& fieldName) {
  return FieldValueOfXMLElement(element, value, fieldName, error, line, column);
}

// The number is set only after the parse succeeded, so a caller's default survives a failure.
// TruncToInt cuts the parsed value down to an int.
bool TMuzReader::Integer(TXMLItem* element, const std::string& fieldName, int& number, TValueDomain domain) {
  unitValue value(GHDInteger, 0.0, EHNone, domain);
  if (!Parse(element, value, fieldName)) return false;
  number = TruncToInt(value.GetValue());
  return true;
}

// Demands the named element at item, hands it out and moves item on to its successor. On failure
// item stays put and only the message is set; the line and column remain those of the element
// marked before, so they point just ahead of the gap.
bool TMuzReader::Expect(TXMLItem*& item, const char* name, TXMLItem*& element) {
  if (!ExpectXMLElement(item, name, "item != NULL", "item->GetElement() == name", __FILE__, __LINE__, error))
    return false;
  element = item;
  item = item->next;
  Mark(element);
  return true;
}

// Takes the element only if it stands right at item. The order of Optional and Expect calls is
// therefore the order of elements in the file: one that stands elsewhere is not searched for, it
// stays at item for the next call to meet.
TXMLItem* TMuzReader::Optional(TXMLItem*& item, const char* name) {
  if (!item || item->GetElement() != name) return nullptr;
  TXMLItem* element = item;
  item = item->next;
  Mark(element);
  return element;
}

// ---- The root ----

bool TMuzReader::ReadRoot(TXMLItem* root, TMDIChildMuzInitProps& initProps) {
  TXMLItem* item = root ? root->GetFirstChild() : nullptr;
  TXMLItem* element = nullptr;
  if (!Expect(item, "Version", element)) return false;
  const std::string version = element->GetText();
  if (!IsMuzFileVersion(version)) return Fail(element, MuzVersionRefusal(version));
  // Decides for the whole read which fields are looked for: the margins here, and in the staves
  // the group flags, the pitch shift, the volume factors and the stems.
  v91 = version == "9.1";
  // The file's own name: no change of the music. One that holds nothing
  // leaves the music the name it was opened under.
  if (TXMLItem* name = Optional(item, "Name")) {
    // The qualified call runs the base class's SetName itself, even where the document's class
    // overrides it.
    if (StoredNameIsUsable(name->GetText())) document.TFileUnit::SetName(name->GetText());
  }

  TXMLItem* view = nullptr;
  if (!Expect(item, "View", view)) return false;
  TXMLItem* offset = view->GetFirstChild();
  TXMLItem* left = nullptr;
  TXMLItem* top = nullptr;
  if (!Expect(offset, "Left", left) || !Expect(offset, "Top", top)) return false;
  // Read into a local first, so the caller's offsets change only when both Left and Top were read.
  TMDIChildMuzInitProps offsets;
  if (!Integer(left, "Left", offsets.Left) || !Integer(top, "Top", offsets.Top)) return false;
  initProps = offsets;

  unitValue tempo = data.GetTempo();
  if (!Expect(item, "Tempo", element) || !Parse(element, tempo, "Tempo")) return false;
  data.SetTempo(tempo);
  // A 9.1 file has no margins, so the music keeps those it already has.
  if (!v91) {
    unitValue before = data.GetMarginBefore();
    unitValue after = data.GetMarginAfter();
    if (!Expect(item, "MarginBefore", element) || !Parse(element, before, "MarginBefore")) return false;
    if (!Expect(item, "MarginAfter", element) || !Parse(element, after, "MarginAfter")) return false;
    data.SetAllMargins(before, after);
  }

  // Parts stand in the file with children before the part that joins them, and the stack rebuilds
  // the tree. For Single, Single, Concat, Loop the stack holds 1, 2, 1 and 1 parts: the concat
  // takes two and leaves itself, the loop takes one. The first element that is no part ends the
  // loop and is read as a staff.
  for (; IsPartElement(item); item = item->next)
    if (!ReadPart(item)) return false;
  if (stack->Count() != 1) return Fail(item, kPartsOutsideTree);
  TPartShape shape;
  // The music takes over the finished tree, and the child that SetRootChild hands back is deleted
  // here.
  delete data.SetRootChild(PopPart(shape));
  // Must follow the placing of the tree and precede the staves: the k-th KeyPart and the k-th
  // NotePart are matched with the k-th entry of this list.
  singleParts = data.SinglePartsInPlayOrder();

  TNoteStave* previous = nullptr;
  for (; item; item = item->next)
    if (!ReadStave(item, previous)) return false;

  // The entries the parts and turn items read for note group i now name it.
  const std::vector<TNoteGroup*> groups = data.NoteGroupsInOrder();
  // This has to wait until the last staff is read, because the parts come first in the file and
  // the note groups are made only with the staves. Until now the entries hold just the index i.
  for (std::size_t i = 0; i < groups.size(); ++i)
    data.GetStartPartMuz()->BindNoteGroup(static_cast<int>(i), groups[i]);
  // A symbol of a part that is not drawn is not selected.
  document.DropSelectionIfDisabled();
  return true;
}

// ---- Parts ----

TPartMuz* TMuzReader::PopPart(TPartShape& shape) {
  // Takes the top part off the stack, with its shape from the parallel list; both must stay
  // equally long, which holds as long as parts go in and out through PushPart and PopPart alone.
  // The caller then owns the part. An empty stack gives null and leaves the shape untouched.
  std::unique_ptr<TPartMuzStackItem> item(stack->Pop());
  if (!item) return nullptr;
  shape = shapes.back();
  shapes.pop_back();
  return item->TakeContents();
}

bool TMuzReader::PushPart(TXMLItem* element, TPartMuz* part, TPartShape shape) {
  // The part goes on the stack before its shape is judged, so a refused part still has a holder
  // when the read is given up.
  stack->Push(part);
  shapes.push_back(shape);
  std::string reason;
  switch (FindPartShapeFault(shape, reason)) {
    case TPartShapeFault::none: return true;
    case TPartShapeFault::depth: return Fail(element, reason);
    // For a loop the first child is its Count, so too many passes are reported at the number
    // itself and not at the whole part.
    case TPartShapeFault::passes: return FailIn(element->GetFirstChild(), "Loop MuzPart Count", reason);
  }
  return true;
}

bool TMuzReader::ReadPart(TXMLItem* element) {
  Mark(element);
  const std::string& name = element->GetElement();
  if (name == "SingleMuzPart") return ReadSinglePart(element);
  if (name == "ConcatMuzPart") return ReadConcatPart(element);
  if (name == "LoopMuzPart") return ReadLoopPart(element);
  return ReadSelectPart(element);
}

// A factor that is missing from the file stays at 1.0. TempoStart must stand before TempoEnd; the
// prefix only names the kind of part in messages.
bool TMuzReader::ReadTempoFactors(TXMLItem*& item, const std::string& prefix, unitValue& start, unitValue& end) {
  start = PartTempoFactor(1.0);
  end = PartTempoFactor(1.0);
  if (TXMLItem* e = Optional(item, "TempoStart"); e && !Parse(e, start, prefix + "TempoStart")) return false;
  if (TXMLItem* e = Optional(item, "TempoEnd"); e && !Parse(e, end, prefix + "TempoEnd")) return false;
  return true;
}

bool TMuzReader::ReadSinglePart(TXMLItem* element) {
  TXMLItem* item = element->GetFirstChild();
  TXMLItem* barElement = nullptr;
  // The Bar is only set aside here and read further down: the bar object needs its part, and the
  // part needs the tempo factors that follow the Bar in the file.
  if (!Expect(item, "Bar", barElement)) return false;
  unitValue tempoStart, tempoEnd;
  if (!ReadTempoFactors(item, "Single MuzPart ", tempoStart, tempoEnd)) return false;
  auto* part = new TSinglePartMuz(&data, tempoStart, tempoEnd);
  PushPart(element, part, TPartShape());

  TXMLItem* barItem = barElement->GetFirstChild();
  TXMLItem* count = nullptr;
  TXMLItem* length = nullptr;
  int beatsPerBar = 0, beatUnit = 0, upbeat = 0;
  if (!Expect(barItem, "Count", count) || !Integer(count, "Bar Count", beatsPerBar)) return false;
  if (!Expect(barItem, "Length", length) || !Integer(length, "Bar Length", beatUnit)) return false;
  TXMLItem* countFirstBar = Optional(barItem, "CountFirstBar");
  if (countFirstBar && !Integer(countFirstBar, "Bar CountFirstBar", upbeat)) return false;
  std::string reason;
  // The length and the count are judged before CheckBar, so CheckBar gets only a valid beat unit
  // and 1 to 99 beats and its refusal can be laid to CountFirstBar. Without that element the
  // upbeat is 0, and a refusal keeps the place marked last.
  if (!IsNoteLengthKind(beatUnit))
    return FailIn(length, "Bar Length", "The length must be 1, 2, 4, 8, 16, 32 or 64.");
  if (beatsPerBar < 1 || beatsPerBar > kMaxBeatsPerBar)
    return FailIn(count, "Bar Count", "A bar has 1 to " + std::to_string(kMaxBeatsPerBar) + " beats.");
  if (!CheckBar(beatUnit, beatsPerBar, upbeat, reason)) return FailIn(countFirstBar, "Bar CountFirstBar", reason);
  auto* bar = new TMuzBar(part, beatUnit, beatsPerBar, upbeat);
  if (Optional(barItem, "Selected")) document.SelectSymbol(bar);
  return ReadPartTail(item, *part);
}

bool TMuzReader::ReadConcatPart(TXMLItem* element) {
  TPartShape firstShape, secondShape;
  // The second child was pushed last and so comes off first: after Single A and Single B this pops
  // B, then A, and the concat gets A as its first. Swapping the two pops would turn the order of
  // the music around. The unique_ptr frees the second part if there is no first.
  std::unique_ptr<TPartMuz> second(PopPart(secondShape));
  if (!second)
    return Fail(element, std::string("Cannot built a Concat Music Part, there are no more Music Parts in the stack for "
                                     "the second child") + kWrongCombination);
  std::unique_ptr<TPartMuz> first(PopPart(firstShape));
  if (!first)
    return Fail(element, std::string("Cannot built a Concat Music Part, there are no more Music Parts in the stack for "
                                     "the first child") + kWrongCombination);
  return PushPart(element, new TConcatPartMuz(&data, first.release(), second.release()),
                  SequenceShape(firstShape, secondShape));
}

bool TMuzReader::ReadLoopPart(TXMLItem* element) {
  TXMLItem* item = element->GetFirstChild();
  TXMLItem* countElement = nullptr;
  unitValue count = RepeatCountValue(1);
  // ReadRepeatCount sets only the message; the place is right because Expect has just marked the
  // Count element.
  if (!Expect(item, "Count", countElement) ||
      !ReadRepeatCount(ElementText(countElement), "Loop MuzPart Count", count, error))
    return false;
  unitValue tempoStart, tempoEnd;
  if (!ReadTempoFactors(item, "Loop MuzPart ", tempoStart, tempoEnd)) return false;
  // Only the presence of these markers counts. Whatever their names say of drawing, they select
  // the left and the right loop symbol below, once the loop exists.
  const bool drawFirst = Optional(item, "DrawFirstLoopSymbol") != nullptr;
  const bool drawLast = Optional(item, "DrawLastLoopSymbol") != nullptr;
  TPartShape shape;
  // Popped only after the fields above were read, so a fault in one of them leaves the child on
  // the stack. From here the bare pointer goes straight into the loop.
  TPartMuz* child = PopPart(shape);
  if (!child)
    return Fail(element, std::string("Cannot built a Loop Music Part, there are no more Music Parts in the stack for "
                                     "the child") + kWrongCombination);
  auto* loop = new TLoopPartMuz(&data, child, count, tempoStart, tempoEnd);
  if (!PushPart(element, loop, RepeatShape(shape, count.GetValue()))) return false;
  if (drawFirst) document.SelectSymbol(loop->GetLeftLoopSymbol());
  if (drawLast) document.SelectSymbol(loop->GetRightLoopSymbol());
  return ReadPartTail(item, *loop);
}

bool TMuzReader::ReadSelectPart(TXMLItem* element) {
  TPartShape shape;
  TPartMuz* child = PopPart(shape);
  if (!child)
    return Fail(element, std::string("Cannot built a Select Music Part, there are no more Music Parts in the stack "
                                     "for the child") + kWrongCombination);
  TXMLItem* item = element->GetFirstChild();
  // The turns stand before the tempo factors, but the part needs the factors when it is made. So
  // the turns are skipped here and read afterwards, from firstTurn up to the element that item has
  // reached.
  TXMLItem* firstTurn = item;
  while (item && item->GetElement() == "SelectMuzPartTurn") item = item->next;
  unitValue tempoStart, tempoEnd;
  // The result is kept instead of returned at once, because the popped child has no owner yet. The
  // part is made and pushed first, which gives the child a holder, and only then does the read
  // fail.
  const bool tempoRead = ReadTempoFactors(item, "Loop MuzPart ", tempoStart, tempoEnd);
  auto* part = new TSelectPartMuz(&data, child, tempoStart, tempoEnd);
  if (!PushPart(element, part, TurnsShape(shape)) || !tempoRead) return false;
  for (TXMLItem* turn = firstTurn; turn != item; turn = turn->next)
    if (!ReadTurn(turn, *part)) return false;
  return ReadPartTail(item, *part);
}

bool TMuzReader::ReadTurn(TXMLItem* element, TSelectPartMuz& part) {
  Mark(element);
  TXMLItem* item = element->GetFirstChild();
  TXMLItem* e = nullptr;
  unitValue count = TurnCountValue(1);
  unitValue pitch = TurnPitchValue(0);
  unitValue tempo = PartTempoFactor(1.0);
  if (!Expect(item, "Count", e) || !ReadTurnCount(ElementText(e), "Select MuzPart Count", count, error)) return false;
  if ((e = Optional(item, "Pitch")) != nullptr && !ReadTurnPitch(ElementText(e), "Select MuzPart Pitch", pitch, error))
    return false;
  if ((e = Optional(item, "Tempo")) != nullptr && !Parse(e, tempo, "Select MuzPart Tempo")) return false;
  // The turn is made as soon as its own three values are known, since its PartNode and its note
  // groups are read into it.
  TCountSelectPartItem* turn = part.AddTurnItem(count, pitch, tempo);
  TXMLItem* firstGroup = item;
  while (item && item->GetElement() == "NoteGroupTurn") item = item->next;
  TXMLItem* node = nullptr;
  // The null says that this node belongs to a turn and not to a part, which makes ReadPartNode
  // refuse Expanded and EnablePlayAndDraw.
  if (!Expect(item, "PartNode", node) || !ReadPartNode(node, *turn, nullptr)) return false;
  int index = 0;
  // The index counts each NoteGroupTurn, even one that sets nothing, since its place is what ties
  // it to a note group: the third gets index 2 and is bound to groups[2] at the end of ReadRoot.
  // The node found above bounds the loop.
  for (TXMLItem* group = firstGroup; group != node; group = group->next)
    if (!ReadNoteGroupTurn(group, index++, *turn)) return false;
  return true;
}

// The common end of single, loop and select parts: first any NoteGroupPart elements, then the
// PartNode. The node is read first and then serves as the end of the walk over the groups. A
// concat part has no such tail.
bool TMuzReader::ReadPartTail(TXMLItem* item, TPartMuz& part) {
  TXMLItem* firstGroup = item;
  while (item && item->GetElement() == "NoteGroupPart") item = item->next;
  TXMLItem* node = nullptr;
  if (!Expect(item, "PartNode", node) || !ReadPartNode(node, part, &part)) return false;
  int index = 0;
  for (TXMLItem* group = firstGroup; group != node; group = group->next)
    if (!ReadNoteGroupPart(group, index++, part)) return false;
  return true;
}

// For a part, treeItem and part are the same object; for a turn, part is null and the kind falls
// back to single, so nothing there counts as expandable.
bool TMuzReader::ReadPartNode(TXMLItem* node, TMusTreeItem& treeItem, TPartMuz* part) {
  TXMLItem* item = node->GetFirstChild();
  if (TXMLItem* label = Optional(item, "PartLabel")) treeItem.SetPartLabel(label->GetText());
  const PartMuzKind kind = part ? part->GetPartMuzKind() : partMuzSingle;
  const bool expandable = part && (kind == partMuzLoop || kind == partMuzSelect);
  TXMLItem* expanded = Optional(item, "Expanded");
  if (expanded && !expandable) return FailIn(expanded, "PartNode", "Only a repeat or turns can be expanded.");
  // Set in both cases, so a missing Expanded closes the item rather than leaving it as it was
  // made.
  if (kind == partMuzLoop && part) static_cast<TLoopPartMuz*>(part)->SetExpanded(expanded ? 1 : 0);
  if (kind == partMuzSelect && part) static_cast<TSelectPartMuz*>(part)->SetExpanded(expanded ? 1 : 0);
  if (TXMLItem* selected = Optional(item, "Selected")) {
    // The selection is one for the whole document, so a second Selected is refused even if it
    // stands in another part or turn.
    if (document.GetSelMusTreeItem()) return Fail(selected, "At most one Music Part can be selected.");
    document.SetSelMusTreeItem(&treeItem);
  }
  TXMLItem* enable = Optional(item, "EnablePlayAndDraw");
  if (enable && !part) return FailIn(enable, "PartNode", "A turn is played and drawn with its turns part.");
  // Without the document: the tree is not complete yet, the read drops a
  // hidden selection at its end.
  if (part) part->SetEnablePlayAndDraw(enable ? 1 : 0, nullptr);
  // The calls above take what they know in its fixed order. What is left is an unknown, repeated
  // or misplaced element.
  if (item) return FailIn(item, "PartNode", "\"" + item->GetElement() + "\" does not belong here.");
  return true;
}

bool TMuzReader::ReadNoteGroupPart(TXMLItem* element, int index, TPartMuz& part) {
  // Ties each element name to the list of the part that its factor goes into; the name also serves
  // as the field name in messages.
  static const std::pair<const char*, PartVolumeList> lists[] = {
      {"InputVolumeFactorStart", partInputVolumeStart},
      {"InputVolumeFactorEnd", partInputVolumeEnd},
      {"OutputVolumeFactorStart", partOutputVolumeStart},
      {"OutputVolumeFactorEnd", partOutputVolumeEnd},
  };
  for (TXMLItem* item = element->GetFirstChild(); item; item = item->next) {
    for (const auto& [name, which] : lists) {
      if (item->GetElement() != name) continue;
      unitValue factor(GHDFactor, 1.0, EHPerc);
      if (!Parse(item, factor, name)) return false;
      // The entry carries a null and the index because the note group does not exist yet;
      // BindNoteGroup supplies it at the end of the read. A group without a factor element gets no
      // entry in that list.
      TSelectPartItemVolFactors::Prepend(part.VolumeFactorList(which),
                                         new TSelectPartItemVolFactors(nullptr, index, factor));
    }
  }
  return true;
}

bool TMuzReader::ReadNoteGroupTurn(TXMLItem* element, int index, TCountSelectPartItem& turn) {
  TXMLItem* item = element->GetFirstChild();
  if (TXMLItem* use = Optional(item, "UsePlayer")) {
    TXMLItem* names = use->GetFirstChild();
    TXMLItem* playerSet = nullptr;
    TXMLItem* player = nullptr;
    // A UsePlayer must hold both names, in this order. Without the element the turn gets no player
    // entry for this group, just as a missing factor below adds none.
    if (!Expect(names, "PlayerSet", playerSet) || !Expect(names, "Player", player)) return false;
    TSelectPartItemPlayers::Prepend(turn.PlayersList(), new TSelectPartItemPlayers(nullptr, index, playerSet->GetText(),
                                                                                     player->GetText()));
  }
  if (TXMLItem* e = Optional(item, "InputVolumeFactor")) {
    unitValue factor(GHDFactor, 1.0, EHPerc);
    if (!Parse(e, factor, "InputVolumeFactor")) return false;
    TSelectPartItemVolFactors::Prepend(turn.InputFactorsList(), new TSelectPartItemVolFactors(nullptr, index, factor));
  }
  if (TXMLItem* e = Optional(item, "OutputVolumeFactor")) {
    unitValue factor(GHDFactor, 1.0, EHPerc);
    if (!Parse(e, factor, "OutputVolumeFactor")) return false;
    TSelectPartItemVolFactors::Prepend(turn.OutputFactorsList(),
                                       new TSelectPartItemVolFactors(nullptr, index, factor));
  }
  return true;
}
