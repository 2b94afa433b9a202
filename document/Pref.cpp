/*
 * Turns the preferences into an XML tree and back. Saving collects the tree of each part under one
 * root and passes it to WriteXMLFile; reading goes from tokens through the grammar's tree to
 * TPref::FromXML, which hands each part its own element. Readers walk the children once, from
 * first to last, so the order in each ToXML and its FromXML must stay the same. Failures travel up
 * as a text with line and column, and the outermost functions put the prefix before it. The
 * grammars must be built before anything is read.
 */
#include "document/Pref.h"

#include <memory>

#include "foundation/Files/FileSizeBounds.h"
#include "foundation/Files/xmlalg.h"
#include "foundation/guialg.h"

namespace {
// In these lists the position is the value of the setting and the string is the element name in
// the file: DrawAccidentals 1 is stored as "DrawAccReal". Reordering a list would change the
// meaning of stored values.
const char* const drawAccNames[] = {"DrawAccNes", "DrawAccReal", "DrawAccAlways"};
const char* const playNoteNames[] = {"PlayNoteNone", "PlayNoteIntNever", "PlayNoteIntPlayNote", "PlayNoteAlways"};
const char* const addToSilNames[] = {"AddToSilCut", "AddToSilFit"};
const char* const modifyMarginNames[] = {"ModifyMarginAlways", "ModifyMarginAsk", "ModifyMarginNever"};
const char* const progressBarNames[] = {"ProgressBarBlocks", "ProgressBarSmooth"};

unitValue DefaultUpdateCountNotes() { return unitValue(GHDInteger, 10.0, EHNone, VDPositiveNotZero); }

void AddFlag(TXMLComplexElement* parent, const char* name, std::uint8_t flag) {
  // A cleared flag writes nothing; TakeFlag reads the missing element as 0.
  if (flag) parent->Add(new TXMLComplexElement(name));
}

template <std::size_t N>
void AddChoice(TXMLComplexElement* parent, const char* name, const char* const (&values)[N], std::uint8_t value) {
  auto* element = new TXMLComplexElement(name);
  // A value outside the list is written as the first name, so the array is never read past its
  // end: with two names, 5 gives the name at 0.
  element->Add(new TXMLComplexElement(values[value < N ? value : 0]));
  parent->Add(element);
}

// Returns false in every case, so that a reader can record the error and leave in one statement.
// Without an element the position is 0, 0.
bool Fail(TPrefReadError& error, const std::string& text, TXMLItem* at) {
  error.text = text;
  error.line = at ? at->GetLine() : 0;
  error.column = at ? at->GetColumn() : 0;
  return false;
}

// The next element must be named name (the grammar guarantees it; a tree
// built otherwise gets a message instead of a crash).
bool Expect(TXMLItem* element, const char* name, TPrefReadError& error, TXMLItem* parent) {
  if (element != nullptr && element->GetElement() == name) return true;
  // After the last child there is no element to point at, so the parent gives the position.
  return Fail(error, std::string("Element ") + name + " expected.", element ? element : parent);
}

// A flag element: present or not; element moves past it when present.
std::uint8_t TakeFlag(TXMLItem*& element, const char* name) {
  // Starting next at element keeps the cursor in place if IsXMLElement does not set it.
  TXMLItem* next = element;
  const bool present = IsXMLElement(element, name, next);
  element = next;
  return present ? 1 : 0;
}

// Finds the position of the element's name in the list: "PlayNoteAlways" gives 3. Without a match,
// or without an element, value keeps what it had.
template <std::size_t N>
bool ChoiceValue(TXMLItem* choice, const char* const (&values)[N], std::uint8_t& value) {
  if (choice == nullptr) return false;
  for (std::size_t i = 0; i < N; ++i) {
    if (choice->GetElement() == values[i]) {
      value = static_cast<std::uint8_t>(i);
      return true;
    }
  }
  return false;
}

// An element holding one of the value elements; element moves past it.
template <std::size_t N>
bool TakeChoice(TXMLItem*& element, const char* name, const char* const (&values)[N], std::uint8_t& value,
                TPrefReadError& error, TXMLItem* parent) {
  if (!Expect(element, name, error, parent)) return false;
  // The kind is checked before the children are asked for. An element without a child also ends
  // here, since ChoiceValue refuses null.
  if (element->GetKind() != TXMLItem::complexElement || !ChoiceValue(element->GetFirstChild(), values, value)) {
    return Fail(error, std::string("Unknown value in ") + name + ".", element);
  }
  // The cursor moves only on success, so an error is reported at the element that caused it.
  element = element->next;
  return true;
}

bool IsComplex(TXMLItem* element) { return element != nullptr && element->GetKind() == TXMLItem::complexElement; }
}  // namespace

