/*
 * Builds the options dialog in code, fills it from the settings object it is given and writes the
 * controls back on OK. The controls are the working copy: the settings stay untouched until OK has
 * read a valid number, so cancelling needs no undo. A counter separates filling the controls from
 * edits by the user, which lets the dialog tell its host whether music settings were touched. The
 * host runs the dialog modally and passes that answer on; repainting is a separate call.
 */
#include "app/DPref.h"

#include "platform/modaldialog.h"
#include "widgets/FormControls.h"
#include "widgets/ValueControls.h"

TDlgPref* DlgPref = nullptr;

namespace {
// A labelled drop-down list.
QComboBox* List(QWidget* page, const char* name, const char* label, std::initializer_list<const char*> items, int y) {
  // The label sits at y and the list 16 pixels below it: y = 52 would put the list at 68.
  MakeLabel(page, "", label, 16, y);
  return MakeDropDownList(page, name, 16, y + 16, 329, items);
}

// Qt reports -1 when no entry is chosen. Cast to std::uint8_t that would be stored as 255, so it
// counts as the first entry, 0.
int Index(const QComboBox* combo) { return combo->currentIndex() < 0 ? 0 : combo->currentIndex(); }
}  // namespace

// The dialog keeps pointers into the caller's settings, which must outlive it. A null object is
// allowed, and showing and OK then do nothing; one that is given must have all three parts, as
// they are used unchecked.
TDlgPref::TDlgPref(QWidget* owner, TPref* edited)
    : TOKHelpBottomDlg(owner),
      pref(edited),
      prefGUI(edited != nullptr ? edited->prefGUI : nullptr),
      prefMusic(edited != nullptr ? edited->prefMusic : nullptr),
      prefProject(edited != nullptr ? edited->prefProject : nullptr) {
  setObjectName("DlgPref");
  setWindowTitle("Options");
  SetClientSize(391, 407);
  SetHelpContext(68);
  Bevel1->hide();
  HelpBtn->hide();
  OKBtn->move(228, 375);
  CancelBtn->move(308, 375);
  PageControl = new QTabWidget(this);
  PageControl->setObjectName("PageControl");
  PageControl->setGeometry(8, 8, 375, 362);
  CreateGUIPage();
  CreateMusicPage();
  CreateProjectPage();
  PageControl->setCurrentWidget(tabProject);
  setTabOrder(PageControl, OKBtn);
  SetOKClick(OKBtn, [this] { OKBtnClick(); });
}

void TDlgPref::CreateGUIPage() {
  // Made without a parent: addTab hands the page to the tab widget, which deletes it.
  tabGUI = new QWidget();
  tabGUI->setObjectName("tabGUI");
  chkShowDlgEditNameStartup =
      MakeCheckBox(tabGUI, "chkShowDlgEditNameStartup", "Show Dialogbox Edit Name at Startup", 16, 16);
  chkShowFactoryHints = MakeCheckBox(tabGUI, "chkShowFactoryHints", "Show Show Factory Hints", 16, 40);
  PageControl->addTab(tabGUI, "GUI");
}

