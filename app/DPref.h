// The "Options" dialog: the user's preferences on three pages (GUI, Music,
// Project). It works directly on the parts of a TPref: OK writes the
// controls into them, Cancel leaves them untouched. TPref::Edit shows a new
// one for each use through TPrefDialogHost.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <functional>

#include "document/Pref.h"
#include "widgets/OKBottomDlg.h"

class TDlgPref : public TOKHelpBottomDlg {
 public:
  TDlgPref(QWidget* owner, TPref* pref);

  QTabWidget* PageControl;
  QWidget* tabGUI;
  QWidget* tabMusic;
  QWidget* tabProject;
  QCheckBox* chkShowDlgEditNameStartup;
  QCheckBox* chkShowFactoryHints;
  QComboBox* cboDrawAccidentals;
  QCheckBox* chkEnableMusHotspotMouseMove;
  QComboBox* cboPlayNoteKind;
  QComboBox* cboGenerateMargins;
  QComboBox* cboModifyMargins;
  QGroupBox* grpMusProgress;
  QCheckBox* chkMusShowPos;
  QCheckBox* chkMusShowCount;
  QGroupBox* rgrMusProgressBars;
  QRadioButton* optProgressBlocks;
  QRadioButton* optProgressSmooth;
  QLineEdit* editMusUpdatesCountNotes;
  QCheckBox* chkAutoSaveProjectwhenRunFactories;

  // Set by a change of one of the five music controls that affect drawing
  // and playing; read after OK.
  bool musicChanged = false;

  void EvOnShow();
  void OKBtnClick();
  void cboDrawAccidentalsChange() { MusicChange(); }
  void chkEnableMusHotspotMouseMoveClick() { MusicChange(); }
  void cboPlayNoteKindChange() { MusicChange(); }
  void cboGenerateMarginsChange() { MusicChange(); }
  void cboModifyMarginsChange() { MusicChange(); }

 protected:
  void FormShow() override { EvOnShow(); }

 private:
  void CreateGUIPage();
  void CreateMusicPage();
  void CreateProjectPage();
  void MusicChange();

  TPref* pref;
  TPrefGUI* prefGUI;
  TPrefMusic* prefMusic;
  TPrefProject* prefProject;
  // Raised while EvOnShow fills the controls.
  int updating = 0;
};

// The dialog made at start-up (never shown; each use makes its own).
extern TDlgPref* DlgPref;

// The frame's side of TPref::Edit: a new Options dialog owned by the main
// window for each use, and the repaint of the music windows.
class TPrefDialogHost : public TPrefEditHost {
 public:
  TPrefDialogHost(QWidget* owner, std::function<void()> repaintMusicWindows);
  bool ShowOptionsDialog(TPref& pref, bool& musicChanged) override;
  void RepaintMusicWindows() override;

 private:
  QWidget* owner;
  std::function<void()> repaint;
};
