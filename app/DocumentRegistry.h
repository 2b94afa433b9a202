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

  // Read names (DocumentReadNames.cpp). Set while a project's documents are
  // read, one after another, before the user sees any of them.
  bool ReadingProject = false;
  // Whether the document gives up its name to a document read after it that
  // holds that name in its file: while a project is read, one whose file held
  // no name of its own (NameGivenAtOpen).
  bool GivesUpName(const TFileUnit& holder) const;
  // The name a document just read from its file takes for the name the file
  // holds (reader: the document, when it is among the open ones already): a
  // document that gives up the name takes another free name of its kind; then
  // the name itself when no other open document has it, else with
  // underscores appended (the same file opened twice), and changed set.
  std::string TakeReadName(const std::string& name, const TFileUnit* reader, bool& changed);
  // A document just read (not yet in the registry) takes the name its file
  // gave it by TakeReadName; one whose file gave none keeps its own.
  void NameReadDocument(TFileUnit& document);
  // True when the document may take the name; else the "Error" box and false.
  bool CheckDocumentNameFree(const std::string& name, const TFileUnit* document) const;

  // Filter 0 every named wave, 1 all but the active one, 2 those mono, 3 those stereo.
  int FillWaveList(const TAddItem& add, int filter) const;
  int FillWithPlayersNames(const TAddItem& add) const;
  int FillWithTableNamesExcept(const TAddItem& add, const std::string& excluded) const;
  int FillWithTableNames(const TAddItem& add) const { return FillWithTableNamesExcept(add, std::string()); }

 private:
  TFileUnit* FindOfKind(const std::string& name, int kind) const;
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
