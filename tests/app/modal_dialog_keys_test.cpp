// Keys in a modal dialog, where none of the main window's shortcuts reach:
// in the real "Save Music" dialog Alt with Shift and a letter (the main
// window's Project Save) types nothing into the file name, nor does any
// other Alt letter the dialog does not hold.
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <filesystem>

#include "tests/app/wave_documents_fixture.h"

namespace {

class ModalDialogKeys : public WaveDocumentsTest {};

}  // namespace

TEST_F(ModalDialogKeys, AltWithALetterTypesNothingInTheSaveMusicDialog) {
  form.FileNewMuzExecute();
  Spin(20);
  const TFileDialogHook hook = SetFileDialogHook(nullptr);
  const std::string file = folder + "typed.bqm";
  QString title;
  QString afterAltShiftS;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr || !title.isEmpty()) return;
    title = dialog->windowTitle();
    auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
    if (name == nullptr) {
      dialog->reject();
      return;
    }
    name->setFocus();
    name->setText(QString::fromStdString(file));
    // Typed as the window system gives keys to the dialog.
    QWindow* window = dialog->windowHandle();
    QTest::keyClick(window, Qt::Key_S, Qt::AltModifier | Qt::ShiftModifier);
    QTest::keyClick(window, Qt::Key_Q, Qt::AltModifier);
    afterAltShiftS = name->text();
    // The dialog goes on with what the name holds.
    QTest::keyClick(window, Qt::Key_Return);
  });
  poll.start(10);
  Trigger(act_FileSaveAs);
  poll.stop();
  SetFileDialogHook(hook);
  Spin(10);
  EXPECT_EQ(title, "Save Music");
  EXPECT_EQ(afterAltShiftS.toStdString(), file);
  EXPECT_TRUE(std::filesystem::exists(file));
}
