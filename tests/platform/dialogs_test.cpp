// Question boxes, file dialogs, the colour box and the modal-dialog hook,
// each through its hook and through the real Qt window it stands for.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <filesystem>
#include <fstream>

#include "platform/colorbox.h"
#include "platform/filedialogs.h"
#include "platform/filenames.h"
#include "platform/mainthread.h"
#include "platform/messagebox.h"
#include "platform/modaldialog.h"
#include "platform/questionbox.h"

namespace {
// Once a modal window of type W is up, act on it (checked every 10 ms for 3 s).
template <class W>
void WhenShown(std::function<void(W*)> act) {
  // Call this before the code that opens the window: that call blocks in its own event loop, and
  // the timer fires inside it. A modal window of another type counts as a miss, and the timer goes
  // on looking.
  auto* timer = new QTimer(qApp);
  // The counter lives on the heap because this function returns before the first tick. The lambda
  // holds the pointer, and whichever branch ends the search deletes it once.
  auto* tries = new int(0);
  QObject::connect(timer, &QTimer::timeout, [timer, tries, act] {
    if (auto* window = qobject_cast<W*>(QApplication::activeModalWidget())) {
      // The timer is stopped before act runs, so an act that spins an event loop cannot be called
      // a second time. It is deleted later, since this code runs inside the timer's own signal.
      timer->stop();
      timer->deleteLater();
      delete tries;
      act(window);
    } else if (++*tries > 300) {
      // The 301st miss gives up, after about 3 s, and act is then not called at all.
      timer->stop();
      timer->deleteLater();
      delete tries;
    }
  });
  timer->start(10);
}
}  // namespace

TEST(QuestionBoxes, TheButtonPressedComesBackAsTheAnswer) {
  struct Case {
    TQuestionButtons buttons;
    QMessageBox::StandardButton press;
    TQuestionAnswer expected;
  };
  const Case cases[] = {
      {TQuestionButtons::okCancel, QMessageBox::Ok, TQuestionAnswer::ok},
      {TQuestionButtons::okCancel, QMessageBox::Cancel, TQuestionAnswer::cancel},
      {TQuestionButtons::yesNoCancel, QMessageBox::Yes, TQuestionAnswer::yes},
      {TQuestionButtons::yesNoCancel, QMessageBox::No, TQuestionAnswer::no},
      {TQuestionButtons::yesNoCancel, QMessageBox::Cancel, TQuestionAnswer::cancel},
  };
  for (const Case& c : cases) {
    std::string caption, text;
    // The strings are captured by reference, which holds because AskQuestion returns only after
    // the box has been answered, while both are still in scope.
    WhenShown<QMessageBox>([&, press = c.press](QMessageBox* box) {
      caption = box->windowTitle().toStdString();
      text = box->text().toStdString();
      box->button(press)->click();
    });
    EXPECT_EQ(AskQuestion("Convert?", "Convert Envelope.", c.buttons), c.expected);
    EXPECT_EQ(caption, "Convert Envelope.");
    EXPECT_EQ(text, "Convert?");
  }
  // Escape is Cancel.
  WhenShown<QMessageBox>([](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Escape); });
  EXPECT_EQ(AskYesNoCancel("Convert?", "Convert Envelope."), TQuestionAnswer::cancel);
}

