/*
 * Joins a music document, the view that shows it and the main window. SetUnit links the document
 * with the window and the view, and GetUnitMuz reads it back from the view. Requests of the view
 * about note shortcuts and staves go on to the main window's action set, while letter keys and the
 * status bar's update come in from outside and are passed to the view or answered from the
 * document.
 */
#include "app/ChildMuz.h"

#include <QVBoxLayout>

#include "app/Main.h"
#include "app/MainActionSet.h"
#include "music/ui/MuzWindowView.h"
#include "music/unitmuz.h"

TMDIChildMuz::TMDIChildMuz(TMainForm& mainForm) : TMDIChildDocument(&mainForm) {
  setObjectName("MDIChildMuz");
  setWindowTitle("Music");
  view = new TMuzWindowView(this, this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(view);
  setFocusProxy(view);
}

TMDIChildMuz::~TMDIChildMuz() {
  // The document goes with the base; it no longer reaches the window.
  if (TUnitMuz* document = GetUnitMuz()) document->SetWindow(nullptr);
  // This has to follow the lines above, because GetUnitMuz asks the view and would find no
  // document afterwards.
  view->SetDocument(nullptr);
}

void TMDIChildMuz::SetUnit(TUnitMuz* document) {
  // The base's pointer decides what is deleted with the window, the view's what GetUnitMuz
  // returns, so both are set here together.
  SetDocument(document);
  if (document != nullptr) document->SetWindow(this);
  view->SetDocument(document);
}

TUnitMuz* TMDIChildMuz::GetUnitMuz() const { return view->GetDocument(); }

void TMDIChildMuz::SetCursor(int cursor) { view->SetCursorNumber(cursor); }

void TMDIChildMuz::Invalidate() { view->Invalidate(); }
void TMDIChildMuz::ScrollToShowX(int left, int right) { view->ScrollToShowX(left, right); }
void TMDIChildMuz::ScrollToShowY(int top, int bottom) { view->ScrollToShowY(top, bottom); }
TMDIChildMuzInitProps TMDIChildMuz::GetInitProps() const { return view->GetInitProps(); }
void TMDIChildMuz::ApplyInitProps(const TMDIChildMuzInitProps& props) { view->ApplyInitProps(props); }

void TMDIChildMuz::EnableAltNoteShortcuts() { Form().ActionSet->EnableAltNoteShortcuts(); }
void TMDIChildMuz::DisableAltNoteShortcuts() { Form().ActionSet->DisableAltNoteShortcuts(); }
void TMDIChildMuz::NotifyStavesDialogStave(TNoteStave* staff) { Form().ActionSet->NotifyStavesDialogStave(staff); }

void TMDIChildMuz::MusicKeyDown(char key, bool shift, bool alt) {
  TMuzShiftState state;
  state.Shift = shift;
  state.Alt = alt;
  view->FormKeyDown(key, state);
}

void TMDIChildMuz::UpdateStatusBar(TStatusBarPanels* bar) {
  TUnitMuz* document = GetUnitMuz();
  if (document == nullptr || bar == nullptr) return;
  const TMuzStatusTexts texts = document->GetStatusTexts();
  // Panel 0 is left alone, and the shorter side ends the loop: 8 texts on a bar of 5 panels fill
  // panels 1 to 4.
  for (int i = 1; i < static_cast<int>(texts.size()) && i < bar->PanelCount(); ++i) bar->SetPanelText(i, texts[i]);
}

void TMDIChildMuz::EvFormActivate() {
  Form().ActionSet->ActivateMusicWindow(this);
}

const TFileUnit* TMDIChildMuz::UnsavedDocument() {
  TUnitMuz* document = GetUnitMuz();
  return document != nullptr && document->IsChanged() ? document : nullptr;
}

bool TMDIChildMuz::SaveDocument() { return Form().SaveMusicDocument(GetUnitMuz()); }

