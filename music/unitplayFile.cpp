// The players file: the writer of the document's tree, the reader of a
// validated tree, and opening, copying and saving a players document, whose
// save reads the bytes it writes back through the same reader.
#include <memory>

#include "foundation/Files/FileSizeBounds.h"
#include "foundation/Files/xmlalg.h"
#include "foundation/Files/xmlitem.h"
#include "foundation/Files/xmltoken.h"
#include "foundation/Files/xmlvaluereaders.h"
#include "foundation/Files/xmlwriter.h"
#include "foundation/guialg.h"
#include "music/MuzAssert.h"
#include "music/PlayFileRules.h"
#include "music/PlayXMLGrammar.h"
#include "music/unitplay.h"

namespace {

// ---- writing ----

// The elements go into the memory of the tree they are added to.
void AddText(TXMLComplexElement* parent, const char* name, std::string text) {
  parent->Add(parent->NewText(name, std::move(text)));
}
void AddValue(TXMLComplexElement* parent, const char* name, const unitValue& value) {
  AddText(parent, name, value.StoredText());
}
TXMLComplexElement* AddComplex(TXMLComplexElement* parent, const char* name) {
  // The element is linked into its parent before it has children; the caller fills it through the
  // returned pointer, while the tree keeps ownership.
  TXMLComplexElement* element = parent->NewComplex(name);
  parent->Add(element);
  return element;
}

void AddBalance(TXMLComplexElement* parent, const TOnePlayerProps& props) {
  // A balance that is off leaves no element at all. The factor and differences kept for the next
  // switch-on therefore live in memory and do not reach the file.
  if (!props.Balance) return;
  TXMLComplexElement* balance = AddComplex(parent, "Balance");
  AddValue(balance, "BalanceFactor", props.BalanceFactor);
  // The presence of these empty elements is the value. They come in the order ReadBalance looks
  // for them, and a VolDiff of 0 writes neither of the last two, which reads back as 0.
  if (props.TimeDiff) AddComplex(balance, "TimeDiff");
  if (props.VolDiff == 1) AddComplex(balance, "VolDiffVolume");
  if (props.VolDiff == 2) AddComplex(balance, "VolDiffFilter");
}

// Writes exactly one element, for the selected kind. ReadKind reads the children in fixed order,
// so the order of the calls in each case must match it; a new kind needs a case here and a branch
// there.
void AddKind(TXMLComplexElement* parent, const TOnePlayerProps& props) {
  switch (props.NotePlayerKind) {
    case notePlayerFactory: {
      TXMLComplexElement* kind = AddComplex(parent, "FactoryPlayer");
      AddText(kind, "Factory", props.FactoryPlayerProps.Factory);
      AddValue(kind, "InputVolumeFactor", props.FactoryPlayerProps.InputVolumeFactor);
      return;
    }
    case notePlayerMidi:
      AddValue(AddComplex(parent, "MidiPlayer"), "MidiProgram", props.MidiPlayerProps.MidiProgram);
      return;
    case notePlayerReference: {
      TXMLComplexElement* kind = AddComplex(parent, "ReferencePlayer");
      AddText(kind, "PlayerSet", props.ReferencePlayerProps.PlayerSet);
      AddText(kind, "Player", props.ReferencePlayerProps.Player);
      AddValue(kind, "InputVolumeFactor", props.ReferencePlayerProps.InputVolumeFactor);
      return;
    }
    case notePlayerSimpleSampler: {
      TXMLComplexElement* kind = AddComplex(parent, "SimpleOneSampler");
      AddValue(kind, "BasicFreq", props.SimpleSamplerProps.BasicFreq);
      AddText(kind, "SampleWave", props.SimpleSamplerProps.SampleWave.GetText());
      return;
    }
    case notePlayerResonantSampler: {
      TXMLComplexElement* kind = AddComplex(parent, "ResonantSampler");
      AddValue(kind, "ResFactor", props.ResonantSamplerProps.ResFactor);
      AddText(kind, "SampleWave", props.ResonantSamplerProps.SampleWave.GetText());
      return;
    }
    case notePlayerRepeatWaveForm:
      AddText(AddComplex(parent, "RepeatWaveForm"), "SampleWave", props.RepeatWaveFormProps.SampleWave.GetText());
      return;
    case notePlayerRollOutSampler: {
      TXMLComplexElement* kind = AddComplex(parent, "RollOutSampler");
      AddValue(kind, "BasicFreq", props.RollOutSamplerProps.BasicFreq);
      AddText(kind, "SampleWave", props.RollOutSamplerProps.SampleWave.GetText());
      return;
    }
    case notePlayerRollOutWaveForm:
      AddText(AddComplex(parent, "RollOutWaveForm"), "SampleWave", props.RollOutWaveFormProps.SampleWave.GetText());
      return;
    default:
      // A kind without a case would leave the "OnePlayer" without its last element, and
      // ReadOnePlayer refuses such an element.
      MUZ_ASSERT(false);
  }
}

void AddOnePlayer(TXMLComplexElement* parent, const TOnePlayer& onePlayer) {
  const TOnePlayerProps& props = onePlayer.GetOnePlayerProps();
  TXMLComplexElement* element = AddComplex(parent, "OnePlayer");
  // The order of these values is that of the file and of ReadOnePlayer, not that of the TOnePlayer
  // constructor.
  AddValue(element, "FreqFactor", props.FreqFactor);
  AddValue(element, "FreqUp", props.FreqUp);
  AddValue(element, "VolumeFactor", props.VolumeFactor);
  AddValue(element, "TimeOffset", props.TimeOffset);
  AddBalance(element, props);
  AddKind(element, props);
}

// ---- reading ----

// Walks the children of a validated element in order. The grammar fixes
// names and order; a tree handed over unvalidated is still refused with a
// message instead of being trusted.
class TPlayReader {
 public:
  // The reader keeps references to the document and to the caller's error text and place, so it
  // must not outlive the call that made it; ReadXMLTree uses it as a temporary.
  TPlayReader(TUnitPlayers& document, std::string& error, std::int32_t& line, std::int32_t& column)
      : document(document), error(error), line(line), column(column) {}

