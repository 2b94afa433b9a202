// TMDIChildWave: the wave window, a document window of the main window that
// shows one wave document in two panes with a splitter between them. It owns
// the document (TMDIChildDocument); what it does for the document and its
// views (the view group with the panes, the volume-diagram writer, the
// repaints, the zoom mode, the view state) is TWaveWindowViews'. It shows
// the icon of what it shows from its image list.
#pragma once

#include <QPixmap>
#include <memory>
#include <vector>

#include "app/ChildDocument.h"
#include "app/StatusBarPanels.h"
#include "frame/ActionRules.h"
#include "frame/AudioPlayer.h"
#include "wave/ui/WaveWindowViews.h"

class TMDIChildWave : public TMDIChildDocument,
                      public TWaveWindowViews,
                      public TWaveActionSource,
                      public TStatusBarSource,
                      public TRecordTarget {
 public:
  // Links the document, makes the view group with copies of the settings,
  // the two panes and the splitter, and shows the icon of the document's channels.
  TMDIChildWave(QWidget* owner, TUnitWave* document, const TVoldViewProps& voldViewProps,
                const TWaveViewProps& waveViewProps);
  // A recording into the window's wave stops and is dropped.
  ~TMDIChildWave() override;

  // Links window and document both ways; zoom mode 0.
  void SetDocument(TUnitWave* document);
  // The cursor of both panes.
  void SetCursor(int cursor) override { SetPanesCursor(cursor); }
  void SetDrawCursor() override { TWaveWindowViews::SetDrawCursor(); }

  // The keys that move the cursor and the selection (ChildWinKeys.cpp): with
  // Alt on the first pane, else on the second; true when the key was one of them.
  bool FormKeyDown(int key, Qt::KeyboardModifiers modifiers);

  // 0 stereo wave, 1 mono wave, 3 volume diagram (32 by 32 pixels).
  std::vector<QPixmap> ImageListIcons;

  // ---- The window among the main window's documents (ChildWinDocument.cpp) ----
  // Activation: the splitter in the active caption colour,
  // the wave action and shortcut set. A click on the window runs it again.
  void EvFormOnActivate();
  void FormClick();
  // The splitter in the inactive caption colour.
  void FormDeactivate();
  void ActivationChanged(bool active) override;
  // The window goes: the writer stops, the main window no longer sees it and
  // the windows that draw this wave behind theirs repaint.
  void EvFormClose() override;
  // Re-captions and repaints the windows that draw the old or the new name.
  void Rename(const std::string& oldName) override;
  // The document's fields with the window's zoom mode and shown kind.
  void GetWaveSituation(TWaveSituation& wave) override;
  // Panels 2 to 7 of the wave status bar.
  void UpdateStatusBar(TStatusBarPanels* bar) override;

  // ---- Recording into the window's wave (ChildWinDocument.cpp) ----
  const Sound* GetRecordSound() const override;
  // The wave takes the recorded sound; the views show it and the document
  // counts as changed. While a job runs the sound waits for its end.
  void TakeRecordedSound(Sound* sound) override;
  // A recording that waited for a job: the wave takes it once no job runs.
  void TakeWaitingRecording();

 protected:
  // The close query's refusal, and the wave it asks about (one that needs saving).
  std::string UnableToCloseCaption() const override { return "Unable to close Wave Window."; }
  TMessageIcon UnableToCloseIcon() const override { return TMessageIcon::information; }
  const TFileUnit* UnsavedDocument() override;
  bool SaveDocument() override;
  // The last window keeps the wave set and its status bar; the modeless
  // dialogs serve no window.
  void LastWindowClosing(TMainActionSet& actionSet) override;
  void ShowIcon(int index) override;
  // Keys that a pane with the focus does not take come here.
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  void ColourSplitter(bool active);

  std::unique_ptr<Sound> waitingRecording;
};
