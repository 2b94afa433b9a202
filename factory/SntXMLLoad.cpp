/*
 * Fills a factory from the element tree of a factory file of any supported version. Read settles
 * the version first, because the expected elements and some conversions depend on it; ReadFactory
 * then walks the children in their fixed order. Sequence numbers and connections are made last, as
 * they need the complete set of nodes, inputs and outputs. The first failure ends the reading, and
 * the factory keeps what was set up to then. LoadFactoryXML therefore changes the caller's factory
 * even when it fails, while FactoryFileTextReads tries the text on a scratch factory.
 */
#include "factory/SntXMLLoad.h"

#include <algorithm>
#include <memory>

#include "factory/SntXMLGrammar.h"
#include "factory/SntXMLReader.h"
#include "factory/sntNodeBuiltin.h"
#include "factory/sntNodeUseFactory.h"
#include "factory/unitSnt.h"
#include "foundation/Files/xmlitem.h"
#include "foundation/Files/xmlvaluereaders.h"
#include "foundation/Values/SountoryValueXML.h"
#include "foundation/guialg.h"

namespace sntxml {

namespace {

// The role elements on reading: the role each sets (-1: the role stays as it
// was, for two roles that no longer exist), the first version whose files
// may hold it, and what files of 9.x with that role need converted. Wave
// windows are now made by the actions of an Actions factory, whose window
// takes its name from an output of its own.
enum { since90, since91, since100 };
struct TRoleElement {
  const char* element;
  int role;
  int since;
  bool legacyOutputSuffix;
  bool addWindowNameOutput;
};
// A 9.1 file with "FactoryCreateWW", for example, gets the role Actions, its output "Wave" is read
// as "Wave 1", and an output "Window Name 1" is added. Element names must not repeat here, since
// ReadRole would keep the last match.
const TRoleElement roleElements[] = {
    {"FactoryFree", sntRoleFree, since90, false, false},
    {"FactoryChangeWW", sntRoleChangeWW, since90, false, false},
    {"FactoryNotePlayer", sntRoleNotePlayer, since91, false, false},
    {"FactoryMusicProcessor", sntRoleMusicProcessor, since91, false, false},
    {"FactoryFormulaWave", sntRoleFormulaWave, since91, false, false},
    {"FactoryLoopMix", sntRoleLoopMix, since90, true, false},
    {"FactoryCreateWW", sntRoleActions, since90, true, true},
    {"FactoryActions", sntRoleActions, since100, false, false},
    {"FactoryLoopSimple", sntRoleCounterIterator, since91, false, false},
    {"FactoryFileIterator", sntRoleFileIterator, since100, false, false},
    {"FactoryTableIterator", sntRoleTableIterator, since100, false, false},
    {"FactoryConvertFile", -1, since90, false, false},
    {"FactoryLoadFileToWW", -1, since90, false, false},
};

// The first child of that name and the children of that name right after it.
template <class Visit>
void ForEachRun(TXMLItem* parent, const char* name, Visit visit) {
  // The run ends at the first element of another name or at the end of the children, so the loop
  // counts on Named refusing a null item. Later elements of the name, beyond a gap, are not
  // visited; the grammars keep outputs and nodes each in one run.
  for (TXMLItem* item = parent->GetChild(name); Named(item, name); item = item->next) visit(item);
}

}  // namespace

bool TFactoryXMLReader::Read(TXMLItem* xmlUnitFact) {
  if (!Expect(xmlUnitFact, nullptr, "UnitFact", "xmlUnitFact != NULL")) return false;
  TXMLItem* item = xmlUnitFact->GetFirstChild();
  if (!Expect(item, xmlUnitFact, "Version", "xmlVersion != NULL")) return false;
  version = TextOf(item);
  // Refused before anything else is read, since the order of the elements expected below follows
  // from the version.
  if (!IsFactoryFileVersion(version)) return Fail(item, FactoryVersionRefusal(version));
  // "9.2Plus" is not among them: like "10.0" it is read as the current format. ReadFactory and its
  // helpers test these flags, so they must be set before it is called.
  version9x = version == "9.0" || version == "9.1" || version == "9.2";
  before92 = version == "9.0" || version == "9.1";
  TXMLItem* previous = item;
  item = item->next;
  if (version9x) {
    // The window's state of those days is read over.
    if (!Expect(item, previous, "View", "xmlView != NULL")) return false;
    previous = item;
    item = item->next;
  } else if (Named(item, "Name")) {
    if (!ReadName(item)) return false;
    previous = item;
    item = item->next;
  }
  if (!Expect(item, previous, "Factory", "xmlFactory != NULL")) return false;
  if (!ReadFactory(item)) return false;
  // Factory has to be the last child; anything after it makes the whole file fail.
  if (item->next != nullptr) return Unexpected(item->next, "!xmlEmpty");
  return true;
}

bool TFactoryXMLReader::ReadName(TXMLItem* xmlName) {
  At(xmlName);
  // The name the file stores, as it stands; one that holds nothing leaves
  // the factory the name it was opened under. Which name an open factory
  // bears is the main window's to say (its read names).
  const std::string& name = TextOf(xmlName);
  if (StoredNameIsUsable(name)) factory.SetNameUnmodified(name);
  return true;
}

// Here item is the next element not yet read. The previous one goes to Expect along with it, for
// the case that the expected element is missing.
bool TFactoryXMLReader::ReadFactory(TXMLItem* xmlFactory) {
  TXMLItem* item = xmlFactory->GetFirstChild();
  At(xmlFactory);
  if (!Named(item, "Rectangle") && !Named(item, "RectangleSize")) {
    TGuiAlg().AssertionFailed("xmlRectangle != NULL", __FILE__, __LINE__);
    return Fail(item != nullptr ? item : xmlFactory, "Element \"Rectangle\" or \"RectangleSize\" expected.");
  }
  if (!ReadFrame(item)) return false;
  TXMLItem* previous = item;
  item = item->next;

  // Files of 9.x have no scroll positions in this place, and the factory then keeps those it has.
  if (!version9x) {
    std::int32_t position = 0;
    if (!Expect(item, previous, "HorScrollPos", "xmlHorScrollPos != NULL")) return false;
    if (!IntegerOfXMLElement(item, position, error, line, column)) return false;
    factory.SetHorScrollPos(position);
    previous = item;
    item = item->next;
    if (!Expect(item, previous, "VertScrollPos", "xmlVertScrollPos != NULL")) return false;
    if (!IntegerOfXMLElement(item, position, error, line, column)) return false;
    factory.SetVertScrollPos(position);
    previous = item;
    item = item->next;
  }

  if (!Expect(item, previous, "FactoryKind", "xmlFactoryKind != NULL")) return false;
  if (!ReadRole(item)) return false;
  previous = item;
  item = item->next;

  if (Named(item, "Table")) {
    GUI_ASSERT(!version9x);
    factory.SetTableName(TextOf(item));
    previous = item;
    item = item->next;
  } else {
    // Emptied rather than left alone, because the factory passed in may already have a table name;
    // the description below is treated likewise.
    factory.SetTableName("");
  }

  if (!Expect(item, previous, "NodesCombination", "xmlNodesCombination != NULL")) return false;
  if (!ReadNodesCombination(item)) return false;
  item = item->next;

  // Skip answers whether the element is there and, if so, moves item past it. The four calls must
  // therefore follow the order of the grammar: a flag out of order would be left standing and fail
  // further down as unexpected.
  factory.ShowNameIO = Skip(item, "ShowNameIO") ? 1 : 0;
  factory.ShowTypeIO = Skip(item, "ShowTypeIO") ? 1 : 0;
  factory.ShowNameNIO = Skip(item, "ShowNameNIO") ? 1 : 0;
  factory.ShowTypeNIO = Skip(item, "ShowTypeNIO") ? 1 : 0;
  if (Named(item, "Description")) {
    factory.SetDescription(TextOf(item));
    item = item->next;
  } else {
    factory.SetDescription("");
  }

  // Nodes the factory already has are entered as well, before any is read, since MakeConnections
  // looks nodes up in nodesByName only.
  for (TSountoryNode* node = factory.FirstNode(); node != nullptr; node = node->GetNext())
    nodesByName.emplace(node->GetName(), node);
  for (; Named(item, "Node"); item = item->next)
    if (!ReadNode(item)) return false;
  // Inputs and outputs may come mixed here, although the grammars put all inputs first.
  for (; Named(item, "Input") || Named(item, "Output"); item = item->next)
    if (!ReadEntry(item)) return false;
  if (item != nullptr) return Unexpected(item, "!xmlEmpty");

  // Added before the renumbering so that the new output gets a proper place among those of the
  // file.
  if (addWindowNameOutput) AddWindowNameOutput();
  Renumber(inputSequences);
  Renumber(outputSequences);
  // Left to the end because a ValueSource may name a node or an input that stands later in the
  // file than its target.
  MakeConnections(xmlFactory);
  return true;
}

// The frame keeps its left and top; the file gives its width and height.
bool TFactoryXMLReader::ReadFrame(TXMLItem* xmlFrame) {
  TXMLItem* item = xmlFrame->GetFirstChild();
  TXMLItem* previous = xmlFrame;
  // "Rectangle" has Left and Top ahead of the size, "RectangleSize" has not. Both must be present,
  // but their texts are not used.
  if (xmlFrame->GetElement() == "Rectangle") {
    if (!Expect(item, previous, "Left", "xmlLeft != NULL")) return false;
    previous = item;
    item = item->next;
    if (!Expect(item, previous, "Top", "xmlTop != NULL")) return false;
    previous = item;
    item = item->next;
  }
  std::int32_t width = 0;
  std::int32_t height = 0;
  TXMLItem* const xmlWidth = item;
  if (!Expect(xmlWidth, previous, "Width", "xmlWidth != NULL")) return false;
  if (!IntegerOfXMLElement(xmlWidth, width, error, line, column)) return false;
  TXMLItem* const xmlHeight = xmlWidth->next;
  if (!Expect(xmlHeight, xmlWidth, "Height", "xmlHeight != NULL")) return false;
  if (!IntegerOfXMLElement(xmlHeight, height, error, line, column)) return false;

  TSntRect frame = factory.GetRectangle();
  // Added in the wide type, since the sum may exceed an int: Left 10 and Width 2147483647 give
  // 2147483657, which SaturateToInt changes, so the width is refused. The frame is set only when
  // both edges fit.
  const TSntWide right = TSntWide{frame.Left} + width;
  const TSntWide bottom = TSntWide{frame.Top} + height;
  if (right != SaturateToInt(right)) return Fail(xmlWidth, "In Width: Input is out of range.");
  if (bottom != SaturateToInt(bottom)) return Fail(xmlHeight, "In Height: Input is out of range.");
  frame.Right = static_cast<int>(right);
  frame.Bottom = static_cast<int>(bottom);
  factory.SetRectangle(frame);
  return true;
}

bool TFactoryXMLReader::ReadRole(TXMLItem* xmlFactoryKind) {
  TXMLItem* item = xmlFactoryKind->GetFirstChild();
  At(item != nullptr ? item : xmlFactoryKind);
  const TRoleElement* role = nullptr;
  for (const TRoleElement& r : roleElements)
    if (Named(item, r.element)) role = &r;
  if (role == nullptr) {
    TGuiAlg().AssertionFailed("xmlFactoryKindInside", __FILE__, __LINE__);
    return Fail(item != nullptr ? item : xmlFactoryKind, "Element \"FactoryKind\" holds no factory role.");
  }
  // The grammar of the file's version admits only the roles of its time.
  if (role->since == since91) GUI_ASSERT(version != "9.0");
  if (role->since == since100) GUI_ASSERT(!version9x);
  if (role->role >= 0) factory.SetSntRoleKind(static_cast<sntRoleKind>(role->role));
  // Files of 9.2Plus and 10.0 keep their output names even with a role marked for the suffix.
  // ReadEntry and MakeConnections both go by this flag, so the role must be read before any
  // output.
  legacyOutputSuffix = role->legacyOutputSuffix && version9x;
  addWindowNameOutput = role->addWindowNameOutput;
  return true;
}

// There is no default: an absent or unknown combination fails the reading, unlike the optional
// flags that follow it.
bool TFactoryXMLReader::ReadNodesCombination(TXMLItem* xmlNodesCombination) {
  TXMLItem* item = xmlNodesCombination->GetFirstChild();
  if (Named(item, "NodesOverlap")) {
    factory.SetNodesCombination(NodesOverlap);
  } else if (Named(item, "NodesFixed")) {
    factory.SetNodesCombination(NodesFixed);
  } else if (Named(item, "NodesShift")) {
    factory.SetNodesCombination(NodesShift);
  } else {
    TGuiAlg().AssertionFailed("SntNodesComb != -1", __FILE__, __LINE__);
    return Fail(item != nullptr ? item : xmlNodesCombination,
                "Element \"NodesCombination\" holds no combination of nodes.");
  }
  return true;
}

// On success item is left at the first element after the head, where ReadEntry goes on. The head
// covers Name to Fixed.
bool TFactoryXMLReader::ReadHead(TXMLItem*& item, TXMLItem* parent, TEntryHead& head) {
  item = parent->GetFirstChild();
  if (!Expect(item, parent, "Name", "xmlName != NULL")) return false;
  head.name = TextOf(item);
  TXMLItem* previous = item;
  item = item->next;

  if (!Expect(item, previous, "Height", "xmlHeight != NULL")) return false;
  // The "Height" element holds the entry's position, a factor from 0 to 1 with both ends allowed.
  // At(item) notes the place first, as FromText supplies only the message.
  unitValue position(GHDFactor, 0.0, EHPerc, VDZeroInclOneIncl);
  At(item);
  if (!position.FromText(TextOf(item), "Height", error)) return false;
  head.position = position.GetValue();
  previous = item;
  item = item->next;

  TXMLItem* const xmlValueDomType = item;
  if (!Expect(xmlValueDomType, previous, "ValueDomType", "xmlValueDomType != NULL")) return false;
  item = item->next;
  TXMLItem* xmlValueDomain = nullptr;
  if (Named(item, "ValueDomain")) {
    xmlValueDomain = item;
    item = item->next;
  }
  // Without the Optional element an entry is mandatory, which makes all entries of 9.0 and 9.1
  // files mandatory.
  head.mandatory = true;
  if (Named(item, "Optional")) {
    GUI_ASSERT(!before92);
    head.mandatory = false;
    item = item->next;
  }
  if (!ReadTypeAndValueDomain(version, xmlValueDomType, xmlValueDomain, head.typeDomain, head.valueDomain, line,
                              column, error))
    return false;
  // Passed over only so that the next element can be recognised; the flag has no effect on the
  // entry.
  Skip(item, "Fixed");
  return true;
}

// The value read is freed when this returns, so the target must not hold on to the reference it is
// given.
bool TFactoryXMLReader::ReadOwnValue(TXMLItem* xmlValue, TSountoryOutputTarget& target) {
  std::unique_ptr<TSountoryValue> value = ReadSountoryValueElement(xmlValue, version, line, column, error);
  if (!value) return false;
  target.SetValue(*value);
  return true;
}

bool TFactoryXMLReader::ReadEntry(TXMLItem* xmlEntry) {
  TXMLItem* item = nullptr;
  TEntryHead head;
  if (!ReadHead(item, xmlEntry, head)) return false;
  const bool canChangeWaveSubtype = Skip(item, "CanChangeWaveSubtype");
  // The name an output refers to when the file has no WaveRefName, as in all 9.x files.
  std::string waveRefName = "Result";
  if (Named(item, "WaveRefName")) {
    waveRefName = TextOf(item);
    item = item->next;
  }
  // Remembers where an output's own value would stand, as the tail is read next and the output
  // does not exist yet.
  TXMLItem* const afterHead = item;

  // Stays -1 for files of 9.0, which have no Sequence; AddSequenceKey then puts the entry behind
  // those already read.
  long long sequence = -1;
  std::string description;
  bool isTableColumn = false;
  bool isPublic = false;
  if (version != "9.0") {
    // Looked up by name, because an optional Value or ValueSource may stand between the head and
    // the Sequence.
    TXMLItem* xmlSequence = xmlEntry->GetChild("Sequence");
    if (xmlSequence == nullptr) {
      TGuiAlg().AssertionFailed("xmlSequence != NULL", __FILE__, __LINE__);
      return Fail(xmlEntry, "Element \"Sequence\" is missing.");
    }
    std::int32_t number = 0;
    if (!IntegerOfXMLElement(xmlSequence, number, error, line, column)) return false;
    sequence = number;  // renumbered once every entry is read
    TXMLItem* tail = xmlSequence->next;
    if (Named(tail, "Description")) {
      description = TextOf(tail);
      tail = tail->next;
    }
    isTableColumn = Skip(tail, "IsTableColumn");
    isPublic = Skip(tail, "IsPublic");
  }

  if (xmlEntry->GetElement() == "Input") {
    // Memory counts for wave inputs only, and only as MemSave; the MemTemporary of a 9.2 input is
    // not taken over.
    const std::uint8_t memory =
        head.typeDomain == GHDWave && xmlEntry->GetChild("MemSave") != nullptr ? waveNodeMemSave : waveNodeMemNone;
    auto* input = new TSountoryInput(head.name, &factory, head.position, isTableColumn, isPublic, head.typeDomain,
                                     head.valueDomain, description, memory, head.mandatory, 0);
    input->CanChangeWaveSubtype = canChangeWaveSubtype;
    AddSequenceKey(inputSequences, input, sequence);
    return true;
  }
  // MakeConnections must add the same suffix when it looks the output up again, otherwise its
  // source would be lost.
  const std::string name = legacyOutputSuffix ? head.name + " 1" : head.name;
  auto* output = new TSountoryOutput(name, &factory, head.position, isTableColumn, isPublic, head.typeDomain,
                                     head.valueDomain, description, head.mandatory, 0);
  AddSequenceKey(outputSequences, output, sequence);
  output->CanChangeWaveSubtype = canChangeWaveSubtype;
  output->SetWaveRefName(waveRefName);
  // A value of its own is read at once, whereas a ValueSource has to wait for MakeConnections. If
  // the value fails, the output has been created all the same.
  if (Named(afterHead, "Value")) return ReadOwnValue(afterHead, *output);
  return true;
}

// Files of the Create Wave Window role made their window without an output
// naming it; the Actions role that replaces it takes the name from this one.
// Like every output read without a wave reference it refers to "Result", so
// that the first save writes what every later save writes.
void TFactoryXMLReader::AddWindowNameOutput() {
  // The key 3 only says where to sort it: behind outputs with keys 0 to 3 it becomes number 4,
  // behind just 0 and 1 it becomes number 2.
  auto* output = new TSountoryOutput("Window Name 1", &factory, 0.3, false, false, GHDString, VDAllValues,
                                     "Name for the new Wave Window.", false, 3);
  output->SetWaveRefName("Result");
  AddSequenceKey(outputSequences, output, 3);
}

void TFactoryXMLReader::AddSequenceKey(TSequenceKeys& keys, TSountoryInputOutput* entry, long long sequence) {
  // A missing number, or a negative one from the file, becomes the largest key so far plus one, or
  // 0 for the first entry. Three inputs of a 9.0 file thus get 0, 1 and 2. Keys are long long, so
  // that one more than the largest 32-bit number still fits.
  if (sequence < 0) {
    sequence = 0;
    // Inside this loop entry is the pair from keys and hides the parameter, which the line after
    // the block uses again.
    for (const auto& entry : keys) sequence = std::max(sequence, entry.second + 1);
  }
  keys.emplace_back(entry, sequence);
}

void TFactoryXMLReader::Renumber(TSequenceKeys& keys) {
  // Stable, so entries with equal keys keep the order in which they were added. Keys 5, 2, 2
  // become 2, 0, 1: gaps and duplicates vanish and the numbers run from 0.
  std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
  for (std::size_t i = 0; i < keys.size(); ++i) keys[i].first->SetSequence(static_cast<int>(i));
}

// Connects the target to the source its ValueSource names; a source that
// cannot be found leaves the target unconnected.
void TFactoryXMLReader::Connect(TXMLItem* xmlTarget, TSountoryOutputTarget* target) {
  TXMLItem* xmlValueSource = xmlTarget->GetChild("ValueSource");
  // Without a ValueSource the target is left untouched, which preserves a value ReadOwnValue has
  // set.
  if (xmlValueSource == nullptr || target == nullptr) return;
  TXMLItem* first = xmlValueSource->GetFirstChild();
  TSountoryInputSource* source = nullptr;
  // A source is either an input of the factory itself, or an output of a node given by the node's
  // name and the output's name.
  if (Named(first, "NameInput")) {
    source = factory.FindInput(TextOf(first));
  } else if (Named(first, "NameNode") && Named(first->next, "NameNodeOutput")) {
    const auto node = nodesByName.find(TextOf(first));
    if (node != nodesByName.end()) source = node->second->FindOutput(TextOf(first->next));
  } else {
    GUI_ASSERT(Named(first, "NameInput") || Named(first, "NameNode"));
  }
  // Reached with a null source as well, when the name was not found; that is no failure of the
  // reading.
  target->Connect(source);
}

// Outputs first, then the inputs of the nodes; names find their first match.
void TFactoryXMLReader::MakeConnections(TXMLItem* xmlFactory) {
  ForEachRun(xmlFactory, "Output", [&](TXMLItem* xmlOutput) {
    const std::string name = TextOf(xmlOutput->GetChild("Name"));
    // Outputs of converted roles were created with the suffix, so the file's plain name would not
    // find them.
    Connect(xmlOutput, factory.FindOutput(legacyOutputSuffix ? name + " 1" : name));
  });
  ForEachRun(xmlFactory, "Node", [&](TXMLItem* xmlNode) {
    const auto found = nodesByName.find(TextOf(xmlNode->GetChild("Name")));
    // A node that is not in the map is passed over with all its inputs, and the others are still
    // connected.
    if (found == nodesByName.end()) return;
    TSountoryNode* node = found->second;
    for (TXMLItem* item = xmlNode->GetFirstChild(); item != nullptr; item = item->next) {
      if (item->GetElement() != "NodeInput") continue;
      Connect(item, node->FindInput(TextOf(item->GetChild("Name"))));
    }
  });
}

}  // namespace sntxml