  bool ReadRoot(TXMLItem* root, bool copying);

 private:
  // Here and in ReadOnePlayer the new object is handed out as soon as it exists, even if the rest
  // then fails. The caller starts with null and deletes what it got on false.
  bool ReadCompoundPlayer(TXMLItem* element, TCompoundPlayer*& player);
  bool ReadOnePlayer(TXMLItem* element, TCompoundPlayer* owner, TOnePlayer*& onePlayer);
  bool ReadBalance(TXMLItem* element, unitValue& factor, bool& timeDiff, std::uint8_t& volDiff);
  bool ReadKind(TXMLItem* element, TOnePlayer& onePlayer);
  bool ReadSampleWave(TXMLItem*& item, unitUnitWave& sampleWave);

  // Answers false in each case, so a reading step can return it directly. With a null element the
  // place stays that of the element marked last.
  bool Fail(TXMLItem* at, const std::string& text) {
    if (at != nullptr) Mark(at);
    error = text;
    return false;
  }
  void Mark(TXMLItem* element) {
    line = element->GetLine();
    column = element->GetColumn();
  }
  // The element the grammar demands at item; item moves past it.
  bool Expect(TXMLItem*& item, const char* name, TXMLItem*& element, TXMLItem* parent) {
    // A null item means the children have run out; the parent then gives the place of the failure.
    if (item == nullptr || item->GetElement() != name) {
      return Fail(item != nullptr ? item : parent, std::string("Element \"") + name + "\" expected.");
    }
    element = item;
    Mark(element);
    // The walk moves on before the content is read, so after a failed read item already points
    // behind the element; the caller has the element itself in its own pointer.
    item = item->next;
    return true;
  }
  bool Text(TXMLItem*& item, const char* name, std::string& text, TXMLItem* parent) {
    TXMLItem* element = nullptr;
    if (!Expect(item, name, element, parent)) return false;
    // An element that is no text element reads as an empty text, not as a failure. Whether an
    // empty text is acceptable is left to whoever uses it.
    text = element->GetKind() == TXMLItem::stringElement ? element->GetText() : std::string();
    return true;
  }
  bool Value(TXMLItem*& item, const char* name, unitValue& value, TXMLItem* parent) {
    TXMLItem* element = nullptr;
    if (!Expect(item, name, element, parent)) return false;
    return FieldValueOfXMLElement(element, value, name, error, line, column);
  }
  // The element at item when it has the name (item moves past it), else null.
  static TXMLItem* Optional(TXMLItem*& item, const char* name) {
    // On another name item stays where it is, so the next step sees the same element.
    if (item == nullptr || item->GetElement() != name) return nullptr;
    TXMLItem* element = item;
    item = item->next;
    return element;
  }

