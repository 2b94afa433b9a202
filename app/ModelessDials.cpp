#include "app/ModelessDials.h"

#include <QMainWindow>
#include <algorithm>
#include <memory>

#include "app/Child.h"
#include "app/DEditName.h"
#include "app/StandInDialogs.h"
#include "foundation/Files/xmlitem.h"
#include "foundation/Files/xmlvaluereaders.h"
#include "foundation/Values/ValuesAlg.h"
#include "foundation/guialg.h"
#include "platform/onscreen.h"
#include "platform/takeover.h"
#include "project/ModelessDialogsXML.h"

namespace {

TXMLStringElement* IntegerElement(const char* name, int value) {
  const unitValue v(GHDInteger, static_cast<double>(value), EHNone);
  return new TXMLStringElement(name, v.StoredText());
}

// A first place for a tool window that covers neither the main window's menu
// bar nor its toolbars nor its status bar, whichever of them a document kind
// shows: the bottom right corner of the document area, a status bar's height
// above it (the toolbars come and go above the area). The area has its place
// once the window system has put the main window where it stands (before the
// main window shows, and until the window manager has taken it over, it
// stands where the window manager may not leave it): the tool window is
// placed then, unless a stored place was given it meanwhile.
void PlaceClearOfTheBars(QWidget* main, QWidget* form, std::shared_ptr<const bool> stored) {
  auto* window = qobject_cast<QMainWindow*>(main);
  QWidget* area = window != nullptr && window->centralWidget() != nullptr ? window->centralWidget() : main;
  if (area == nullptr) return;
  WhenTakenOver(main, form, [area, form, stored] {
    if (*stored) return;
    constexpr int margin = 8;
    constexpr int statusBarRoom = 32;
    const QPoint topLeft = area->mapToGlobal(QPoint(0, 0));
    const QPoint bottomRight = area->mapToGlobal(QPoint(area->width(), area->height()));
    const QPoint corner(std::max(bottomRight.x() - form->width() - margin, topLeft.x()),
                        std::max(bottomRight.y() - form->height() - statusBarRoom, topLeft.y()));
    MoveOnScreen(form, corner, area->window());
  });
}

}  // namespace

TModelessDialogs::TModelessDialogs(QWidget* main) : mainWindow(main) {
  CreateSelZoom = [](QWidget* owner) { return new TStandInSelZoom(owner); };
  CreateEditName = [](QWidget* owner) { return new TDlgEditName(owner); };
}

TModelessForm* TModelessDialogs::Dialog(int index) const {
  switch (index) {
    case dlgSelZoom: return selZoom;
    case dlgMusStave: return staves;
    case dlgMusTree: return parts;
    case dlgEditName: return editName;
    default: return nullptr;
  }
}

bool TModelessDialogs::IsShown(int index) const {
  if (index < 0 || index > 3) {
    GUI_ASSERT(false);
    return false;
  }
  TModelessForm* dialog = Dialog(index);
  return dialog != nullptr && dialog->Form()->isVisible();
}

void TModelessDialogs::ShowDialog(int index, bool show) {
  if (index < 0 || index > 3) {
    GUI_ASSERT(false);
    return;
  }
  if (show && !IsShown(index)) {
    if ((index == dlgMusStave && !staves && !CreateStaves) || (index == dlgMusTree && !parts && !CreateParts)) return;
    switch (index) {
      case dlgSelZoom: if (selZoom == nullptr) selZoom = CreateSelZoom(mainWindow); break;
      case dlgMusStave: if (staves == nullptr) staves = CreateStaves(mainWindow); break;
      case dlgMusTree: if (parts == nullptr) parts = CreateParts(mainWindow); break;
      default:
        if (editName == nullptr) editName = CreateEditName(mainWindow);
        // Its first showing, unless a stored place follows at once.
        if (!editNamePlaced) PlaceClearOfTheBars(mainWindow, editName->Form(), editNameStored);
        editNamePlaced = true;
        break;
    }
    Dialog(index)->Form()->show();
  } else if (!show && IsShown(index)) {
    Dialog(index)->Form()->close();
  }
}

void TModelessDialogs::ActivateWave(TMDIChildBrumaphon* w) {
  if (staves) staves->AttachMusicWindow(nullptr);
  if (parts) parts->SetActiveChild(nullptr);
  if (selZoom) selZoom->ActiveChildChanged(w);
  if (editName) editName->SetWindow(w);
}

void TModelessDialogs::ActivateMusic(TMDIChildBrumaphon* w) {
  if (selZoom) selZoom->ActiveChildChanged(nullptr);
  if (staves) staves->AttachMusicWindow(w);
  if (parts) parts->SetActiveChild(w);
  if (editName) editName->SetWindow(w);
}

void TModelessDialogs::ActivatePlayers(TMDIChildBrumaphon* w) {
  if (selZoom) selZoom->ActiveChildChanged(nullptr);
  if (staves) staves->AttachMusicWindow(nullptr);
  if (parts) parts->SetActiveChild(nullptr);
  if (editName) editName->SetWindow(w);
}

void TModelessDialogs::ActivateTable(TMDIChildBrumaphon* w) { ActivatePlayers(w); }

void TModelessDialogs::ActivateFactories() {
  // The tool windows of the documents keep serving the active document
  // window while the factories window is in front: only another document
  // made active, or its closing, changes what they show.
  if (editName) editName->SetFactoriesWindowFactory();
}

