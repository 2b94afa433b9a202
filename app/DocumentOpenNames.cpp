/*
 * Follows the sub-windows of a multiple-document area through the child events of its viewport and
 * indexes them by the names of their documents. A new child first waits in added; the public
 * lookups call TakeAdded, which moves the windows that are ready into kept and byName. Renames
 * come in through NameTaken and removals through Forget, and both drop the old index entry by
 * Unname, which also discards the hints for free names. The order number given on arrival sorts
 * windows of one name from oldest to newest.
 */
#include "app/DocumentOpenNames.h"

#include <QChildEvent>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "app/Child.h"

TDocumentOpenNames::TDocumentOpenNames(QMdiArea* area) : viewport(area->viewport()) {
  viewport->installEventFilter(this);
  for (QMdiSubWindow* sub : area->subWindowList(QMdiArea::CreationOrder)) added.emplace_back(sub, nextOrder++);
}

TDocumentOpenNames::~TDocumentOpenNames() {
  if (viewport != nullptr) viewport->removeEventFilter(this);
}

bool TDocumentOpenNames::eventFilter(QObject* watched, QEvent* event) {
  if (watched == viewport && (event->type() == QEvent::ChildAdded || event->type() == QEvent::ChildRemoved)) {
    QObject* child = static_cast<QChildEvent*>(event)->child();
    // Qt may send ChildAdded while the child is still being constructed, so only its address and
    // order are stored here; TakeAdded tests its type later.
    if (event->type() == QEvent::ChildAdded) {
      added.emplace_back(child, nextOrder++);
    } else {
      // The child may be partly destroyed by now, so Forget uses the pointer as a key and does not
      // look into it.
      Forget(child);
    }
  }
  return false;
}

void TDocumentOpenNames::TakeAdded() {
  std::vector<std::pair<QObject*, std::uint64_t>> waiting;
  for (const auto& [object, order] : added) {
    auto* sub = qobject_cast<QMdiSubWindow*>(object);
    if (sub == nullptr) continue;
    // Its widget is not set yet: looked at again next time.
    if (sub->widget() == nullptr) {
      // The order number waits with the window, so a widget set late does not make it count as
      // newer.
      waiting.emplace_back(object, order);
      continue;
    }
    auto* child = dynamic_cast<TMDIChildBrumaphon*>(sub->widget());
    if (child == nullptr) continue;
    TKept& entry = kept[object];
    entry.order = order;
    entry.child = child;
    if (child->Document != nullptr) {
      entry.name = child->Document->Name;
      entry.named = true;
      byName[entry.name].emplace(order, object);
    }
  }
  added = std::move(waiting);
}

void TDocumentOpenNames::Unname(TKept& entry) {
  if (!entry.named) return;
  const auto found = byName.find(entry.name);
  if (found != byName.end()) {
    found->second.erase(entry.order);
    if (found->second.empty()) byName.erase(found);
  }
  entry.named = false;
  // A name added can only push the first free number up, but a name gone can pull it below a hint.
  NameFreed();
}

void TDocumentOpenNames::Forget(QObject* sub) {
  added.erase(std::remove_if(added.begin(), added.end(), [sub](const auto& one) { return one.first == sub; }),
              added.end());
  const auto found = kept.find(sub);
  if (found == kept.end()) return;
  // Comes before the erase: the lookups call kept.at for each window in byName, which throws when
  // the window is no longer kept.
  Unname(found->second);
  kept.erase(found);
}

void TDocumentOpenNames::NameTaken(TFileUnit& document) {
  auto* child = dynamic_cast<TMDIChildBrumaphon*>(document.Window);
  if (child == nullptr || child->Document != &document) return;
  const auto found = kept.find(child->parentWidget());
  // A window not kept yet is read when it is.
  if (found == kept.end() || found->second.child != child) return;
  TKept& entry = found->second;
  if (entry.named && entry.name == document.Name) return;
  // Unname finds the index entry by the old entry.name, so it must run before the new name is
  // stored.
  Unname(entry);
  entry.name = document.Name;
  entry.named = true;
  byName[entry.name].emplace(entry.order, found->first);
}

void TDocumentOpenNames::CheckHints(const TMDIChildBrumaphon* closing) {
  if (closing == hintsClosing) return;
  // If "Music 1" is open, the hint may stand at 2; once that window is the closing one, 1 is free
  // again and the hint would skip it.
  NameFreed();
  hintsClosing = closing;
}

namespace {

// The document the window goes by the name with, when it does.
TFileUnit* GoesBy(const TMDIChildBrumaphon* child, const std::string& name, const TMDIChildBrumaphon* closing) {
  if (child == nullptr || child == closing || child->Document == nullptr) return nullptr;
  return child->Document->Name == name ? child->Document : nullptr;
}

}  // namespace

bool TDocumentOpenNames::TakenByWindow(const std::string& name, const TMDIChildBrumaphon* closing) {
  const auto found = byName.find(name);
  if (found == byName.end()) return false;
  for (const auto& [order, sub] : found->second)
    if (GoesBy(kept.at(sub).child, name, closing) != nullptr) return true;
  return false;
}

TFileUnit* TDocumentOpenNames::Newest(const std::string& name, const TMDIChildBrumaphon* closing,
                                      const TFileUnit* aside, const TFileUnit* asideToo) {
  TakeAdded();
  const auto found = byName.find(name);
  if (found == byName.end()) return nullptr;
  for (auto it = found->second.rbegin(); it != found->second.rend(); ++it) {
    TFileUnit* document = GoesBy(kept.at(it->second).child, name, closing);
    if (document != nullptr && document != aside && document != asideToo) return document;
  }
  return nullptr;
}

bool TDocumentOpenNames::Bears(const TFileUnit& document, const TMDIChildBrumaphon* closing) {
  TakeAdded();
  const auto found = byName.find(document.Name);
  if (found == byName.end()) return false;
  for (const auto& [order, sub] : found->second)
    if (GoesBy(kept.at(sub).child, document.Name, closing) == &document) return true;
  return false;
}