void TDlgPref::CreateMusicPage() {
  tabMusic = new QWidget();
  tabMusic->setObjectName("tabMusic");
  // The position of an entry is the value stored, here and in the three lists below. Reordering
  // the texts or inserting one would change the meaning of settings already kept.
  cboDrawAccidentals = List(tabMusic, "cboDrawAccidentals", "Draw Accidentals",
                            {"When necessary", "Real Accidentals or When necessary", "Always"}, 8);
  chkEnableMusHotspotMouseMove =
      MakeCheckBox(tabMusic, "chkEnableMusHotspotMouseMove", "Enable Hotspot at Mouse Move", 16, 52);
  // A drop-down list: only its four entries can be chosen.
  cboPlayNoteKind =
      List(tabMusic, "cboPlayNoteKind", "Play Note when Touching",
           {"Play Never", "Play, but don't interrupt", "Play, but only interrupt Playing Notes", "Play Always"}, 76);
  cboGenerateMargins = List(tabMusic, "cboGenerateMargins", "Generated Wave of Music...",
                            {"has fixed margins", "can have greater margins to fit Music"}, 120);
  cboModifyMargins = List(tabMusic, "cboModifyMargins", "When Modify Margins after play or generate",
                          {"Always", "Ask for", "Never"}, 164);
  grpMusProgress = new QGroupBox("Progress of Generating Music", tabMusic);
  grpMusProgress->setObjectName("grpMusProgress");
  grpMusProgress->setGeometry(8, 212, 353, 110);
  chkMusShowPos = MakeCheckBox(grpMusProgress, "chkMusShowPos", "Show by Music Position", 12, 24);
  chkMusShowCount = MakeCheckBox(grpMusProgress, "chkMusShowCount", "Show by Counting Notes", 12, 48);
  rgrMusProgressBars = new QGroupBox("Progress Bars", grpMusProgress);
  rgrMusProgressBars->setObjectName("rgrMusProgressBars");
  rgrMusProgressBars->setGeometry(200, 18, 141, 56);
  // Both radio buttons need this same parent, as Qt makes buttons exclusive among siblings.
  optProgressBlocks = new QRadioButton("Blocks", rgrMusProgressBars);
  optProgressBlocks->setGeometry(10, 18, 120, 17);
  optProgressSmooth = new QRadioButton("Smooth", rgrMusProgressBars);
  optProgressSmooth->setGeometry(10, 36, 120, 17);
  auto* before = new QLabel("Update Progress per ", grpMusProgress);
  before->move(12, 82);
  before->adjustSize();
  editMusUpdatesCountNotes = new QLineEdit(grpMusProgress);
  editMusUpdatesCountNotes->setObjectName("editMusUpdatesCountNotes");
  // The box is placed by the measured width of the text before it, so adjustSize has to come
  // first; the label after the box follows in the same way.
  editMusUpdatesCountNotes->setGeometry(before->x() + before->width() + 4, 79, 57, 21);
  auto* after = new QLabel("notes", grpMusProgress);
  after->move(editMusUpdatesCountNotes->x() + editMusUpdatesCountNotes->width() + 6, 82);
  after->adjustSize();
  PageControl->addTab(tabMusic, "Music");
  // These lists and the hotspot box below report changes. The progress settings are not connected
  // here, so editing them alone does not mark the music as changed.
  const std::pair<QComboBox*, void (TDlgPref::*)()> changes[] = {
      {cboDrawAccidentals, &TDlgPref::cboDrawAccidentalsChange},
      {cboPlayNoteKind, &TDlgPref::cboPlayNoteKindChange},
      {cboGenerateMargins, &TDlgPref::cboGenerateMarginsChange},
      {cboModifyMargins, &TDlgPref::cboModifyMarginsChange}};
  for (auto [combo, handler] : changes) {
    // currentIndexChanged fires for changes made by code as well as by the user, which is why
    // filling the dialog has to be told apart.
    connect(combo, &QComboBox::currentIndexChanged, this, [this, handler = handler] { (this->*handler)(); });
  }
  connect(chkEnableMusHotspotMouseMove, &QCheckBox::toggled, this, [this] { chkEnableMusHotspotMouseMoveClick(); });
}

void TDlgPref::CreateProjectPage() {
  tabProject = new QWidget();
  tabProject->setObjectName("tabProject");
  chkAutoSaveProjectwhenRunFactories =
      MakeCheckBox(tabProject, "chkAutoSaveProjectwhenRunFactories", "Auto Save Project when Run Factories", 16, 16);
  PageControl->addTab(tabProject, "Project");
}

// The mark is never taken back here: choosing another entry and then the old one again still
// counts as a change.
void TDlgPref::MusicChange() {
  if (updating == 0) musicChanged = true;
}

