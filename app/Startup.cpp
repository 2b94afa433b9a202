#include "app/Startup.h"

#include <QApplication>
#include <QEvent>
#include <QMessageBox>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>

#include "app/About.h"
#include "app/DPref.h"
#include "app/Main.h"
#include "app/MainFactories.h"
#include "factory/ui/DResetDie.h"
#include "platform/help.h"
#include "platform/messagebox.h"
#include "platform/modalfront.h"
#include "platform/modalontop.h"
#include "platform/onscreen.h"
#include "wave/ui/DEnvelopeProps.h"
#include "wave/ui/DWaveFileProp.h"
#include "widgets/OKBottomDlg.h"
#include "widgets/OKRightDlg.h"

void CreateProgramForms(const std::vector<std::string>& arguments) {
  MainForm = new TMainForm();
  MainForm->CommandLineArguments = arguments;
  // The dialog forms that exist so far, in the program's order.
  AboutBox = new TAboutBox(MainForm, MainForm->ProgramIcon());
  DlgWaveFileProp = new TDlgWaveFileProp(MainForm, TWaveFileProps(2, 44100, 2));
  DlgResetDie = new TDlgResetDie(MainForm, TResetDieProps());
  DlgPref = new TDlgPref(MainForm, MainForm->GetPref());
  OKBottomDlg = new TOKBottomDlg(MainForm);
  OKRightDlg = new TOKRightDlg(MainForm);
  OKHelpBottomDlg = new TOKHelpBottomDlg(MainForm);
  OKHelpRightDlg = new TOKHelpRightDlg(MainForm);
  DlgEnvelopeProps = new TDlgEnvelopeProps(MainForm, nullptr, nullptr);
}

void DestroyProgramForms() {
  delete DlgEnvelopeProps;
  DlgEnvelopeProps = nullptr;
  delete OKHelpRightDlg;
  OKHelpRightDlg = nullptr;
  delete OKHelpBottomDlg;
  OKHelpBottomDlg = nullptr;
  delete OKRightDlg;
  OKRightDlg = nullptr;
  delete OKBottomDlg;
  OKBottomDlg = nullptr;
  delete DlgPref;
  DlgPref = nullptr;
  delete DlgResetDie;
  DlgResetDie = nullptr;
  delete DlgWaveFileProp;
  DlgWaveFileProp = nullptr;
  delete AboutBox;
  AboutBox = nullptr;
  delete MainForm;
  MainForm = nullptr;
}

namespace {
// For the start-up smoke test (BRUMAPHON_CLOSE_AFTER_MS): every box that shows
// is written to the error output, and the program closes itself after the
// delay or soon after the first box, so a box at start-up fails the test fast.
// It closes as a user's close does: a close that waits (for a project being
// opened, which closes the program itself once it has ended) is let wait,
// the boxes in the way, also those the close itself shows, answered as their
// Escape answers them, and the main window asked again, until it is closed (a
// few hundred times at most). A close that its own boxes' answers refused is
// refused again by the same answers: after a few, the program ends all the same.
class TSmokeTestCloser : public QObject {
 public:
  TSmokeTestCloser(int delayMs, bool& closing) : closing(closing) {
    again.setSingleShot(true);
    connect(&again, &QTimer::timeout, this, [this] { Close(); });
    again.start(delayMs);
    qApp->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show) {
      if (auto* box = qobject_cast<QMessageBox*>(watched)) {
        // In the terminal's own characters, as the file names in it are.
        std::fprintf(stderr, "box: %s: %s\n", box->windowTitle().toLocal8Bit().constData(),
                     box->text().toLocal8Bit().constData());
        // Also while the close is asked: the box runs inside it.
        again.start(50);
      }
    }
    return false;
  }

 private:
  void Close() {
    if (closing) return;
    if (asked) {
      AnswerBoxOfTheClose();
      return;
    }
    if (MainForm != nullptr && MainForm->isVisible()) {
      asked = true;
      boxesOfTheClose = 0;
      MainForm->close();
      asked = false;
      if (MainForm->isVisible() && boxesOfTheClose > 0) ++refusals;
      if (MainForm->isVisible() && ++waits < maxWaits && refusals < maxRefusals) {
        if (QWidget* box = QApplication::activeModalWidget()) box->close();
        again.start(50);
        return;
      }
    }
    Finish();
  }
  // Inside the close: its box is answered, and looked at again (a box without
  // an Escape answer stays).
  void AnswerBoxOfTheClose() {
    QWidget* box = QApplication::activeModalWidget();
    if (box == nullptr) return;
    if (++waits >= maxWaits) return Finish();
    ++boxesOfTheClose;
    box->close();
    again.start(50);
  }
  void Finish() {
    closing = true;
    // Ends every running loop, also a box's (at start-up, before the main loop).
    QCoreApplication::exit(0);
  }
  static constexpr int maxWaits = 400;
  static constexpr int maxRefusals = 3;
  bool& closing;
  QTimer again;        // the next look at the close
  bool asked = false;  // the main window is being asked to close
  int waits = 0;
  int boxesOfTheClose = 0;  // answered while the close was asked
  int refusals = 0;         // closes that their own boxes' answers refused
};
}  // namespace

int RunProgram(int argc, char** argv) {
  QApplication app(argc, argv);
  InstallQtMessageSink();
  KeepModalWindowsAboveToolWindows(&app);
  GiveFrontBackAfterModalWindows(&app);
  KeepShownWindowsOnScreen(&app);
  // The title names the program (not appended to window captions).
  QApplication::setApplicationName(applicationTitle);
  SetHelpFile(applicationHelpFile);
  // The arguments are file names: the bytes the system gives.
  std::vector<std::string> arguments;
  for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i]);
  bool closing = false;
  std::unique_ptr<TSmokeTestCloser> closer;
  if (const char* ms = std::getenv("BRUMAPHON_CLOSE_AFTER_MS"))
    closer = std::make_unique<TSmokeTestCloser>(std::atoi(ms), closing);
  try {
    CreateProgramForms(arguments);
    InstallFactoryCreator(*MainForm);
    InstallRuntimeValuesAsker(*MainForm);
    MainForm->show();
    // A close during the start-up has ended the loop before it ran.
    if (!closing) app.exec();
  } catch (const std::exception& e) {
    ShowMessageBox(e.what(), applicationTitle, TMessageIcon::error);
  }
  closer.reset();
  DestroyProgramForms();
  return 0;
}
