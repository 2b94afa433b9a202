// A reference to an open wave document by its name: the envelope wave of a
// command, the wave whose length another takes, a wave form, the waves of
// merges and players. The name survives the renaming and closing of the
// document as a text; the document it was resolved to is held weakly, so a
// reference never hands out a document that has been closed: its document
// and sound are then none.
#pragma once

#include <memory>
#include <string>

class Sound;
class TUnitWave;

class unitUnitWave {
 public:
  // No name, no document.
  unitUnitWave() = default;
  // The name without leading and trailing blanks (characters up to 32); no document.
  explicit unitUnitWave(const std::string& name);
  // Copies take name and document.
  unitUnitWave(const unitUnitWave&) = default;
  unitUnitWave& operator=(const unitUnitWave&) = default;
  virtual ~unitUnitWave() = default;

  // The name.
  virtual std::string GetText() const { return Name; }
  // The name becomes the text unchanged; the document stays. Always true.
  virtual bool SetFromText(const std::string& text);
  // The document it was resolved to, or null (none yet, or closed since).
  virtual TUnitWave* GetDocument() const;
  virtual TUnitWave* GetDocumentAgain() const { return GetDocument(); }
  // The sound of that document, or null when there is no document.
  virtual Sound* GetSound() const;

  // Equal names (exactly); the documents are not compared.
  bool operator==(const unitUnitWave& other) const { return Name == other.Name; }

  // Resolves the reference to a document (null: none); the name stays.
  void SetDocument(TUnitWave* document);
  // The open wave document of this name through the main window. When there is
  // none, appends "Cannot find window \"<name>\"." to error and returns null.
  TUnitWave* FindWaveDocument(std::string& error) const;

  std::string Name;

 private:
  std::weak_ptr<TUnitWave> Document;
};
