// The user's preferences: interface, music and project settings, read at
// start-up from the preferences file beside the program and written back by
// the Options dialog. The grammars of the file are built with the DTD export.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/Values/ValuesAlg.h"

class TXMLComplexElement;
class TXMLItem;
class TDTDCompound;

enum TDrawAccidentals : std::uint8_t { DrawAccNes = 0, DrawAccReal = 1, DrawAccAlways = 2 };
enum TPlayNoteKind : std::uint8_t {
  PlayNoteNone = 0,
  PlayNoteIntNever = 1,
  PlayNoteIntPlayNote = 2,
  PlayNoteAlways = 3
};
enum TAddToSilKind : std::uint8_t { AddToSilCut = 0, AddToSilFit = 1 };
enum TModifyMarginKind : std::uint8_t { ModifyMarginAlways = 0, ModifyMarginAsk = 1, ModifyMarginNever = 2 };
enum TProgressBarKind : std::uint8_t { ProgressBarBlocks = 0, ProgressBarSmooth = 1 };

// The walk of a validated tree reports a failure with the element's position.
struct TPrefReadError {
  std::string text;
  std::int32_t line = 0;
  std::int32_t column = 0;
};

class TPrefGUI {
 public:
  std::uint8_t ShowNameBoxAtStartup = 1;
  std::uint8_t ShowFactoryHints = 1;

  TXMLComplexElement* ToXML() const;
  // element is the GUI element.
  bool FromXML(TXMLItem* element, TPrefReadError& error);
};

class TPrefMusic {
 public:
  TPrefMusic();
  std::uint8_t DrawAccidentals = DrawAccNes;
  std::uint8_t EnableHotspotMouseMove = 1;
  std::uint8_t PlayNoteKind = PlayNoteIntPlayNote;
  std::uint8_t AddToSilKind = AddToSilCut;
  std::uint8_t ModifyMarginKind = ModifyMarginAsk;
  std::uint8_t ShowProgressByPosition = 0;
  std::uint8_t ShowProgressByCount = 1;
  std::uint8_t ProgressBarKind = ProgressBarBlocks;
  unitValue UpdateCountNotes;

  void SetUpdateCountNotes(const unitValue& value) { UpdateCountNotes = value; }
  TXMLComplexElement* ToXML() const;
  // element is the Music element.
  bool FromXML(TXMLItem* element, TPrefReadError& error);
};

class TPrefProject {
 public:
  std::uint8_t AutoSaveProjectWhenRunFactories = 1;

  TXMLComplexElement* ToXML() const;
  // element is the Project element.
  bool FromXML(TXMLItem* element, TPrefReadError& error);
};

class TPref {
 public:
  // The defaults, with an empty file name (changes are not saved).
  TPref();
  // Takes the three parts, which must all be given.
  TPref(const std::string& fileName, TPrefGUI* gui, TPrefMusic* music, TPrefProject* project);
  ~TPref();
  TPref(const TPref&) = delete;
  TPref& operator=(const TPref&) = delete;

  TPrefGUI* prefGUI;
  TPrefMusic* prefMusic;
  TPrefProject* prefProject;
  std::string fileName;

  // A new Preferences element tree.
  TXMLComplexElement* ToXML() const;
  // Writes the file; on failure error is set and a "FileError" box shows it.
  bool Save(std::string& error) const;
  // The Options dialog on these preferences. After OK the music windows are
  // repainted when a music setting they draw or play with changed, and the
  // file is saved when it has a name; a failed save shows its box, then the
  // same text under "File Not Saved". Cancel changes nothing.
  void Edit();
  // The walk of a validated Preferences element; a new TPref or null.
  static TPref* FromXML(TXMLItem* preferences, const std::string& fileName, TPrefReadError& error);
};

// The window side of TPref::Edit, installed by the frame at start-up:
// the Options dialog and the music windows.
class TPrefEditHost {
 public:
  virtual ~TPrefEditHost() = default;
  // Shows the Options dialog on pref modally; true after OK, with
  // musicChanged telling whether a music control changed.
  virtual bool ShowOptionsDialog(TPref& pref, bool& musicChanged) = 0;
  virtual void RepaintMusicWindows() = 0;
};
// Installs the host (null: none, Edit does nothing); returns the previous one.
TPrefEditHost* SetPrefEditHost(TPrefEditHost* host);

// Reads folder + fileName with the grammar of version ("9.2" or "10.0"):
// a new TPref, or null with the message in error.
TPref* ReadPreferences(const std::string& fileName, std::string& error, const std::string& version,
                       const std::string& folder);
// Whether a preferences file of these bytes (header lines included) reads as
// ReadPreferences reads one of the version written (10.0); false with the
// reader's words and the place. Its writer asks it of what it writes.
bool PreferencesFileTextReads(const std::string& bytes, std::string& error);

// The grammars of the preferences file; built by BuildPreferencesDTDs, which
// also writes "BqPref92.dtd" and "BqPref100.dtd".
extern TDTDCompound* PrefGrammar92;
extern TDTDCompound* PrefGrammar100;
void BuildPreferencesDTDs();
// The grammar of the version the preferences are written in (10.0), built
// at the first call.
TDTDCompound* CurrentPreferencesGrammar();

inline constexpr const char* preferencesFileName = "pref_10_0.bqc";
inline constexpr const char* preferencesErrorPrefix =
    "Cannot read preferences, default values are used, changes will not be saved: ";
