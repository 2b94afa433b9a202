// The parameter dialogs of the wave commands run offscreen through the modal
// dialog hook: a main window of their own lists the open waves for the wave
// combos, the "Input Error" boxes reach the recording sink, help boxes are
// recorded, and a grab of a dialog goes to the screenshots folder.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <functional>

#include "platform/help.h"
#include "platform/messagebox.h"
#include "platform/modaldialog.h"
#include "tests/support/screenshots.h"
#include "tests/wave/wave_fixture.h"
#include "wave/ui/UnitWaveCombo.h"
#include "wave/ui/WaveViewMainWindow.h"

class PropsDialogTest : public WaveDocTest {
 protected:
  // Lists the waves given to it whatever the filter, and remembers the filters asked.
  struct Lister : TWaveViewMainWindow {
    std::vector<std::pair<std::string, TUnitWave*>> waves;
    std::vector<int> filters;
    void WaveViewZoomChanged(TWaveViewWindow*, int) override {}
    QLabel* GetStatusPanel(int) override { return nullptr; }
    void RefreshWaveWindowsReferencing(TWaveViewWindow*) override {}
    void RepaintReferencingViews(TQtViewWaveGroup*, const TVolumeColumns&) override {}
    TUnitWave* FindWaveDocument(const std::string&) override { return nullptr; }
    int FillWaveList(QComboBox* combo, int filter) override {
      filters.push_back(filter);
      for (auto& [name, document] : waves) AddDocumentComboItem(combo, name, document);
      return static_cast<int>(waves.size());
    }
  };

  PropsDialogTest() {
    previousMain = SetWaveViewMainWindow(&lister);
    previousBoxes = SetMessageBoxHook(
        [this](const std::string& text, const std::string&, TMessageIcon) { helpBoxes.push_back(text); });
  }
  ~PropsDialogTest() override {
    SetWaveViewMainWindow(previousMain);
    SetMessageBoxHook(previousBoxes);
  }

  Lister lister;

 public:
  // Shows the dialog modally; act runs inside the modal loop. The dialog's result.
  template <class Dialog>
  int Run(Dialog& dialog, const std::function<void(Dialog&)>& act) {
    TModalDialogHook previous = SetModalDialogHook([&](QDialog*) { act(dialog); });
    const int result = ShowModalDialog(&dialog);
    SetModalDialogHook(previous);
    return result;
  }

 protected:
  // Types the text over the edit as a user would (its change handler runs).
  static void Type(QLineEdit* edit, const std::string& text) {
    edit->selectAll();
    QTest::keyClicks(edit, QString::fromLatin1(text.c_str()));
  }
  static std::string Text(const QLineEdit* edit) { return edit->text().toStdString(); }
  std::vector<std::string> Messages() const { return Texts(sink.messages()); }

  TWaveViewMainWindow* previousMain = nullptr;
  TMessageBoxHook previousBoxes;
  std::vector<std::string> helpBoxes;
};
