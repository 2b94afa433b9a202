// The "Options" dialog on the preferences, and File > "Options..." saving
// the preferences file beside the program.
#include <gtest/gtest.h>

#include <QTest>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/DPref.h"
#include "app/Main.h"
#include "app/MainActionSet.h"
#include "platform/modaldialog.h"
#include "tests/app/appsupport.h"
#include "tests/support/recording_sink.h"

namespace {
// Shows the dialog as Edit does, lets act() work in it, and tells the result.
int RunOptions(TPref& pref, const std::function<void(TDlgPref&)>& act, bool* musicChanged = nullptr) {
  // The hook stands in for the user: it runs while the dialog is shown. The cast holds because
  // RunOptions shows a TDlgPref and nothing else. The hook keeps act by reference, so the previous
  // hook must be back before this function returns, or a later dialog would call into a dead
  // object.
  TModalDialogHook previous = SetModalDialogHook([&act](QDialog* shown) { act(*static_cast<TDlgPref*>(shown)); });
  TDlgPref dialog(nullptr, &pref);
  const int result = ShowModalDialog(&dialog);
  SetModalDialogHook(previous);
  // The flag belongs to the dialog, so it is copied out after the dialog has ended and before the
  // local object is destroyed.
  if (musicChanged != nullptr) *musicChanged = dialog.musicChanged;
  return result;
}
}  // namespace

// Several preferences are moved off their defaults first, for example the hints from 1 to 0 and
// the count from 10 to 25, so a control that showed its own initial state instead of the
// preference would fail. The result of RunOptions is ignored because the callback clicks neither
// OK nor Cancel.
TEST(OptionsDialog, OpensOnProjectShowingThePreferences) {
  TPref pref;
  pref.prefGUI->ShowFactoryHints = 0;
  pref.prefMusic->DrawAccidentals = DrawAccReal;
  pref.prefMusic->PlayNoteKind = PlayNoteAlways;
  pref.prefMusic->ModifyMarginKind = ModifyMarginNever;
  pref.prefMusic->ProgressBarKind = ProgressBarSmooth;
  pref.prefMusic->UpdateCountNotes = unitValue(GHDInteger, 25.0, EHNone, VDPositiveNotZero);
  pref.prefProject->AutoSaveProjectWhenRunFactories = 0;
  RunOptions(pref, [](TDlgPref& d) {
    EXPECT_EQ(d.windowTitle(), "Options");
    EXPECT_EQ(d.size(), QSize(391, 407));
    EXPECT_EQ(d.HelpContext(), 68);
    EXPECT_FALSE(d.HelpBtn->isVisible());
    EXPECT_FALSE(d.Bevel1->isVisible());
    EXPECT_EQ(d.OKBtn->y(), 375);
    EXPECT_EQ(d.PageControl->geometry(), QRect(8, 8, 375, 362));
    EXPECT_EQ(d.PageControl->currentWidget(), d.tabProject);
    EXPECT_TRUE(d.chkShowDlgEditNameStartup->isChecked());
    EXPECT_FALSE(d.chkShowFactoryHints->isChecked());
    EXPECT_EQ(d.chkShowFactoryHints->text(), "Show Show Factory Hints");
    EXPECT_EQ(d.cboDrawAccidentals->currentText(), "Real Accidentals or When necessary");
    EXPECT_EQ(d.cboPlayNoteKind->currentText(), "Play Always");
    EXPECT_FALSE(d.cboPlayNoteKind->isEditable());  // only its four entries can be chosen
    EXPECT_EQ(d.cboGenerateMargins->currentIndex(), 0);
    EXPECT_EQ(d.cboModifyMargins->currentText(), "Never");
    EXPECT_TRUE(d.optProgressSmooth->isChecked());
    EXPECT_EQ(d.editMusUpdatesCountNotes->text(), "25");
    EXPECT_FALSE(d.chkAutoSaveProjectwhenRunFactories->isChecked());
    EXPECT_FALSE(d.musicChanged);
    // The pictures come last because turning the pages changes the current widget, which is
    // checked above to be the project page on opening.
    d.grab().save(QString::fromStdString(ScreenshotPath("options_project.png")));
    d.PageControl->setCurrentWidget(d.tabGUI);
    d.grab().save(QString::fromStdString(ScreenshotPath("options_gui.png")));
    d.PageControl->setCurrentWidget(d.tabMusic);
    d.grab().save(QString::fromStdString(ScreenshotPath("options_music.png")));
  });
}