void TModelessDialogs::ReturnFromFactories(TMDIChildBrumaphon* window) {
  if (editName) editName->SetWindow(window);
}

void TModelessDialogs::Deactivate() { ActivatePlayers(nullptr); }

void TModelessDialogs::Activate(TMDIChildBrumaphon* window, std::uint8_t kind) {
  switch (window != nullptr ? kind : 0) {
    case DocumentKindWave: ActivateWave(window); break;
    case DocumentKindMusic: ActivateMusic(window); break;
    case DocumentKindPlayerSet: ActivatePlayers(window); break;
    case DocumentKindTable: ActivateTable(window); break;
    default: Deactivate(); break;
  }
}

void TModelessDialogs::SetEditNameDocument(TFileUnit* document) {
  if (editName) editName->SetDocument(document);
}

void TModelessDialogs::SetEditNameText(const std::string& name) {
  if (IsShown(dlgEditName)) editName->SetText(name);
}
void TModelessDialogs::SelZoomSelectionChanged(TMDIChildBrumaphon* w) {
  if (IsShown(dlgSelZoom)) selZoom->UpdateSelection(w);
}
void TModelessDialogs::SelZoomZoomChanged(TMDIChildBrumaphon* w, int view) {
  if (IsShown(dlgSelZoom)) selZoom->UpdateZoom(w, view);
}
void TModelessDialogs::StavesDialogStaveChanged(TNoteStave* staff) {
  if (IsShown(dlgMusStave)) staves->StaveChanged(staff);
}
void TModelessDialogs::BindPartsDialog(TFileUnit* music, TNoteGroup* group) {
  if (!IsShown(dlgMusTree)) return;
  parts->SetDocument(music);
  parts->SetContextNoteGroup(group, music);
}
void TModelessDialogs::PartsDialogMusicChanged(TFileUnit* music) {
  if (IsShown(dlgMusTree)) parts->MusicChanged(music);
}
void TModelessDialogs::PartsDialogPartsChanged(TFileUnit* music) {
  if (IsShown(dlgMusTree)) parts->PartsChanged(music);
}
void TModelessDialogs::PartsDialogNoteGroupsChanged(TFileUnit* music) {
  if (IsShown(dlgMusTree)) parts->NoteGroupsChanged(music);
}
void TModelessDialogs::PartsDialogNoteGroupChanged(TNoteGroup* group, TFileUnit* music) {
  if (IsShown(dlgMusTree)) parts->NoteGroupChanged(group, music);
}
void TModelessDialogs::PartsDialogStaveChanged(TNoteStave* staff, TFileUnit* music) {
  if (IsShown(dlgMusTree)) parts->StaveChanged(staff, music);
}
void TModelessDialogs::SetRunning(bool running) {
  if (IsShown(dlgEditName)) editName->SetRunning(running);
  if (IsShown(dlgSelZoom)) selZoom->SetRunning(running);
}

TXMLComplexElement* TModelessDialogs::WriteXml() const {
  auto* root = new TXMLComplexElement("ModelessDialogs");
  auto place = [root](const char* name, QWidget* form, bool width, bool height) {
    auto* element = new TXMLComplexElement(name);
    const QPoint stored = StoredPlaceOf(form);
    element->Add(IntegerElement("Left", stored.x()));
    element->Add(IntegerElement("Top", stored.y()));
    if (width) element->Add(IntegerElement("Width", form->width()));
    if (height) element->Add(IntegerElement("Height", form->height()));
    root->Add(element);
  };
  if (IsShown(dlgSelZoom)) place(modelessDialogElements[dlgSelZoom], selZoom->Form(), false, false);
  if (IsShown(dlgMusStave)) place(modelessDialogElements[dlgMusStave], staves->Form(), false, false);
  if (IsShown(dlgMusTree)) place(modelessDialogElements[dlgMusTree], parts->Form(), true, true);
  if (IsShown(dlgEditName)) place(modelessDialogElements[dlgEditName], editName, true, false);
  return root;
}

bool TModelessDialogs::ReadXml(TXMLItem* element, std::string& error, std::int32_t& line, std::int32_t& column) {
  // Each dialog shown is placed by its own reader.
  class Reader : public TModelessDialogsReader {
   public:
    explicit Reader(TModelessDialogs& dialogs) : dialogs(dialogs) {}
    void ShowDialog(int index, bool show) override { dialogs.ShowDialog(index, show); }
    bool ReadPlacement(int index, TXMLItem* first, std::string& error, std::int32_t& line,
                       std::int32_t& column) override {
      // A dialog without a maker was not made: it has no place to take.
      if (dialogs.Dialog(index) == nullptr) return true;
      bool ok = false;
      switch (index) {
        case dlgSelZoom: ok = dialogs.selZoom->LoadPosition(first, error, line, column); break;
        case dlgMusStave: ok = dialogs.staves->ReadPositionFromXML(first, error, line, column); break;
        case dlgMusTree: ok = dialogs.parts->ReadWindowRectXML(first, error, line, column); break;
        default:
          ok = dialogs.editName->LoadPosition(first, error, line, column);
          if (ok) *dialogs.editNameStored = true;
          break;
      }
      // A place stored on another screen, or for a larger screen, comes back onto this one.
      if (ok) KeepOnScreen(dialogs.Dialog(index)->Form(), dialogs.mainWindow);
      return ok;
    }

   private:
    TModelessDialogs& dialogs;
  } reader(*this);
  return ReadModelessDialogsXml(element, reader, error, line, column);
}