  TUnitPlayers& document;
  // Set from the "Version" text before any player is read. A 9.1 file has no input volume on
  // compound players or factory players, no time offset, and no MIDI or reference kind; the steps
  // that depend on this either keep a preset value or refuse the element.
  bool v91 = false;
  std::string& error;
  std::int32_t& line;
  std::int32_t& column;
};

// Reads version, optional name and players in that order, linking each player into the document as
// soon as it is complete.
bool TPlayReader::ReadRoot(TXMLItem* root, bool copying) {
  if (root == nullptr || root->GetElement() != "UnitPlay" || root->GetKind() != TXMLItem::complexElement) {
    return Fail(root, "Element \"UnitPlay\" expected.");
  }
  Mark(root);
  TXMLItem* item = root->GetFirstChild();
  std::string version;
  if (!Text(item, "Version", version, root)) return false;
  v91 = version == "9.1";
  // When copying, the name is still stepped over, because the loop below expects a
  // "CompoundPlayer" at item; it is just not given to the document.
  if (TXMLItem* name = Optional(item, "Name")) {
    Mark(name);
    // One that holds nothing leaves the set the name it was opened under.
    if (!copying && name->GetKind() == TXMLItem::stringElement && StoredNameIsUsable(name->GetText()))
      document.SetName(name->GetText());
  }
  TCompoundPlayer* previous = nullptr;
  TXMLItem* element = nullptr;
  // The body runs at least once, so a tree without players is refused. It goes on until the
  // children are used up, so a foreign element between or behind the players is refused too.
  do {
    if (!Expect(item, "CompoundPlayer", element, root)) return false;
    TCompoundPlayer* player = nullptr;
    if (!ReadCompoundPlayer(element, player)) {
      // This player is not linked yet, so nobody else would delete it; it is null when the failure
      // came before it was created. Players of earlier rounds already belong to the document.
      delete player;
      return false;
    }
    // The first player read goes to the front and the others follow it, so players the document
    // already has end up behind them: reading A B into a document holding X gives A B X.
    document.InsertPlayerAfter(previous, player);
    if (previous == nullptr) document.SetCurrentPlayer(player);
    previous = player;
  } while (item != nullptr);
  return true;
}

bool TPlayReader::ReadCompoundPlayer(TXMLItem* element, TCompoundPlayer*& player) {
  TXMLItem* item = element->GetFirstChild();
  std::string name;
  if (!Text(item, "NamePlayer", name, element)) return false;
  // In a 9.1 file this preset value is what the player gets; in the others the element must be
  // there and replaces the preset.
  unitValue factor = PlayersFileValue("InputVolumeFactor", 1.0, EHPerc);
  if (!v91) {
    factor = PlayersFileValue("InputVolumeFactor", 1.0, EHNone);
    if (!Value(item, "InputVolumeFactor", factor, element)) return false;
  }
  // Created once its own settings have been read. From here on a failure leaves it to ReadRoot,
  // whose delete also takes the one-players linked so far.
  player = new TCompoundPlayer(&document, name, factor);
  TOnePlayer* previous = nullptr;
  TXMLItem* child = nullptr;
  // As with the players, at least one "OnePlayer" is demanded and anything else among the
  // remaining children is refused.
  do {
    if (!Expect(item, "OnePlayer", child, element)) return false;
    TOnePlayer* onePlayer = nullptr;
    if (!ReadOnePlayer(child, player, onePlayer)) {
      delete onePlayer;
      return false;
    }
    player->InsertOnePlayerAfter(previous, onePlayer);
    // Which one-player was current is not in the file, so the first one read becomes current.
    if (previous == nullptr) player->SetCurrentOnePlayer(onePlayer);
    previous = onePlayer;
  } while (item != nullptr);
  return true;
}

bool TPlayReader::ReadBalance(TXMLItem* element, unitValue& factor, bool& timeDiff, std::uint8_t& volDiff) {
  TXMLItem* item = element->GetFirstChild();
  if (!Value(item, "BalanceFactor", factor, element)) return false;
  timeDiff = Optional(item, "TimeDiff") != nullptr;
  // At most one of the two is taken. If both are present the second is still at item afterwards
  // and is refused below; if neither is, volDiff keeps the caller's 0.
  if (Optional(item, "VolDiffVolume") != nullptr) {
    volDiff = 1;
  } else if (Optional(item, "VolDiffFilter") != nullptr) {
    volDiff = 2;
  }
  if (item != nullptr) return Fail(item, "Element \"" + item->GetElement() + "\" not expected.");
  return true;
}

bool TPlayReader::ReadOnePlayer(TXMLItem* element, TCompoundPlayer* owner, TOnePlayer*& onePlayer) {
  TXMLItem* item = element->GetFirstChild();
  unitValue freqFactor = PlayersFileValue("FreqFactor", 1.0, EHNone);
  unitValue freqUp = PlayersFileValue("FreqUp", 0.0, EHHZ);
  unitValue volumeFactor = PlayersFileValue("VolumeFactor", 1.0, EHPerc);
  unitValue timeOffset = PlayersFileValue("TimeOffset", 0.0, EHMS);
  if (!Value(item, "FreqFactor", freqFactor, element) || !Value(item, "FreqUp", freqUp, element) ||
      !Value(item, "VolumeFactor", volumeFactor, element)) {
    return false;
  }
  // For a 9.1 file the preset offset of 0 stands and the element is not looked for; if one is
  // there, it is later met as an unknown kind.
  if (!v91 && !Value(item, "TimeOffset", timeOffset, element)) return false;
  bool balance = false;
  // The preset factor goes to the constructor even without a "Balance" element, together with
  // balance off and both differences 0.
  unitValue balanceFactor = PlayersFileValue("BalanceFactor", 1.0, EHNone);
  bool timeDiff = false;
  std::uint8_t volDiff = 0;
  if (TXMLItem* balanceElement = Optional(item, "Balance")) {
    Mark(balanceElement);
    balance = true;
    if (!ReadBalance(balanceElement, balanceFactor, timeDiff, volDiff)) return false;
  }
  // The constructor takes volume, frequency shift, frequency factor and time offset, another order
  // than the file's. All four have the same type, so a mix-up here would still compile.
  onePlayer = new TOnePlayer(owner, volumeFactor, freqUp, freqFactor, timeOffset, balance, balanceFactor, volDiff,
                             timeDiff);
  if (item == nullptr) return Fail(element, "Element \"OnePlayer\" has no kind.");
  if (!ReadKind(item, *onePlayer)) return false;
  // The kind is the last child; a second kind or a balance behind it is refused.
  if (item->next != nullptr) return Fail(item->next, "Element \"" + item->next->GetElement() + "\" not expected.");
  return true;
}

bool TPlayReader::ReadSampleWave(TXMLItem*& item, unitUnitWave& sampleWave) {
  // Kept because Text moves item on. When no element is left this is null as well, and the message
  // then carries the place marked last.
  TXMLItem* parent = item;
  std::string name;
  if (!Text(item, "SampleWave", name, parent)) return false;
  sampleWave = SampleWaveOfFileText(name);
  return true;
}

// Each branch fills a local record and hands it to the one-player once all its values have been
// read, so a failure leaves no half-read settings behind. What the branches leave over is checked
// once at the end.
bool TPlayReader::ReadKind(TXMLItem* element, TOnePlayer& onePlayer) {
  Mark(element);
  const std::string& kind = element->GetElement();
  TXMLItem* item = element->GetFirstChild();
  bool ok = true;
  // In a 9.1 file this kind and "ReferencePlayer" fit no branch and end in the "not expected"
  // refusal below.
  if (kind == "MidiPlayer" && !v91) {
    TMidiPlayerProps props;
    props.MidiProgram = PlayersFileValue("MidiProgram", 0.0, EHNone);
    ok = Value(item, "MidiProgram", props.MidiProgram, element);
    if (ok) onePlayer.SetMidiPlayer(props);
  } else if (kind == "FactoryPlayer") {
    TFactoryPlayerProps props;
    ok = Text(item, "Factory", props.Factory, element);
    props.InputVolumeFactor = PlayersFileValue("InputVolumeFactor", 1.0, EHPerc);
    // The preset set just above stays for a 9.1 file, which has no such element.
    if (ok && !v91) ok = Value(item, "InputVolumeFactor", props.InputVolumeFactor, element);
    if (ok) onePlayer.SetFactoryPlayer(props);
  } else if (kind == "ReferencePlayer" && !v91) {
    TReferencePlayerProps props;
    props.InputVolumeFactor = PlayersFileValue("InputVolumeFactor", 1.0, EHPerc);
    ok = Text(item, "PlayerSet", props.PlayerSet, element) && Text(item, "Player", props.Player, element) &&
         Value(item, "InputVolumeFactor", props.InputVolumeFactor, element);
    if (ok) onePlayer.SetReferencePlayer(props);
  } else if (kind == "ResonantSampler") {
    TResonantSamplerProps props;
    props.ResFactor = PlayersFileValue("ResFactor", 1.0, EHNone);
    ok = Value(item, "ResFactor", props.ResFactor, element) && ReadSampleWave(item, props.SampleWave);
    if (ok) onePlayer.SetResonantSampler(props);
  } else if (kind == "SimpleOneSampler" || kind == "RollOutSampler") {
    // Both kinds have the same children, so they are read by one piece of code and sorted into
    // their own records afterwards.
    unitValue basicFreq = PlayersFileValue("BasicFreq", 1.0, EHS);
    unitUnitWave sampleWave;
    ok = Value(item, "BasicFreq", basicFreq, element) && ReadSampleWave(item, sampleWave);
    if (ok && kind == "SimpleOneSampler") {
      TSimpleSamplerProps props;
      props.BasicFreq = basicFreq;
      props.SampleWave = sampleWave;
      onePlayer.SetSimpleSampler(props);
    } else if (ok) {
      TRollOutSamplerProps props;
      props.BasicFreq = basicFreq;
      props.SampleWave = sampleWave;
      onePlayer.SetRollOutSampler(props);
    }
  } else if (kind == "RepeatWaveForm") {
    TRepeatWaveFormProps props;
    ok = ReadSampleWave(item, props.SampleWave);
    if (ok) onePlayer.SetRepeatWaveForm(props);
  } else if (kind == "RollOutWaveForm") {
    TRollOutWaveFormProps props;
    ok = ReadSampleWave(item, props.SampleWave);
    if (ok) onePlayer.SetRollOutWaveForm(props);
  } else {
    return Fail(element, "Element \"" + kind + "\" not expected.");
  }
  // Checked just when the reading went well, so the message of an earlier failure is not replaced
  // by this one.
  if (ok && item != nullptr) return Fail(item, "Element \"" + item->GetElement() + "\" not expected.");
  return ok;
}

}  // namespace