// ---- Interface settings ----

TXMLComplexElement* TPrefGUI::ToXML() const {
  auto* gui = new TXMLComplexElement("GUI");
  AddFlag(gui, "ShowNameBoxAtStartup", ShowNameBoxAtStartup);
  AddFlag(gui, "ShowFactoryHints", ShowFactoryHints);
  return gui;
}

bool TPrefGUI::FromXML(TXMLItem* element, TPrefReadError& error) {
  if (!IsComplex(element)) return Fail(error, "Element GUI expected.", element);
  TXMLItem* child = element->GetFirstChild();
  // The flags are asked for in the order ToXML writes them. If the second stood first, the first
  // would read as 0, because the cursor does not go back.
  ShowNameBoxAtStartup = TakeFlag(child, "ShowNameBoxAtStartup");
  ShowFactoryHints = TakeFlag(child, "ShowFactoryHints");
  return true;
}

// ---- Music settings ----

TPrefMusic::TPrefMusic() : UpdateCountNotes(DefaultUpdateCountNotes()) {}

TXMLComplexElement* TPrefMusic::ToXML() const {
  auto* music = new TXMLComplexElement("Music");
  AddChoice(music, "DrawAccidentals", drawAccNames, DrawAccidentals);
  AddFlag(music, "EnableHotspotMouseMove", EnableHotspotMouseMove);
  AddChoice(music, "PlayNoteKind", playNoteNames, PlayNoteKind);
  AddChoice(music, "AddToSilKind", addToSilNames, AddToSilKind);
  AddChoice(music, "ModifyMarginKind", modifyMarginNames, ModifyMarginKind);
  AddFlag(music, "ShowProgressByPosition", ShowProgressByPosition);
  AddFlag(music, "ShowProgressByCount", ShowProgressByCount);
  // Unlike the other choices, this one has no element around it: the name of the value stands
  // directly among the children of Music. FromXML therefore calls ChoiceValue on the child itself
  // and steps on by hand.
  music->Add(new TXMLComplexElement(progressBarNames[ProgressBarKind <= ProgressBarSmooth ? ProgressBarKind : 0]));
  music->Add(new TXMLStringElement("UpdateCountNotes", UpdateCountNotes.StoredText()));
  return music;
}