TEST(QuestionBoxes, TheHookAnswersOnTheMainThreadAlsoForAWorker) {
  bool onMainThread = false;
  std::string seen;
  // Setting a hook hands back the one before it, which is put back at the end so that later tests
  // do not meet this one.
  TQuestionAnswerHook previous =
      SetQuestionAnswerHook([&](const std::string& text, const std::string& caption, TQuestionButtons buttons) {
        onMainThread = IsMainThread();
        seen = caption + ": " + text;
        // The answer depends on the button set, so the worker's "no" and the later OK also show
        // that each question passed on its own buttons.
        return buttons == TQuestionButtons::okCancel ? TQuestionAnswer::ok : TQuestionAnswer::no;
      });
  // Read after the worker's end, which Qt tells where a thread checker cannot see it.
  std::atomic<TQuestionAnswer> answer{TQuestionAnswer::cancel};
  QThread* worker = QThread::create([&] { answer = AskYesNoCancel("Go on?", "Question"); });
  // The question from the worker is answered on the main thread, so that thread must go on
  // processing events until the worker ends. A plain wait() here would leave both waiting for each
  // other.
  worker->start();
  while (!worker->isFinished()) QApplication::processEvents(QEventLoop::AllEvents, 10);
  // Destroying a QThread that still runs is fatal, so its end is waited for before the delete. The
  // object from QThread::create belongs to the caller.
  worker->wait();
  delete worker;
  EXPECT_EQ(answer.load(), TQuestionAnswer::no);
  EXPECT_TRUE(onMainThread);
  EXPECT_EQ(seen, "Question: Go on?");
  EXPECT_TRUE(AskOKCancel("Apply?", "Apply"));
  SetQuestionAnswerHook(previous);
}

TEST(FileDialogs, FiltersBecomeQtNameFilters) {
  // The part after the bar supplies the patterns, and a pattern already in the label is replaced,
  // not doubled. "*.*" becomes "*", since in Qt's matching it would demand a dot in the name.
  EXPECT_EQ(QtNameFilters("Color Palette 1D (*.cp1)|*.cp1|XML Files (*.xml)|*.xml|All files (*.*)|*.*"),
            QStringList({"Color Palette 1D (*.cp1)", "XML Files (*.xml)", "All files (*)"}));
  // A label without brackets gets them, and the semicolons between patterns become spaces.
  EXPECT_EQ(QtNameFilters("Waves|*.wav;*.WAV"), QStringList({"Waves (*.wav *.WAV)"}));
  EXPECT_TRUE(QtNameFilters("").isEmpty());
}

TEST(FileDialogs, TheHookStandsInForTheDialog) {
  TFileDialogKind seenKind = TFileDialogKind::open;
  TFileDialogSpec seenSpec;
  TFileDialogHook previous =
      SetFileDialogHook([&](TFileDialogKind kind, const TFileDialogSpec& spec, std::vector<std::string>& files) {
        seenKind = kind;
        seenSpec = spec;
        if (spec.Title == "refuse") return false;
        // Two names are returned although a save dialog wants one: RunSaveDialog takes the first.
        files = {"/tmp/a.cp1", "/tmp/b.cp1"};
        return true;
      });
  TFileDialogSpec spec;
  spec.Title = "Save Color Palette 1D";
  spec.DefaultExt = "cp1";
  std::string file;
  EXPECT_TRUE(RunSaveDialog(spec, file));
  EXPECT_EQ(file, "/tmp/a.cp1");
  EXPECT_EQ(seenKind, TFileDialogKind::save);
  EXPECT_EQ(seenSpec.DefaultExt, "cp1");
  std::vector<std::string> files;
  // The title is what makes the hook refuse; the dialog then reports false and the list stays
  // empty.
  spec.Title = "refuse";
  EXPECT_FALSE(RunOpenDialog(spec, files));
  EXPECT_EQ(seenKind, TFileDialogKind::open);
  EXPECT_TRUE(files.empty());
  SetFileDialogHook(previous);
}