TXMLComplexElement* TUnitPlayers::BuildXMLTree() const {
  auto* root = new TXMLComplexElement("UnitPlay");
  // A document is written in the 10.0 form whatever it was read from. One opened from a 9.1 file
  // gets the elements that form lacks, filled with the presets it was read with.
  AddText(root, "Version", "10.0");
  // An empty name writes no element; the reader treats "Name" as optional.
  if (!Name.empty()) AddText(root, "Name", Name);
  for (const TCompoundPlayer* player = FirstPlayer; player != nullptr; player = player->GetNext()) {
    TXMLComplexElement* element = AddComplex(root, "CompoundPlayer");
    AddText(element, "NamePlayer", player->GetNamePlayer());
    AddValue(element, "InputVolumeFactor", player->GetInputVolumeFactor());
    const TOnePlayer* first = player->GetStartOnePlayer();
    // The reader demands at least one "OnePlayer", so a player without any would produce a file
    // that cannot be opened.
    MUZ_ASSERT(first != nullptr);
    for (const TOnePlayer* onePlayer = first; onePlayer != nullptr; onePlayer = onePlayer->GetNext()) {
      AddOnePlayer(element, *onePlayer);
    }
  }
  return root;
}

bool TUnitPlayers::ReadXMLTree(TXMLItem* root, std::string& error, std::int32_t& line, std::int32_t& column,
                               bool copying) {
  return TPlayReader(*this, error, line, column).ReadRoot(root, copying);
}