// One dialog goes through two refused OK clicks and then an accepted one. Afterwards the changed
// controls must be found in the preferences, and untouched ones such as ShowFactoryHints must
// still hold their defaults.
TEST(OptionsDialog, OKWritesEveryControlAndABadCountKeepsTheDialogOpen) {
  RecordingSink sink;
  TPref pref;
  EXPECT_EQ(RunOptions(pref,
                       [&sink](TDlgPref& d) {
                         d.chkShowDlgEditNameStartup->setChecked(false);
                         d.cboGenerateMargins->setCurrentIndex(1);
                         d.chkMusShowPos->setChecked(true);
                         d.optProgressSmooth->setChecked(true);
                         // "0" is a number outside the domain and "zz" is no number at all. Either
                         // one must leave the dialog open and add one message, which gives the two
                         // counted after the loop.
                         for (const char* bad : {"0", "zz"}) {
                           d.editMusUpdatesCountNotes->setText(bad);
                           d.OKBtn->click();
                           EXPECT_TRUE(d.isVisible()) << bad;
                         }
                         EXPECT_EQ(sink.messages().size(), 2u);
                         d.editMusUpdatesCountNotes->setText("40");
                         d.OKBtn->click();
                         EXPECT_FALSE(d.isVisible());
                       }),
            QDialog::Accepted);
  // Message 0 comes from the text "0", the first one tried. Reading it here is possible because
  // the sink outlives the dialog.
  EXPECT_EQ(sink.messages()[0].text, "In Update Progress per ... notes: Value must be positive and more than 0.");
  EXPECT_EQ(sink.messages()[0].caption, "Input Error");
  EXPECT_EQ(pref.prefGUI->ShowNameBoxAtStartup, 0);
  EXPECT_EQ(pref.prefGUI->ShowFactoryHints, 1);
  EXPECT_EQ(pref.prefMusic->AddToSilKind, AddToSilFit);
  EXPECT_EQ(pref.prefMusic->ShowProgressByPosition, 1);
  EXPECT_EQ(pref.prefMusic->ProgressBarKind, ProgressBarSmooth);
  EXPECT_EQ(pref.prefMusic->UpdateCountNotes.GetValue(), 40);
  EXPECT_EQ(pref.prefMusic->PlayNoteKind, PlayNoteIntPlayNote);
}

// The box is unticked before the bad count is refused. If OK wrote the controls one by one and
// stopped at the bad count, the hints would already be 0 after Cancel, so the count has to be
// checked before anything is stored.
TEST(OptionsDialog, CancelAfterARefusedOKChangesNothing) {
  RecordingSink sink;
  TPref pref;
  EXPECT_EQ(RunOptions(pref,
                       [](TDlgPref& d) {
                         d.chkShowFactoryHints->setChecked(false);
                         d.editMusUpdatesCountNotes->setText("0");
                         d.OKBtn->click();
                         EXPECT_TRUE(d.isVisible());
                         d.CancelBtn->click();
                         EXPECT_FALSE(d.isVisible());
                       }),
            QDialog::Rejected);
  EXPECT_EQ(pref.prefGUI->ShowFactoryHints, 1);
  EXPECT_EQ(pref.prefMusic->UpdateCountNotes.GetValue(), 10);
}