TEST(FileDialogs, TheRealDialogGivesTheNameAsTheSystemsBytesWithTheDefaultExtension) {
  // The process number in the folder name keeps test runs at the same time out of each other's
  // files.
  const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                       ("brumaphon_dialogs_" + std::to_string(QCoreApplication::applicationPid()));
  std::filesystem::create_directories(folder);
  const std::string folderBytes = folder.string();
  TFileDialogSpec spec;
  spec.Title = "Save Color Palette 1D";
  spec.Filter = "Color Palette 1D (*.cp1)|*.cp1|All files (*.*)|*.*";
  spec.DefaultExt = "cp1";
  spec.InitialDir = folderBytes;
  std::string title;
  WhenShown<QFileDialog>([&](QFileDialog* dialog) {
    title = dialog->windowTitle().toStdString();
    // The name typed without an extension.
    dialog->selectFile(FileNameToQt(folderBytes + "/jos\xC3\xA9"));
    // QFileDialog makes accept() protected while QDialog has it public. The call is virtual, so
    // the file dialog's own accept still runs.
    static_cast<QDialog*>(dialog)->accept();
  });
  std::string file;
  ASSERT_TRUE(RunSaveDialog(spec, file));
  EXPECT_EQ(title, "Save Color Palette 1D");
  // The default extension is added because the chosen name had none: "josé" comes back as
  // "josé.cp1".
  EXPECT_EQ(file, folderBytes + "/jos\xC3\xA9.cp1");
  std::filesystem::remove_all(folder);
}

TEST(ModalDialogs, TheHookRunsInsideTheModalLoopAndADialogLeftOpenCloses) {
  int shown = 0;
  TModalDialogHook previous = SetModalDialogHook([&](QDialog* dialog) {
    ++shown;
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(QApplication::activeModalWidget(), dialog);
    // Only the dialog named "accept" is closed by the hook. The other is still open when the hook
    // returns, and ShowModalDialog must then close it as rejected instead of waiting for a user.
    if (dialog->objectName() == "accept") dialog->accept();
  });
  QDialog accepting;
  accepting.setObjectName("accept");
  EXPECT_EQ(ShowModalDialog(&accepting), QDialog::Accepted);
  QDialog leftOpen;
  EXPECT_EQ(ShowModalDialog(&leftOpen), QDialog::Rejected);
  EXPECT_FALSE(leftOpen.isVisible());
  EXPECT_EQ(shown, 2);
  SetModalDialogHook(previous);
}

TEST(ColorBox, NamedColoursSelectTheirEntryOthersTheCustomOne) {
  TColorBox box;
  // Entry 0 is the custom one, and the 20 named colours follow at 1 to 20.
  EXPECT_EQ(box.count(), 21);
  EXPECT_EQ(box.itemText(0), "Custom...");
  EXPECT_EQ(box.itemText(1), "Black");
  EXPECT_EQ(box.itemText(20), "Medium Gray");
  int changes = 0;
  box.OnChange = [&changes] { ++changes; };
  box.SetSelected(RGBColor(255, 0, 0));
  EXPECT_EQ(box.currentText(), "Red");
  EXPECT_EQ(box.Selected(), 0x0000FFu);  // 0x00BBGGRR
  box.SetSelected(RGBColor(166, 202, 240));
  EXPECT_EQ(box.currentText(), "Sky Blue");
  // No named entry has this value, so the box falls back to the custom entry and keeps the exact
  // colour there.
  box.SetSelected(0x123456);
  EXPECT_EQ(box.currentIndex(), TColorBox::customIndex);
  EXPECT_EQ(box.Selected(), 0x123456u);
  EXPECT_EQ(changes, 0);  // shown by the program, not chosen by the user
}