// The fields are set while the children are walked, so a failure leaves the object partly filled.
// TPref::FromXML deletes it in that case.
bool TPrefMusic::FromXML(TXMLItem* element, TPrefReadError& error) {
  if (!IsComplex(element)) return Fail(error, "Element Music expected.", element);
  TXMLItem* child = element->GetFirstChild();
  if (!TakeChoice(child, "DrawAccidentals", drawAccNames, DrawAccidentals, error, element)) return false;
  EnableHotspotMouseMove = TakeFlag(child, "EnableHotspotMouseMove");
  if (!TakeChoice(child, "PlayNoteKind", playNoteNames, PlayNoteKind, error, element)) return false;
  if (!TakeChoice(child, "AddToSilKind", addToSilNames, AddToSilKind, error, element)) return false;
  if (!TakeChoice(child, "ModifyMarginKind", modifyMarginNames, ModifyMarginKind, error, element)) return false;
  ShowProgressByPosition = TakeFlag(child, "ShowProgressByPosition");
  ShowProgressByCount = TakeFlag(child, "ShowProgressByCount");
  if (!ChoiceValue(child, progressBarNames, ProgressBarKind)) {
    return Fail(error, "Element ProgressBarBlocks or ProgressBarSmooth expected.", child ? child : element);
  }
  child = child->next;
  if (!Expect(child, "UpdateCountNotes", error, element)) return false;
  if (child->GetKind() != TXMLItem::stringElement) return Fail(error, "UpdateCountNotes holds no text.", child);
  // The text is read into a local value that accepts only whole numbers above zero, so
  // UpdateCountNotes keeps its old value when the text is refused.
  unitValue count(GHDInteger, VDPositiveNotZero);
  std::string message;
  if (!count.FromText(child->GetText(), "UpdateCountNotes", message)) return Fail(error, message, child);
  UpdateCountNotes = count;
  return true;
}

// ---- Project settings ----

TXMLComplexElement* TPrefProject::ToXML() const {
  auto* project = new TXMLComplexElement("Project");
  AddFlag(project, "AutoSaveProjectWhenRunFactories", AutoSaveProjectWhenRunFactories);
  return project;
}

bool TPrefProject::FromXML(TXMLItem* element, TPrefReadError& error) {
  if (!IsComplex(element)) return Fail(error, "Element Project expected.", element);
  TXMLItem* child = element->GetFirstChild();
  AutoSaveProjectWhenRunFactories = TakeFlag(child, "AutoSaveProjectWhenRunFactories");
  return true;
}

// ---- The whole ----

TPref::TPref() : prefGUI(new TPrefGUI), prefMusic(new TPrefMusic), prefProject(new TPrefProject) {}

// Takes ownership of the three parts; the destructor deletes them.
TPref::TPref(const std::string& name, TPrefGUI* gui, TPrefMusic* music, TPrefProject* project)
    : prefGUI(gui), prefMusic(music), prefProject(project), fileName(name) {
  // Every part must be given; a missing one is replaced by its defaults after the box.
  GUI_ASSERT(gui != nullptr && music != nullptr && project != nullptr);
  if (prefGUI == nullptr) prefGUI = new TPrefGUI;
  if (prefMusic == nullptr) prefMusic = new TPrefMusic;
  if (prefProject == nullptr) prefProject = new TPrefProject;
}

TPref::~TPref() {
  delete prefGUI;
  delete prefMusic;
  delete prefProject;
}

TXMLComplexElement* TPref::ToXML() const {
  // The caller owns the returned tree. The order Version, GUI, Music, Project is the one FromXML
  // expects.
  auto* root = new TXMLComplexElement("Preferences");
  root->Add(new TXMLStringElement("Version", "10.0"));
  root->Add(prefGUI->ToXML());
  root->Add(prefMusic->ToXML());
  root->Add(prefProject->ToXML());
  return root;
}

bool TPref::Save(std::string& error) const {
  std::string message;
  // The last argument lets the writer ask whether given bytes can be read back as preferences
  // under the current grammar.
  const bool ok = WriteXMLFile(std::unique_ptr<TXMLComplexElement>(ToXML()), fileName, message, xmlSuffixPreferences,
                               preferencesFileMaxBytes, CurrentPreferencesGrammar(), PreferencesFileTextReads);
  if (!ok) {
    // The message always reaches the caller through error, and also the user when a message sink
    // is set.
    error = "Cannot save Preferences: " + message;
    // The writers report under the caption "FileError" (readers use "File Error").
    if (TMessageSink* sink = GetMessageSink()) sink->ShowMessage(error, "FileError", TMessageIcon::error);
  }
  return ok;
}