TEST(OptionsDialog, OnlyTheFiveMusicControlsCountAsAMusicChange) {
  // A case makes one change through a control and tells whether musicChanged must be set once OK
  // is clicked.
  struct Case {
    const char* what;
    std::function<void(TDlgPref&)> change;
    bool music;
  };
  const Case cases[] = {
      {"progress by count", [](TDlgPref& d) { d.chkMusShowCount->setChecked(false); }, false},
      {"progress bars", [](TDlgPref& d) { d.optProgressSmooth->setChecked(true); }, false},
      {"update count", [](TDlgPref& d) { d.editMusUpdatesCountNotes->setText("3"); }, false},
      {"a GUI setting", [](TDlgPref& d) { d.chkShowFactoryHints->setChecked(false); }, false},
      {"accidentals", [](TDlgPref& d) { d.cboDrawAccidentals->setCurrentIndex(2); }, true},
      {"hotspot", [](TDlgPref& d) { d.chkEnableMusHotspotMouseMove->setChecked(false); }, true},
      {"play note", [](TDlgPref& d) { d.cboPlayNoteKind->setCurrentIndex(0); }, true},
      {"margins", [](TDlgPref& d) { d.cboGenerateMargins->setCurrentIndex(1); }, true},
      {"modify margins", [](TDlgPref& d) { d.cboModifyMargins->setCurrentIndex(0); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Fresh preferences and a fresh dialog in each round keep a change from an earlier case out of
    // the flag of this one.
    TPref pref;
    bool music = false;
    RunOptions(
        pref,
        [&c](TDlgPref& d) {
          c.change(d);
          d.OKBtn->click();
        },
        &music);
    EXPECT_EQ(music, c.music);
  }
}

TEST(OptionsDialog, FileOptionsRewritesThePreferencesBesideTheProgram) {
  RecordingSink sink;
  BoxRecorder boxes;
  const std::string folder = FreshFolder("brumaphon_options");
  // The test works on a copy of the program's own preferences file, since OK overwrites the file
  // in the folder given to the form.
  std::filesystem::copy_file(ProgramBinFolder() + preferencesFileName, folder + preferencesFileName);
  const std::string original = ReadFile(folder + preferencesFileName);
  TMainForm form(nullptr, folder);
  QAction* options = form.ActionSet->Action(act_actPref);
  EXPECT_EQ(options->text(), "Options...");
  EXPECT_EQ(options->shortcut(), QKeySequence("Alt+P"));
  EXPECT_TRUE(form.ActionSet->Actions().Menu(menuFile)->actions().contains(options));
  bool onProject = false;
  TModalDialogHook previous = SetModalDialogHook([&onProject](QDialog* shown) {
    auto* d = static_cast<TDlgPref*>(shown);
    onProject = d->PageControl->currentWidget() == d->tabProject;
    // Unchanged first: the file is written again as the 31 lines it was.
    d->OKBtn->click();
  });
  // The form has been built on this folder by now, so the file can go. Without removing it, the
  // comparison below would also pass if OK wrote nothing and left the old file lying there.
  std::filesystem::remove(folder + preferencesFileName);
  options->trigger();
  EXPECT_TRUE(onProject);
  EXPECT_EQ(ReadFile(folder + preferencesFileName), original);
  // The hook returned here is dropped on purpose: previous already holds the one from before the
  // test, and that is the one to put back at the end.
  SetModalDialogHook([](QDialog* shown) {
    auto* d = static_cast<TDlgPref*>(shown);
    d->chkAutoSaveProjectwhenRunFactories->setChecked(false);
    d->OKBtn->click();
  });
  options->trigger();
  const std::string changed = ReadFile(folder + preferencesFileName);
  // A setting that is off is written by leaving its element out. With its one setting gone, the
  // project section shrinks to an empty element.
  EXPECT_EQ(changed.find("AutoSaveProjectWhenRunFactories"), std::string::npos);
  EXPECT_NE(changed.find("<Project />"), std::string::npos);
  // Cancel writes nothing.
  SetModalDialogHook([](QDialog* shown) {
    static_cast<TDlgPref*>(shown)->chkShowFactoryHints->setChecked(false);
    static_cast<TDlgPref*>(shown)->CancelBtn->click();
  });
  options->trigger();
  EXPECT_EQ(ReadFile(folder + preferencesFileName), changed);
  SetModalDialogHook(previous);
  EXPECT_TRUE(sink.messages().empty());
  EXPECT_TRUE(boxes.boxes.empty());
  std::filesystem::remove_all(folder);
}

TEST(OptionsDialog, AFailedSaveAfterOKShowsBothBoxesInOrder) {
  RecordingSink sink;
  TPref pref;
  // A folder that does not exist: the file cannot be written, also as root.
  pref.fileName = FreshFolder("brumaphon_options_fail") + "no/such/folder/" + preferencesFileName;
  TPrefDialogHost host(nullptr, [] {});
  // Edit() takes no arguments, so the host is handed over beforehand. It is a local object, which
  // is why the previous host must be set again before the test ends.
  TPrefEditHost* previousHost = SetPrefEditHost(&host);
  TModalDialogHook previous = SetModalDialogHook([](QDialog* shown) {
    auto* d = static_cast<TDlgPref*>(shown);
    d->chkMusShowPos->setChecked(true);
    d->OKBtn->click();
  });
  pref.Edit();
  SetModalDialogHook(previous);
  SetPrefEditHost(previousHost);
  const auto boxes = sink.messages();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].caption, "FileError");
  // rfind with position 0 matches at the start of the text or not at all, so this checks the
  // prefix and leaves the rest of the message open.
  EXPECT_EQ(boxes[0].text.rfind("Cannot save Preferences: ", 0), 0u);
  EXPECT_EQ(boxes[1].caption, "File Not Saved");
  EXPECT_EQ(boxes[1].text, boxes[0].text);
  // The failed save does not roll the setting back: the new value stays in memory although no file
  // holds it.
  EXPECT_EQ(pref.prefMusic->ShowProgressByPosition, 1);
}
