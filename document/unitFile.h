// Base of every document: name, kind, file name, index in the project's
// temporary save and the window that shows it. TSoundUnit adds the sound
// format that wave and music documents report.
#pragma once

#include <cstdint>
#include <string>

#include "document/DocumentKind.h"
#include "document/DocumentWindow.h"
#include "foundation/Fundamenteel/lifetoken.h"

class TXMLStringElement;
class TWaveFileProps;
class TFileUnit;

// Hears of the name of a document that SetName renamed or that a window took
// over: the registries of open documents, which keep the names they find
// documents by. A watch hears from the time it is made to the time it goes.
class TDocumentNameWatch {
 public:
  TDocumentNameWatch();
  virtual ~TDocumentNameWatch();
  TDocumentNameWatch(const TDocumentNameWatch&) = delete;
  TDocumentNameWatch& operator=(const TDocumentNameWatch&) = delete;
  virtual void NameTaken(TFileUnit& document) = 0;
};

class TFileUnit {
 public:
  explicit TFileUnit(std::uint8_t kind);
  virtual ~TFileUnit() = default;
  TFileUnit(const TFileUnit&) = delete;
  TFileUnit& operator=(const TFileUnit&) = delete;

  std::string GetName() const { return Name; }
  // Stores the new name, re-captions the window and the factory tab; true.
  // The caller has made sure that the name is free. The name is no longer
  // one given at the document's read (NameGivenAtOpen, NameGivenFor).
  virtual bool SetName(const std::string& newName);
  // Tells every name watch that the document goes by its Name (SetName does;
  // a window that takes the document over does too).
  void TellNameWatches();
  void SetFileName(const std::string& fileName);
  bool HasNoFileName() const { return FileName.empty(); }
  // The question shown before an unsaved document is closed.
  std::string GetSaveQuestion() const;
  // A new "File" element holding FileName, or null when there is none.
  TXMLStringElement* CreateFileElement() const;
  // A new "TempFile" element holding TempIndex, or null when it is -1.
  TXMLStringElement* CreateTempFileElement() const;

  std::string Name;
  const std::uint8_t DocumentKind;
  std::string FileName;
  std::int32_t TempIndex = -1;
  TDocumentWindow* Window = nullptr;            // not owned
  TFactoryTabHost* FactoriesWindow = nullptr;  // not owned; factory documents only
  std::uint8_t TrackChanges = 1;
  std::uint8_t NoSaveWhenUnnamed = 0;
  // Set by an open before the file is read, and left set when the name is
  // one the program gave the document at its read rather than one a file
  // stores for it: the name of a new document of its kind ("Music 1") where
  // its file holds none, or a free name made from the name its file stores
  // where another document bore that one (NameGivenFor). A document read
  // later in the same project whose file stores the name may claim it (the
  // document registry's read names).
  std::uint8_t NameGivenAtOpen = 0;
  // The name its file stores that another document bore at its read, which
  // the given name was made from; empty for a name of its kind.
  std::string NameGivenFor;
  // Documents that point at this one (a factory using another, a factory
  // iterating a table) hold weak pointers made from it.
  TLifeToken Life;
};

// Whether a name a file holds can be a document's name: a file's Name that
// holds nothing (control characters alone read as empty) leaves the document
// the name it was opened under.
bool StoredNameIsUsable(const std::string& name);

// The word of a document kind in texts shown to the user ("Wave", "Player Set", ...).
std::string DocumentKindWord(std::uint8_t kind);

class TSoundUnit : public TFileUnit {
 public:
  explicit TSoundUnit(std::uint8_t kind) : TFileUnit(kind) {}
  virtual int GetSampleFreq() = 0;
  virtual int GetMonoStereo() = 0;
  virtual int GetBytesPerSample() = 0;
  virtual void SetWaveFileProps(const TWaveFileProps& oldProps, const TWaveFileProps& newProps) = 0;
};