// Builds the preferences from the root element, or returns null with error filled in. The caller
// owns the result, and fileName becomes the file that Save writes to.
TPref* TPref::FromXML(TXMLItem* preferences, const std::string& fileName, TPrefReadError& error) {
  if (!IsComplex(preferences) || preferences->GetElement() != "Preferences") {
    Fail(error, "Element Preferences expected.", preferences);
    return nullptr;
  }
  TXMLItem* child = preferences->GetFirstChild();
  if (!Expect(child, "Version", error, preferences)) return nullptr;
  child = child->next;
  // This flag is stepped over and its value dropped. ToXML does not write it, so it is gone after
  // the next save.
  TakeFlag(child, "News");
  auto* gui = new TPrefGUI;
  auto* music = new TPrefMusic;
  auto* project = new TPrefProject;
  // Each part is read only when the ones before it succeeded, and ok carries the first failure
  // down to the common clean-up.
  bool ok = Expect(child, "GUI", error, preferences) && gui->FromXML(child, error);
  if (ok) {
    child = child->next;
    ok = Expect(child, "Music", error, preferences) && music->FromXML(child, error);
  }
  if (ok) {
    child = child->next;
    // Files of version 9.2 have no project settings: those keep their defaults.
    if (child != nullptr) ok = Expect(child, "Project", error, preferences) && project->FromXML(child, error);
  }
  // All three parts are deleted, including those not reached, because no TPref owns them yet.
  if (!ok) {
    delete gui;
    delete music;
    delete project;
    return nullptr;
  }
  return new TPref(fileName, gui, music, project);
}

namespace {

// The read of a preferences file's tokens with the grammar of its version;
// null with the message (without the prefix) otherwise.
TPref* ReadPreferencesTokens(TXMLToken& tokens, TDTDCompound* grammar, const std::string& path, std::string& message) {
  // The tree lives only until this function returns, so the result must hold values of its own and
  // no pointers into it.
  TXMLComplexElement container("Root");
  if (!grammar->ReadTree(tokens, container, message)) {
    if (message.empty()) message = "Unknown Error";
    return nullptr;
  }
  TPrefReadError walk;
  TPref* result = TPref::FromXML(container.GetFirstChild(), path, walk);
  if (result == nullptr)
    message = walk.text + " At line " + std::to_string(walk.line) + ", column " + std::to_string(walk.column) + ".";
  return result;
}

}  // namespace

TPref* ReadPreferences(const std::string& fileName, std::string& error, const std::string& version,
                       const std::string& folder) {
  TDTDCompound* grammar = nullptr;
  // The version must match exactly; "10" finds no grammar.
  if (version == "9.2") {
    grammar = PrefGrammar92;
  } else if (version == "10.0") {
    grammar = PrefGrammar100;
  }
  if (grammar == nullptr) {
    // A programming error: an unknown version or grammars not built yet.
    GUI_ASSERT(grammar != nullptr);
    error = std::string(preferencesErrorPrefix) + "no grammar for version " + version + ".";
    return nullptr;
  }
  // The two are joined without a separator, so a folder that is not empty must end in "/".
  const std::string path = folder + fileName;
  // The tokens get a copy because they take a string they can change. The grammar follows the
  // version the caller asked for, not what this copy holds afterwards.
  std::string fileVersion = version;
  TXMLToken tokens(path, fileVersion, preferencesFileMaxBytes);
  std::string message;
  TPref* result = ReadPreferencesTokens(tokens, grammar, path, message);
  if (result == nullptr) error = preferencesErrorPrefix + message;
  return result;
}

bool PreferencesFileTextReads(const std::string& bytes, std::string& error) {
  std::string version;
  TXMLToken tokens(std::string_view(bytes), version);
  // Only success counts here: the path stays empty and the preferences read are deleted on return.
  // The error text comes without the prefix, which Save puts before its own message.
  std::unique_ptr<TPref> read(ReadPreferencesTokens(tokens, CurrentPreferencesGrammar(), std::string(), error));
  return read != nullptr;
}