void TDlgPref::EvOnShow() {
  if (pref == nullptr) return;
  // Setting the controls below emits their change signals. With a list at 0 and a stored 2,
  // setCurrentIndex would mark the music as changed before the user did anything. Keep every fill
  // between this line and the decrement.
  ++updating;
  chkShowDlgEditNameStartup->setChecked(prefGUI->ShowNameBoxAtStartup != 0);
  chkShowFactoryHints->setChecked(prefGUI->ShowFactoryHints != 0);
  cboDrawAccidentals->setCurrentIndex(prefMusic->DrawAccidentals);
  chkEnableMusHotspotMouseMove->setChecked(prefMusic->EnableHotspotMouseMove != 0);
  cboPlayNoteKind->setCurrentIndex(prefMusic->PlayNoteKind);
  cboGenerateMargins->setCurrentIndex(prefMusic->AddToSilKind);
  cboModifyMargins->setCurrentIndex(prefMusic->ModifyMarginKind);
  chkMusShowPos->setChecked(prefMusic->ShowProgressByPosition != 0);
  chkMusShowCount->setChecked(prefMusic->ShowProgressByCount != 0);
  (prefMusic->ProgressBarKind == ProgressBarSmooth ? optProgressSmooth : optProgressBlocks)->setChecked(true);
  // The count is shown as text and goes through the typed-value reader again on OK.
  SetControlText(editMusUpdatesCountNotes, prefMusic->UpdateCountNotes.ToText());
  chkAutoSaveProjectwhenRunFactories->setChecked(prefProject->AutoSaveProjectWhenRunFactories != 0);
  --updating;
}

void TDlgPref::OKBtnClick() {
  if (pref == nullptr) return;
  unitValue count(GHDInteger, VDPositiveNotZero);
  // The only input that can be refused is read before anything is written. Moving it below the
  // assignments would leave half of the settings changed after a refusal.
  ReadTypedValue(InputOK, count, editMusUpdatesCountNotes, "Update Progress per ... notes");
  if (!InputOK) return;
  prefGUI->ShowNameBoxAtStartup = chkShowDlgEditNameStartup->isChecked() ? 1 : 0;
  prefGUI->ShowFactoryHints = chkShowFactoryHints->isChecked() ? 1 : 0;
  prefMusic->DrawAccidentals = static_cast<std::uint8_t>(Index(cboDrawAccidentals));
  prefMusic->EnableHotspotMouseMove = chkEnableMusHotspotMouseMove->isChecked() ? 1 : 0;
  prefMusic->PlayNoteKind = static_cast<std::uint8_t>(Index(cboPlayNoteKind));
  prefMusic->AddToSilKind = static_cast<std::uint8_t>(Index(cboGenerateMargins));
  prefMusic->ModifyMarginKind = static_cast<std::uint8_t>(Index(cboModifyMargins));
  prefMusic->ShowProgressByPosition = chkMusShowPos->isChecked() ? 1 : 0;
  prefMusic->ShowProgressByCount = chkMusShowCount->isChecked() ? 1 : 0;
  // Whatever is not Smooth is stored as Blocks, the same rule by which the buttons are filled.
  prefMusic->ProgressBarKind = optProgressSmooth->isChecked() ? ProgressBarSmooth : ProgressBarBlocks;
  prefMusic->SetUpdateCountNotes(count);
  prefProject->AutoSaveProjectWhenRunFactories = chkAutoSaveProjectwhenRunFactories->isChecked() ? 1 : 0;
}

TPrefDialogHost::TPrefDialogHost(QWidget* ownerWindow, std::function<void()> repaintMusicWindows)
    : owner(ownerWindow), repaint(std::move(repaintMusicWindows)) {}

// Settings are already written to pref when this returns true. The dialog lives only for this
// call, so its change mark is copied out before it goes.
bool TPrefDialogHost::ShowOptionsDialog(TPref& pref, bool& musicChanged) {
  TDlgPref dialog(owner, &pref);
  const bool accepted = ShowModalDialog(&dialog) == QDialog::Accepted;
  // Set on every call, whatever the caller passed in. Changes made and then cancelled give false,
  // since nothing was stored.
  musicChanged = accepted && dialog.musicChanged;
  return accepted;
}

void TPrefDialogHost::RepaintMusicWindows() {
  // The callback may be empty; calling an empty std::function would throw.
  if (repaint) repaint();
}
