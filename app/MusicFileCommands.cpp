// The music rows of the File menu: opening a music file (the open command and
// the command line), saving under the same or another name, reverting to the
// file and duplicating the active music.
#include <QMdiSubWindow>
#include <algorithm>
#include <memory>

#include "app/Child.h"
#include "app/ChildMuz.h"
#include "app/Main.h"
#include "app/DocumentFileOpens.h"
#include "app/DocumentFileSaves.h"
#include "app/HeldSubWindows.h"
#include "app/MainActionSet.h"
#include "app/MainFileDialogs.h"
#include "app/MdiPlacement.h"
#include "document/Pref.h"
#include "foundation/guialg.h"
#include "jobs/RuntimeState.h"
#include "music/unitmuz.h"
#include "music/unitmuzWindow.h"
#include "music/unitplay.h"

TMDIChildBrumaphon* TMainForm::CreateMusicWindow() {
  return MusicWindowMaker ? MusicWindowMaker() : new TMDIChildMuz(*this);
}

void TMainForm::ShowDocumentWindow(TMDIChildBrumaphon* window, bool atOwnSize) {
  window->UpdateCaption();
  QMdiSubWindow* sub = heldWindows->Add(window);
  sub->setAttribute(Qt::WA_DeleteOnClose);
  if (heldWindows->Holds(sub)) return;
  // Active first: the area is then as the window's kind has it (the toolbars
  // of another kind's window gone). Three quarters of the area, or the
  // window's own size (frame included) as far as the area allows; wholly
  // inside the area, a step below the window before.
  sub->show();
  MdiArea->setActiveSubWindow(sub);
  if (layout() != nullptr) layout()->activate();
  const QSize area = MdiArea->viewport()->size();
  PlaceNewSubWindow(MdiArea, sub, atOwnSize ? sub->sizeHint().boundedTo(area) : ThreeQuartersOf(area, QSize(300, 200)));
}

void TMainForm::LinkMusicWindow(TMDIChildBrumaphon* window, TUnitMuz* document, const TMDIChildMuzInitProps& props) {
  auto* muzWindow = dynamic_cast<TMuzWindow*>(window);
  if (auto* musicWindow = dynamic_cast<TMDIChildMuz*>(window)) {
    musicWindow->SetUnit(document);
  } else {
    window->SetDocument(document);
    document->SetWindow(muzWindow);
  }
  if (muzWindow != nullptr) muzWindow->ApplyInitProps(props);
  window->UpdateCaption();
}

TUnitMuz* TMainForm::OpenMusicDocument(const std::string& fileName, std::string& error) {
  auto document = std::make_unique<TUnitMuz>(ActionSet->Registry().MakeUniqueDocumentName("Music", ""), fileName,
                                             pref->prefMusic);
  TMDIChildMuzInitProps props;
  if (!ReadNewDocument(ActionSet->Registry(), *document, fileName, error,
                       [&](std::string& reason) { return document->LoadFromFile(reason, props); }))
    return nullptr;
  TMDIChildBrumaphon* window = CreateMusicWindow();
  LinkMusicWindow(window, document.get(), props);
  ShowDocumentWindow(window);
  return document.release();
}

TUnitMuz* TMainForm::OpenMusicFile(const std::string& fileName) {
  TUnitMuz* document = OpenDocumentOrTell(*this, &TMainForm::OpenMusicDocument, fileName);
  if (document != nullptr) document->Redraw();
  return document;
}

bool TMainForm::SaveMusicDocument(TUnitMuz* document) {
  return document != nullptr && SaveDocumentUnderOwnName(*this, *document, SaveDialogMuz(), &TUnitMuz::ClearChanged);
}

bool TMainForm::SaveMusicDocumentAs(TUnitMuz* document) {
  return document != nullptr && SaveDocumentUnderChosenName(*this, *document, SaveDialogMuz(), &TUnitMuz::ClearChanged);
}

bool TMainForm::RevertMusicDocument(TUnitMuz* document) {
  // A job reads the music while it runs.
  if (document == nullptr || document->HasNoFileName() || RuntimeEngine().IsWaiting()) return false;
  auto* window = dynamic_cast<TMDIChildBrumaphon*>(document->Window);
  if (window == nullptr) return false;
  auto fresh = std::make_unique<TUnitMuz>(document->GetName(), document->FileName, pref->prefMusic);
  TMDIChildMuzInitProps props;
  if (!ReadDocumentAgain(*this, ActionSet->Registry(), *fresh, *document,
                         [&](std::string& why) { return fresh->LoadFromFile(why, props); }))
    return false;
  window->Document = nullptr;
  document->Window = nullptr;
  delete document;
  TUnitMuz* reverted = fresh.release();
  LinkMusicWindow(window, reverted, props);
  ActionSet->ActivateMusicWindow(window);
  reverted->Redraw();
  return true;
}

void TMainForm::DuplicateMuzExecute() {
  auto* source = dynamic_cast<TUnitMuz*>(ActionSet->GetActiveUnitMuz());
  if (source == nullptr) return;
  SetHourGlass();
  const std::string name = ActionSet->Registry().MakeUniqueDocumentName("Copy", "of " + source->GetName());
  auto copy = std::make_unique<TUnitMuz>(name, "", pref->prefMusic);
  TMDIChildMuzInitProps props;
  std::string reason;
  if (!copy->DuplicateFrom(*source, reason, props)) {
    RestoreCursor();
    TGuiAlg().FileError("Cannot read file: \"" + name + "\": " + reason);
    return;
  }
  TMDIChildBrumaphon* window = CreateMusicWindow();
  TUnitMuz* duplicate = copy.release();
  LinkMusicWindow(window, duplicate, props);
  ShowDocumentWindow(window);
  RestoreCursor();
  duplicate->Redraw();
}

void TMainForm::SetMusicChanged(TFileUnit* document) {
  if (auto* music = dynamic_cast<TUnitMuz*>(document)) music->SetChanged();
}

// Music, players and table documents that a project saved. Tables keep
// their marks with their window until it comes.
void TMainForm::ClearDocumentChanged(TFileUnit* document) {
  if (auto* music = dynamic_cast<TUnitMuz*>(document)) music->ClearChanged();
  if (auto* players = dynamic_cast<TUnitPlayers*>(document)) players->ClearModified();
}