TEST(ColorBox, ChoosingCustomAsksTheColourDialogAndCancelKeepsTheColour) {
  TColorBox box;
  box.SetSelected(RGBColor(0, 128, 0));
  int changes = 0;
  box.OnChange = [&changes] { ++changes; };
  TColor offered = 0;
  bool accept = true;
  TColorDialogHook previous = SetColorDialogHook([&](TColor& colour) {
    offered = colour;
    // The colour is written even when the hook refuses, so the box has to go by the returned bool
    // and not by whether the value changed.
    colour = 0x00ABCDEF;
    return accept;
  });
  box.setCurrentIndex(TColorBox::customIndex);
  // Qt emits activated only for a choice by the user, not for setCurrentIndex, so the test emits
  // it by hand after moving the index.
  emit box.activated(TColorBox::customIndex);
  EXPECT_EQ(box.Selected(), 0x00ABCDEFu);
  EXPECT_EQ(changes, 1);
  accept = false;
  box.setCurrentIndex(3);  // "Green"
  emit box.activated(3);
  // A named colour chosen by the user counts as a change as well, the second after the custom one.
  EXPECT_EQ(changes, 2);
  box.setCurrentIndex(TColorBox::customIndex);
  emit box.activated(TColorBox::customIndex);
  // Green was selected just before, yet the dialog is offered the custom colour accepted earlier:
  // the box remembers it apart from the selection.
  EXPECT_EQ(offered, 0x00ABCDEFu);  // the dialog starts at the custom colour
  // After the cancel the box goes back from the custom entry to the one chosen before, and
  // OnChange is not called, so the count stays at 2.
  EXPECT_EQ(box.currentText(), "Green");
  EXPECT_EQ(changes, 2);
  SetColorDialogHook(previous);
}

// A file name is the system's bytes: a box that names "café ñ.wav" shows it as
// such, in its caption and its text; a document text in ISO-8859-1 ("Müsic")
// still shows as that.
TEST(ShownNames, BoxesShowNamesAsTheSystemsBytesAndDocumentTextsAsLatin1) {
  const std::string name = FileNameFromQt(QString::fromUtf8("/tmp/café ñ.wav"));
  // In Latin-1 the "ü" is the single byte 0xFC, which cannot occur in valid UTF-8; that is what
  // lets such a text be told from a UTF-8 file name.
  const std::string latin1 = QString::fromUtf8("Müsic").toLatin1().toStdString();
  std::string caption, text;
  WhenShown<QMessageBox>([&](QMessageBox* box) {
    caption = box->windowTitle().toStdString();
    text = box->text().toStdString();
    box->button(QMessageBox::No)->click();
  });
  // The name stands in both the text and the caption, so both ways into the box are checked.
  EXPECT_EQ(AskYesNoCancel("Save changes to " + name + "?", "Save " + name), TQuestionAnswer::no);
  EXPECT_EQ(text, "Save changes to /tmp/café ñ.wav?");
  EXPECT_EQ(caption, "Save /tmp/café ñ.wav");

  WhenShown<QMessageBox>([&](QMessageBox* box) {
    caption = box->windowTitle().toStdString();
    text = box->text().toStdString();
    box->button(QMessageBox::Ok)->click();
  });
  // Both encodings meet in one string here, so converting it as a whole either way would garble
  // one of the two parts.
  ShowMessageBox("Cannot read file \"" + name + "\": In " + latin1 + ".", "File Error", TMessageIcon::error);
  EXPECT_EQ(caption, "File Error");
  // A text with both: each part as what it is.
  EXPECT_EQ(text, "Cannot read file \"/tmp/café ñ.wav\": In Müsic.");
  WhenShown<QMessageBox>([&](QMessageBox* box) {
    text = box->text().toStdString();
    box->button(QMessageBox::Ok)->click();
  });
  // The same message with the name alone, so that the file name is also checked without any
  // Latin-1 bytes beside it.
  ShowMessageBox("Cannot read file \"" + name + "\".", "File Error", TMessageIcon::error);
  EXPECT_EQ(text, "Cannot read file \"/tmp/café ñ.wav\".");
  WhenShown<QMessageBox>([&](QMessageBox* box) {
    text = box->text().toStdString();
    box->button(QMessageBox::Ok)->click();
  });
  // The opposite case: only Latin-1 bytes and no file name, as when a message quotes text from a
  // document.
  ShowMessageBox("The music " + latin1 + " has no staff.", "Error", TMessageIcon::error);
  EXPECT_EQ(text, "The music Müsic has no staff.");
}
