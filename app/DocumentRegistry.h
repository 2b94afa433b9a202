// The registry of open documents: the document windows of the main window's
// multiple-document area (newest last) plus the factories that the factories
// window holds. Documents are found by their exact name, new documents get
// names no open document has, and the fillers list documents for the user to
// pick. Every search runs from the last window down to the first and skips the
// window that is being closed; names are found among the names kept of the
// open windows (TDocumentOpenNames), not by a walk of every window.
#pragma once

#include <QMdiArea>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class TDocumentOpenNames;
class TFileUnit;
class TMDIChildBrumaphon;

// Adds one item to a list or combo box: the text shown and its object.
using TAddItem = std::function<void(const std::string& text, void* object)>;

class TDocumentRegistry {
 public:
  // closingChild: the main window's closing window (read at every call).
  TDocumentRegistry(QMdiArea* area, TMDIChildBrumaphon* const* closingChild);
  ~TDocumentRegistry();

  // The factories of the factories window in its order; unset while that window does not exist.
  std::function<std::vector<TFileUnit*>()> Factories;
  // The factories window's current factory (null without the window).
  std::function<TFileUnit*()> CurrentFactory;
  // The wave document of the active wave window (for FillWaveList).
  std::function<TFileUnit*()> ActiveWaveDocument;

  // The document windows in index order, without the closing one.
  std::vector<TMDIChildBrumaphon*> Children() const;
  int ChildCount() const { return static_cast<int>(Children().size()); }

  TFileUnit* FindDocumentByName(const std::string& name) const;
  TFileUnit* FindWaveDocument(const std::string& name) const;
  TFileUnit* FindMusicDocument(const std::string& name) const;
  TFileUnit* FindFactoryDocument(const std::string& name) const;
  TFileUnit* FindPlayersDocument(const std::string& name) const;
  TFileUnit* FindTableDocument(const std::string& name) const;

  // "<kind word> <n>" or "<kind word> <n> <suffix>" with the smallest n that no document has.
  std::string MakeUniqueDocumentName(const std::string& kindWord, const std::string& suffix) const;
  std::string MakeUniqueDocumentNameFrom(const std::string& name) const;
  // Appends "_" while the name is taken.
  std::string MakeNameUniqueByUnderscore(const std::string& name, bool& changed) const;
  // The newest document that bears the name, but for the two aside.
  TFileUnit* FindOtherByName(const std::string& name, const TFileUnit* aside, const TFileUnit* asideToo) const;

  // Read names (DocumentReadNames.cpp): the one rule by which a document
  // read from a file is named, on every road (an open, a project's read of
  // any version, a Revert).
  // Set while a project's documents are read, one after another, before the
  // user sees any of them.
  bool ReadingProject = false;
  // Whether the document gives up its name to a document read after it
  // whose file stores that name: while a project is read, one whose name the
  // program gave it at its read (NameGivenAtOpen).
  bool GivesUpName(const TFileUnit& holder) const;
  // Names the document just read by the name stored, which its file (or, in
  // a project of an earlier version, its window) holds for it. replaced: the
  // document whose place it takes (a Revert), null for none; the document
  // (where it is open already) or the one replaced is its own, and its name
  // never counts against it.
  // - A name stored that holds nothing leaves the document its own name.
  // - The name stored is taken where no other document bears it; one that
  //   gives it up takes another free name first.
  // - Where another bears it for good (a clash): a name of the document's
  //   own that no other bears, not one the program gave it, stays; else the
  //   name stored with "_" appended until no other document bears it, a name
  //   given for the clash, which a document of the same project's read
  //   that stores it claims.
  // True for a clash. The name is set as a name read, not as an edit: the
  // document is not marked changed.
  bool NameReadDocument(TFileUnit& document, const std::string& stored, const TFileUnit* replaced = nullptr);
  // True when the document may take the name; else the "Error" box and false.
  bool CheckDocumentNameFree(const std::string& name, const TFileUnit* document) const;

  // Filter 0 every named wave, 1 all but the active one, 2 those mono, 3 those stereo.
  int FillWaveList(const TAddItem& add, int filter) const;
  int FillWithPlayersNames(const TAddItem& add) const;
  int FillWithTableNamesExcept(const TAddItem& add, const std::string& excluded) const;
  int FillWithTableNames(const TAddItem& add) const { return FillWithTableNamesExcept(add, std::string()); }

 private:
  TFileUnit* FindOfKind(const std::string& name, int kind) const;
  // Whether the registry finds the document under its name.
  bool Bears(const TFileUnit& document) const;
  // A document's name the program gave at its read goes to a document of the
  // same read that stores it: the holder takes another given name.
  void GiveUpName(TFileUnit& holder);
  // The name stored with the fewest "_" appended that no document but own bears.
  std::string FreeNameFor(const std::string& stored, const TFileUnit* own, const TFileUnit* aside,
                          const TFileUnit* asideToo) const;
  const TMDIChildBrumaphon* Closing() const { return closingChild != nullptr ? *closingChild : nullptr; }
  // Whether a factory of the factories window has the name.
  bool FactoryHas(const std::vector<TFileUnit*>& factories, const std::string& name) const;
  // The named documents of a kind, newest first, but the one named excluded (none when empty).
  int FillOfKind(const TAddItem& add, int kind, const std::string& excluded) const;
  QMdiArea* area;
  TMDIChildBrumaphon* const* closingChild;
  std::unique_ptr<TDocumentOpenNames> openNames;
};

// The word of a kind in unique names: "Wave", "Music", "Factory", "Players", "Table".
std::string UniqueNameKindWord(int kind);