using sntxml::Named;
using sntxml::TextOf;

// A version added here also needs its grammar in UnitFactGrammarOfVersion, which would otherwise
// answer the current one, and the right flags in TFactoryXMLReader::Read.
bool IsFactoryFileVersion(const std::string& version) {
  return version == "9.0" || version == "9.1" || version == "9.2" || version == "9.2Plus" || version == "10.0";
}

std::string FactoryVersionRefusal(const std::string& version) {
  return "Factory files of version \"" + version + "\" cannot be read.";
}

// Reads a tree already parsed and checks it against no grammar; the reader lives for this one call
// and writes straight into the caller's error, line and column.
bool LoadFactoryXML(TUnitSountory& factory, TXMLItem* xmlUnitFact, std::string& error, std::int32_t& line,
                    std::int32_t& column) {
  return sntxml::TFactoryXMLReader(factory, error, line, column).Read(xmlUnitFact);
}

// Two stages: the text is validated against the grammar of its version, then read completely as a
// trial, which also finds what a grammar does not express, such as a width out of range.
bool FactoryFileTextReads(const std::string& bytes, std::string& error) {
  TXMLComplexElement container("Root");
  if (!sntxml::ValidateXMLText(bytes, IsFactoryFileVersion, FactoryVersionRefusal, UnitFactGrammarOfVersion,
                               container, error))
    return false;
  TUnitSountory scratch("", "");
  std::int32_t line = 0;
  std::int32_t column = 0;
  if (sntxml::TFactoryXMLReader(scratch, error, line, column).Read(container.GetFirstChild())) return true;
  // Only the reader's message gets the place appended here; a message from the validation is
  // passed on as it came.
  error += XMLPlaceText(line, column);
  return false;
}

