// The "Music Staves" window: a tool window on top of the main window that
// shows one staff of the active music document and one note group of that
// staff. The user walks through the staves and note groups, inserts,
// appends, deletes and reorders them, edits their properties, and plays,
// generates or exports the sound of one staff or one group. The staff shown
// is the document's dialog staff, the group that staff's cursor group.
// What it asks of the main window it asks its host.
#pragma once

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <functional>
#include <string>
#include <vector>

#include "foundation/Fundamenteel/lifetoken.h"
#include "widgets/DialogForm.h"
#include "widgets/RefusedText.h"

class QScrollArea;
class TColorBox;
class TMuzData;
struct TMuzSoundRequest;
class TNoteGroup;
class TNoteStave;
class TUnitMuz;
class TXMLItem;

class TDlgMusicHost {
 public:
  virtual ~TDlgMusicHost() = default;
  virtual QRect MainWindowRect() = 0;
  virtual void UncheckStavesAction() = 0;
  virtual void SetHourGlass() = 0;
  virtual void RestoreCursor() = 0;
  // The names of the open players documents, of the players of one of them,
  // and of the factories that process sound.
  virtual std::vector<std::string> PlayersDocumentNames() = 0;
  virtual std::vector<std::string> PlayerNames(const std::string& playerSet) = 0;
  virtual std::vector<std::string> FactoryNames() = 0;
  // The MIDI export of the document limited to the staff (and the group).
  virtual void ExportMidi(TUnitMuz* document, TNoteStave* staff, TNoteGroup* group) = 0;
  // The "Music Parts" window for the document and the group.
  virtual void ShowPartsDialogFor(TUnitMuz* document, TNoteGroup* group) = 0;
  // The document's music window scrolls to the staff and repaints.
  virtual void GoToStave(TUnitMuz* document, TNoteStave* staff) = 0;
  enum TGoToPlayer { playerShown, noPlayerSet, noPlayer };
  // The players window of the set shows the player.
  virtual TGoToPlayer GoToPlayer(const std::string& playerSet, const std::string& player) = 0;
};

class TDlgMusic : public TDialogForm {
 public:
  TDlgMusic(QWidget* owner, TDlgMusicHost& host);
  ~TDlgMusic() override;

  // The shown entries of the pitch-shift list; entry i stands for 16 - i semitones.
  static const std::vector<std::string>& PitchShiftTexts();

  // The window is as tall as its staff box and buttons, or, on a shorter
  // screen, as the free area of the screen leaves room for with the window's
  // frame; its staff box then scrolls. Each showing fits it to the free area
  // of the main window's screen.
  void FitToArea(const QRect& area);

  QScrollArea* staffArea;
  QGroupBox* grpStaff;
  QPushButton* btnStaveFirst;
  QPushButton* btnStavePrevious;
  QPushButton* btnStaveNext;
  QPushButton* btnStaveLast;
  QLineEdit* editStaveCount;
  QLineEdit* editStaveCursor;
  QPushButton* btnStaveInsert;
  QPushButton* btnStaveAppend;
  QPushButton* btnStaveDelete;
  QPushButton* btnStaveMovePrev;
  QPushButton* btnStaveMoveNext;
  QLineEdit* editStaveName;
  QPushButton* btnGoToStave;
  QCheckBox* chkStaveEnablePlayAndDraw;
  QCheckBox* chkStaveFactory;
  QComboBox* cboStaveFactory;
  QComboBox* cboPitchShift;
  QCheckBox* chkStaveExtraLines;
  QComboBox* cboStaveGroupFlags;
  QLineEdit* editStaveRoomUp;
  QLineEdit* editStaveRoomDown;
  TColorBox* colbStaveForeground;
  TColorBox* colbStaveBackground;
  QPushButton* btnStavePlayBeforeFact;
  QPushButton* btnStaveGenBeforeFact;
  QPushButton* btnStavePlayAfterFact;
  QPushButton* btnStaveGenAfterFact;
  QPushButton* btnStaveMidiExport;