namespace {

// The read of a "UnitPlay" tree into the document, with the place of a failure.
bool ReadPlayersTree(TUnitPlayers& document, TXMLItem* root, std::string& error, bool copying) {
  std::int32_t line = 0;
  std::int32_t column = 0;
  if (document.ReadXMLTree(root, error, line, column, copying)) return true;
  // The reader's words come first and the place of the marked element is added behind them.
  // ReadXMLTree itself hands out the place separately, for callers that want the numbers.
  error += XMLPlaceText(line, column);
  return false;
}

// The read of a players file's tokens into the document: validated with the
// grammar of the version they name, then read as a tree. False with the
// reader's words and the place. An open and a save's read-back of the bytes
// it writes read alike here.
bool ReadPlayersTokens(TUnitPlayers& document, TXMLToken& head, const std::string& version, std::string& error) {
  // The grammar builds the tree below this container, with "UnitPlay" as its first child. It must
  // live until the tree has been read, since the reader walks its elements directly.
  TXMLComplexElement container("Root");
  if (!PlayersGrammarOfVersion(version)->ReadTree(head, container, error)) return false;
  return ReadPlayersTree(document, container.GetFirstChild(), error, false);
}

}  // namespace

bool PlayersFileTextReads(const std::string& bytes, std::string& error) {
  std::string version;
  // The token reader fills in version from the header, which is why version is declared before it
  // and used after it to pick the grammar. It works on a view of the bytes and makes no copy.
  TXMLToken head(std::string_view(bytes), version);
  // The players are read into a throwaway document, which deletes them on return; the document
  // being saved is not touched.
  TUnitPlayers scratch("", "");
  return ReadPlayersTokens(scratch, head, version, error);
}