bool ReadTypeAndValueDomain(const std::string& version, TXMLItem* xmlValueDomType, TXMLItem* xmlValueDomain,
                            int& typeDomain, int& valueDomain, std::int32_t& line, std::int32_t& column,
                            std::string& error) {
  // The texts as read; files of 9.0 name some types otherwise.
  const std::string* type = &TextOf(xmlValueDomType);
  // The domain element may be null, as ValueDomain is optional. The code relies on TextOf giving
  // an empty text then, which the last line takes as all values.
  const std::string* domain = &TextOf(xmlValueDomain);
  if (version == "9.0") {
    // Static because type and domain may point at these strings after the block has ended.
    static const std::string wavePos = "WavePos", allValues = "AllValues", noUnit = "NoUnit", factor = "Factor";
    // Only this pair of type and domain is translated, and both change together; "PlaceInWindow"
    // with another domain keeps its name. The two cases below change the type and leave the domain
    // as read.
    if (*type == "PlaceInWindow" && *domain == "ZeroInclOneExcl") {
      type = &wavePos;
      domain = &allValues;
    } else if (*type == "FactorOrInteger") {
      type = &noUnit;
    } else if (*type == "PlaceWave") {
      type = &factor;
    }
  }
  // The index of the text among the names, placed at the element.
  auto lookUp = [&](TXMLItem* element, const char* label, const std::string& text, int (*indexOf)(const std::string&),
                    int& index) {
    // The place is set before the lookup, so line and column move to the element even when its
    // text is known.
    if (element != nullptr) {
      line = element->GetLine();
      column = element->GetColumn();
    }
    // A negative index means an unknown name and is stored all the same, so the results count only
    // when the function answers true.
    index = indexOf(text);
    if (index >= 0) return true;
    error = std::string(label) + " \"" + text + "\" does not exists.";
    return false;
  };
  if (!lookUp(xmlValueDomType, "ValueDomType", *type, IndexOfExtValueKindXMLName, typeDomain)) return false;
  valueDomain = VDAllValues;
  return domain->empty() || lookUp(xmlValueDomain, "ValueDomain", *domain, IndexOfDomainXMLName, valueDomain);
}