  QGroupBox* grpNoteGroup;
  QPushButton* btnGroupFirst;
  QPushButton* btnGroupPrevious;
  QPushButton* btnGroupNext;
  QPushButton* btnGroupLast;
  QLineEdit* editGroupCount;
  QLineEdit* editGroupCursor;
  QPushButton* btnGroupInsert;
  QPushButton* btnGroupAppend;
  QPushButton* btnGroupDelete;
  QPushButton* btnGroupMovePrev;
  QPushButton* btnGroupMoveNext;
  QLineEdit* editNoteGroupName;
  QCheckBox* chkPlayEnablePlay;
  QCheckBox* chkNoteGroupFactory;
  QComboBox* cboNoteGroupFactory;
  QComboBox* cboPlayerSet;
  QComboBox* cboPlayer;
  QPushButton* btnGoToPlayer;
  QLineEdit* editPlayFreqFactor;
  QLineEdit* editPlayOutputVolumeFactor;
  QLineEdit* editPlayInputMidiVolumeFactor;
  QCheckBox* chkGroupDrawSticksUp;
  QCheckBox* chkGroupDrawSticksDown;
  QGroupBox* grpGroupNoteShape;
  QRadioButton* optNoteShape[4];
  QButtonGroup* NoteShapeButtons;
  TColorBox* colbGroupNoteColor;
  QPushButton* cmdEditMusicParts;
  QPushButton* btnGroupPlayBeforeFact;
  QPushButton* btnGroupGenBeforeFact;
  QPushButton* btnGroupPlayAfterFact;
  QPushButton* btnGroupGenAfterFact;
  QPushButton* btnGroupPlayMidiExport;

  QPushButton* btnApply;
  QPushButton* btnClose;
  QPushButton* HelpBtn;

  int UpdateCount = 0;
  TMuzData* MuzData = nullptr;
  // The document shown; once it has gone the window shows none.
  TGuardedPointer<TUnitMuz> UnitMuz{[this] {
    // Its refused texts have nowhere to go.
    ReleaseRefusedTextsIn(this);
    AttachMusicWindow(nullptr);
  }};

  // ---- what the main window tells it ----
  void AttachMusicWindow(TUnitMuz* document);
  void StaveChanged(TNoteStave* staff);
  bool ReadPositionFromXML(TXMLItem* first, std::string& error, std::int32_t& line, std::int32_t& column);

  void Refill();
  void RefillStaff();
  void RefillGroup();
  // What activation refills: the player sets, the players and the factories.
  void RefillLists();
  void PlaceBesideMainWindow();
  TNoteStave* Staff() const;
  TNoteGroup* Group() const;

  // ---- handlers ----
  void StaveStep(int which);
  void GroupStep(int which);
  void StaveInsert(bool append);
  void StaveDelete();
  void StaveMove(bool next);
  void GroupInsert(bool append);
  void GroupDelete();
  void GroupMove(bool next);
  // The store of an edit as it is left; false when the text was refused
  // (its box shown).
  bool StoreEdit(QLineEdit* edit);
  void StemClick(bool up);
  void GoToPlayerClick();
  void SoundOfStaff(bool play, bool afterFactory);
  void SoundOfGroup(bool play, bool afterFactory);
  // Plays the request's sound, or generates it into a new wave window whose
  // name ends with "of Music " and the given words.
  void RunSound(TMuzSoundRequest& request, bool play, const std::string& ofWhat);
  void ApplyClick();

 protected:
  void FormShow() override;
  void showEvent(QShowEvent* event) override;
  void reject() override;
  bool FormClose(int result) override;
  void changeEvent(QEvent* event) override;

 private:
  // The client area; the buttons' top, with a gap above them; the least
  // height a short screen makes the window.
  static constexpr int clientWidth = 561;
  static constexpr int clientHeight = 737;
  static constexpr int buttonsTop = 706;
  static constexpr int buttonsGap = 6;
  static constexpr int leastHeight = 200;
  using TNavigation = QPushButton* TDlgMusic::*[9];
  static const TNavigation kStaveNavigation;
  static const TNavigation kGroupNavigation;
  void BuildNavigation(QWidget* parent, const char* kind, const TNavigation& buttons, QLineEdit*& count,
                       QLineEdit*& cursor);
  void ShowPlace(const TNavigation& buttons, QLineEdit* count, QLineEdit* cursor, int p, int n);
  void BuildControls();
  void FitClient(int height);
  void Connect();
  // Handlers act only outside a refill, with a document, and while no job runs.
  bool Acting() const;
  void Changed(bool redraw);
  // Staves or groups were added, removed or moved.
  void StructureChanged();
  void RefillGroupNavigation();
  void SetPlayersOf(const std::string& playerSet);
  // A typed name of a staff or group: refused when another has it or it
  // begins with the default names' word; rename sets it and answers the
  // name shown (the default one for an empty text).
  bool TakeName(QLineEdit* edit, const std::string& text, bool taken, const std::string& reserved, const char* takenText,
                const std::function<std::string(const std::string&)>& rename);
  void UpdateGoToPlayer();

  // The edit's text into the staff or group shown; false after its box.
  bool StoreText(QLineEdit* edit);
  // A road of the window (walking, the structure, sound, export, Apply,
  // close) goes on only when no text of the window is refused.
  bool Settled();
  // Settled, then the texts refused in every other window.
  bool SettledForRun();
  // Serves the music window that became active while a text was refused.
  void FollowActiveDocument();

  TDlgMusicHost& host;
  // The active music window waits to be served until no text here is refused.
  bool followLater = false;
  TWeakPointer<TUnitMuz> laterDocument;
};
