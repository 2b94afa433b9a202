// The names of the documents whose windows are open in a multiple-document
// area, kept as windows come and go and as documents are renamed, so that a
// name is found, and a free name made, without a walk of every window.
#pragma once

#include <QObject>
#include <algorithm>
#include <QPointer>
#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "app/Child.h"
#include "document/unitFile.h"

class QMdiArea;

class TDocumentOpenNames : public QObject, public TDocumentNameWatch {
 public:
  // Keeps the windows of the area, those open already among them.
  explicit TDocumentOpenNames(QMdiArea* area);
  ~TDocumentOpenNames() override;

  // The document of the newest window that goes by the name, the closing
  // window and the documents aside left out; null when none does.
  TFileUnit* Newest(const std::string& name, const TMDIChildBrumaphon* closing, const TFileUnit* aside = nullptr,
                    const TFileUnit* asideToo = nullptr);
  // Whether a window (the closing one aside) goes by its name with the document.
  bool Bears(const TFileUnit& document, const TMDIChildBrumaphon* closing);
  // The smallest n from 1 on for which head + n + tail is the name of no
  // window (the closing one aside) and takenElsewhere says it is free.
  template <class Taken>
  long FirstFreeNumber(const std::string& head, const std::string& tail, const TMDIChildBrumaphon* closing,
                       const Taken& takenElsewhere);
  // The smallest k from 0 on for which name + k underscores is free, likewise.
  template <class Taken>
  long FirstFreeUnderscores(const std::string& name, const TMDIChildBrumaphon* closing, const Taken& takenElsewhere);

  void NameTaken(TFileUnit& document) override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct TKept {
    std::uint64_t order = 0;
    std::string name;
    bool named = false;  // whether the window had a document when it was kept
    QPointer<TMDIChildBrumaphon> child;
  };
  // Keeps the windows added since the last look.
  void TakeAdded();
  void Keep(QObject* sub);
  void Unname(TKept& entry);
  void Forget(QObject* sub);
  // Where the first free numbers may stand lower now: a name went.
  void NameFreed() {
    numberHints.clear();
    underscoreHints.clear();
  }
  // Every number below a hint is known taken by a window; hints made while
  // another window was closing do not hold.
  void CheckHints(const TMDIChildBrumaphon* closing);
  bool TakenByWindow(const std::string& name, const TMDIChildBrumaphon* closing);

  QPointer<QWidget> viewport;
  // Sub-windows made in the area and their places in the order of creation:
  // their widgets are set after they are made.
  std::vector<std::pair<QObject*, std::uint64_t>> added;
  std::unordered_map<const QObject*, TKept> kept;  // by the area's sub-window
  std::unordered_map<std::string, std::map<std::uint64_t, const QObject*>> byName;
  std::uint64_t nextOrder = 0;
  std::map<std::pair<std::string, std::string>, long> numberHints;
  std::unordered_map<std::string, long> underscoreHints;
  const TMDIChildBrumaphon* hintsClosing = nullptr;
};

template <class Taken>
long TDocumentOpenNames::FirstFreeNumber(const std::string& head, const std::string& tail,
                                         const TMDIChildBrumaphon* closing, const Taken& takenElsewhere) {
  TakeAdded();
  CheckHints(closing);
  long& hint = numberHints.try_emplace({head, tail}, 1).first->second;
  const auto name = [&](long n) { return head + std::to_string(n) + tail; };
  while (TakenByWindow(name(hint), closing)) ++hint;
  long n = hint;
  while (TakenByWindow(name(n), closing) || takenElsewhere(name(n))) ++n;
  return n;
}

template <class Taken>
long TDocumentOpenNames::FirstFreeUnderscores(const std::string& name, const TMDIChildBrumaphon* closing,
                                              const Taken& takenElsewhere) {
  TakeAdded();
  CheckHints(closing);
  long& hint = underscoreHints.try_emplace(name, 0).first->second;
  std::string candidate = name + std::string(static_cast<std::size_t>(hint), '_');
  while (TakenByWindow(candidate, closing)) {
    ++hint;
    candidate += '_';
  }
  long k = hint;
  while (TakenByWindow(candidate, closing) || takenElsewhere(candidate)) {
    ++k;
    candidate += '_';
  }
  return k;
}