bool TUnitPlayers::LoadFromFile(std::string& error) {
  std::string version;
  TXMLToken head(FileName, version, playersFileMaxBytes);
  // The players read are put in front of those already in the list, and nothing empties it first,
  // so this is meant for a document that has none yet. A failed read leaves the changed state
  // undecided by this call: ClearModified is not reached.
  if (!ReadPlayersTokens(*this, head, version, error)) return false;
  // The name the file gives is no change of it.
  ClearModified();
  return true;
}

bool TUnitPlayers::CopyFrom(const TUnitPlayers& other, std::string& error) {
  // The copy goes through the tree a save would write, so it carries what a file carries: the
  // current marks and the settings of kinds not selected stay behind. The tree is deleted on
  // return. The document is not marked here; SetModified does that.
  std::unique_ptr<TXMLComplexElement> root(other.BuildXMLTree());
  return ReadPlayersTree(*this, root.get(), error, true);
}

// A successful write does not make the document count as unchanged by itself; that takes a call of
// ClearModified.
bool TUnitPlayers::Save() { return SaveToFile(FileName); }

std::string TUnitPlayers::FileText() const {
  // Uses the same tree and suffix as SaveToFile, so that equal texts mean a save would write the
  // same again.
  std::unique_ptr<TXMLComplexElement> root(BuildXMLTree());
  return XMLFileText(root.get(), xmlSuffixUnitPlay);
}

void TUnitPlayers::ClearModified() {
  Modified = 0;
  // What is held is the document's own text, not the bytes on disk. A 9.1 file just opened
  // therefore does not count as changed, though a save would write it in the 10.0 form.
  FileTextHeld = FileText();
  FileTextStale = false;
  FileTextDiffers = false;
}

bool TUnitPlayers::FileTextMoved() const {
  // A players file is small: one text per edit costs less than a keystroke.
  if (FileTextStale) {
    // Comparing whole texts lets an edit cancel itself out: a name changed and then typed back
    // gives the held text again, and the document counts as unchanged.
    FileTextDiffers = FileText() != FileTextHeld;
    // The answer is kept until the next Edited(), so repeated questions cost no new text. Both
    // flags are mutable because the question itself is const.
    FileTextStale = false;
  }
  return FileTextDiffers;
}

bool TUnitPlayers::SaveToFile(const std::string& fileName) {
  std::string error;
  // Players that would open as others are not written: the old file stays.
  if (FindUnreadablePlayers(*this, error)) {
    ShowSinkMessage("Cannot save Players: " + error, "FileError", TMessageIcon::information);
    return false;
  }
  // Built after the check has passed; ownership then goes to WriteXMLFile.
  std::unique_ptr<TXMLComplexElement> root(BuildXMLTree());
  // The writer gets the size limit an open uses, the 10.0 grammar and PlayersFileTextReads as the
  // read-back of the bytes. Whichever of these refuses, its words arrive in error and are shown in
  // the box below.
  if (WriteXMLFile(std::move(root), fileName, error, xmlSuffixUnitPlay, playersFileMaxBytes,
                   PlayersGrammarOfVersion("10.0"), PlayersFileTextReads))
    return true;
  ShowSinkMessage("Cannot save Players: " + error, "FileError", TMessageIcon::information);
  return false;
}
