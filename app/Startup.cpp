#include "app/Startup.h"

#include <QApplication>
#include <QTimer>
#include <cstdlib>
#include <exception>

#include "app/About.h"
#include "app/Main.h"
#include "foundation/ui/OKBottomDlg.h"
#include "foundation/ui/OKRightDlg.h"
#include "platform/help.h"
#include "platform/messagebox.h"

void CreateProgramForms(const std::vector<std::string>& arguments) {
  MainForm = new TMainForm();
  MainForm->CommandLineArguments = arguments;
  // The dialog forms that exist so far, in the program's order.
  AboutBox = new TAboutBox(MainForm, MainForm->ProgramIcon());
  OKBottomDlg = new TOKBottomDlg(MainForm);
  OKRightDlg = new TOKRightDlg(MainForm);
  OKHelpBottomDlg = new TOKHelpBottomDlg(MainForm);
  OKHelpRightDlg = new TOKHelpRightDlg(MainForm);
}

void DestroyProgramForms() {
  delete OKHelpRightDlg;
  OKHelpRightDlg = nullptr;
  delete OKHelpBottomDlg;
  OKHelpBottomDlg = nullptr;
  delete OKRightDlg;
  OKRightDlg = nullptr;
  delete OKBottomDlg;
  OKBottomDlg = nullptr;
  delete AboutBox;
  AboutBox = nullptr;
  delete MainForm;
  MainForm = nullptr;
}

int RunProgram(int argc, char** argv) {
  QApplication app(argc, argv);
  InstallQtMessageSink();
  // The title names the program (not appended to window captions).
  QApplication::setApplicationName(applicationTitle);
  SetHelpFile(applicationHelpFile);
  std::vector<std::string> arguments;
  for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i]);
  try {
    CreateProgramForms(arguments);
    MainForm->show();
    // For the start-up smoke test: close the main window once the loop runs.
    if (const char* ms = std::getenv("BRUMAPHON_CLOSE_AFTER_MS")) {
      QTimer::singleShot(std::atoi(ms), MainForm, [] {
        MainForm->close();
        QCoreApplication::quit();  // also ends a box that is still open
      });
    }
    app.exec();
  } catch (const std::exception& e) {
    ShowMessageBox(e.what(), applicationTitle, TMessageIcon::error);
  }
  DestroyProgramForms();
  return 0;
}
