// TMDIChildDlgPlayers: the window of a players document. It shows the
// document's compound players and, inside the current one, its one-players,
// with every setting, one page per player kind; it forwards the walks, the
// structure commands and the edits to the document and shows the boxes of its
// refusals. Each change goes into the document at once and marks it modified:
// there is no Apply or Cancel.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/ChildDocument.h"
#include "music/unitplay.h"

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class TMainForm;

class TMDIChildDlgPlayers : public TMDIChildDocument, public TPlayersWindow {
 public:
  explicit TMDIChildDlgPlayers(TMainForm& mainForm);
  ~TMDIChildDlgPlayers() override;

  // Shows the document (owned from now on) and links the two both ways.
  void SetUnit(TUnitPlayers* document);
  TUnitPlayers* GetUnitPlayers() const { return UnitPlayers; }

  // Refills the Player Set box and shows the players again.
  void Refresh() override;
  // Makes the player the document's current one and shows it (the staves dialog's Go To).
  void ShowPlayer(TCompoundPlayer* player);
  // A background job started or ended: editing follows it.
  void RunStateChanged() { Refresh(); }
  void SetCursor(int cursor) override;
  // The form's own size: its whole width, the least height of its range.
  QSize sizeHint() const override;

  // The boxes are filled, and this becomes the active players window.
  void EvFormActivate();
  // The document no longer reaches the window that goes.
  void EvFormClose() override;

  // The music sets it before it closes a window it made while converting an old file.
  std::uint8_t CloseWithoutQuestion = 0;

  // ---- the controls, for the tests ----
  QGroupBox* grpPlay;
  QGroupBox* grpSub;
  QButtonGroup* pcPlayTabs;
  QStackedWidget* pcPlay;
  QLineEdit* editNamePlayer;
  QLineEdit* editInputVolume;
  QLineEdit* editPlayFreqFactor;
  QLineEdit* editPlayFreqUp;
  QLabel* lblPlayFreqUp;
  QLineEdit* editPlayOutputVolumeFactor;
  QLabel* lblPlayOutputVolumeFactor;
  QLineEdit* editPlayTimeOffset;
  QCheckBox* chkPlayBalance;
  QLineEdit* editPlayBalance;
  QCheckBox* chkPlayBalTimeDiff;
  QGroupBox* rgrPlayBalVolDiff;
  QButtonGroup* rgrPlayBalVolDiffItems;
  QComboBox* cboFactory;
  QLineEdit* editPlayFactInputVolumeFactor;
  QLineEdit* editMidiProgramNumber;
  QComboBox* cboMidiProgramGroup;
  QComboBox* cboMidiProgram;
  QComboBox* cboPlayerSet;
  QComboBox* cboPlayer;
  QLineEdit* editPlayRefInputVolumeFactor;
  QComboBox* cboPlaySOSSampleWave;
  QLineEdit* editPlaySOSBasicFreq;
  QComboBox* cboPlayRSSampleWave;
  QLineEdit* editPlayRSResonantFactor;
  QComboBox* cboPlayRWFSampleWave;
  QComboBox* cboPlayROSSampleWave;
  QLineEdit* editPlayROSBasicFreq;
  QComboBox* cboPlayROWFSampleWave;
  QPushButton *btnSubFirst, *btnSubPrevious, *btnSubNext, *btnSubLast;
  QLineEdit *editSubCount, *editSubCursor;
  QPushButton *btnSubInsert, *btnSubAppend, *btnSubDelete, *btnSubMovePrev, *btnSubMoveNext;
  QPushButton *btnPlayFirst, *btnPlayPrevious, *btnPlayNext, *btnPlayLast;
  QLineEdit *editPlayCount, *editPlayCursor;
  QPushButton *btnPlayInsert, *btnPlayAppend, *btnPlayDelete, *btnPlayMovePrev, *btnPlayMoveNext;

 protected:
  // The close query's refusal, and the modified players it asks about
  // (none while CloseWithoutQuestion is set).
  std::string UnableToCloseCaption() const override { return "Unable to close Players Window."; }
  const TFileUnit* UnsavedDocument() override;
  bool SaveDocument() override;
  void FrameActivated() override { EvFormActivate(); }
  void mousePressEvent(QMouseEvent* event) override;

 private:
  void BuildControls();
  void ConnectControls();
  // A control whose text is committed when it is left (commit: false when
  // its box refused the text, which the control then holds as refused).
  void AddCommit(QWidget* control, std::function<bool()> commit);
  // Runs the control's commit.
  bool CommitText(QWidget* control);
  // A click that shows another player or another kind goes on only when no
  // text of the window is refused; otherwise the controls show the document
  // again (the refused text stays) and the click stops.
  bool Settled();
  // The control's text into the document's field; a refusal shows its box.
  bool CommitField(QWidget* control, TPlayersField field);
  // A text box of a name or a sample wave shows the text its field took as
  // the document keeps it, as the file reads it back (a sample wave without
  // the blanks at its ends).
  void ShowKept(QWidget* control, TPlayersField field);

  void FillWaveAndFactoryCombos();
  void FillPlayerSetCombo();
  void FillPlayerCombo();
  void SelectMidiProgram(int program);

  void ShowCompoundPlayer();
  void ShowCompoundPlayerProps();
  void ShowOnePlayerList();
  // The list after an edit of it: its controls report no changes meanwhile.
  void ShowOnePlayerListQuietly();
  void ShowOnePlayer();
  // The volume label and Frequency Add follow the kind.
  void ShowKindLabels(std::uint8_t kind);

  void KindChosen(int kind);
  // The balance controls as the current one-player holds its balance; the
  // factor's box too unless its text is being typed.
  void ShowBalance(bool factorToo);
  // The balance controls after the set's balance was switched on.
  void ShowBalanceSwitchedOn();
  void BalanceClicked();
  void TimeDiffClicked();
  void VolDiffClicked(int item);
  void MidiGroupChosen(int group);
  void MidiInstrumentChosen(int instrument);
  void SetMidiProgram(int program);

  void WalkPlayers(TPlayersWalk walk);
  void WalkOnePlayers(TPlayersWalk walk);
  // A structure command of the compound players' list or of the one-players'
  // list, while editing is allowed; the list shows again after a change.
  void ForwardStructureCommand(const std::function<bool(TUnitPlayers&)>& command, bool onePlayers);

  TOnePlayer* CurrentOnePlayer() const;
  bool Editable() const;

  TUnitPlayers* UnitPlayers = nullptr;
  int UpdateCount = 0;
  // The commit running now; its box steals the focus, which must not commit again.
  QWidget* committing = nullptr;
  std::vector<std::pair<QWidget*, std::function<bool()>>> commits;
};
