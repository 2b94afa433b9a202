// The main window: title, start-up messages, command line, hourglass, key hook.
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <QWindow>
#include <filesystem>

#include <gtest/gtest.h>

#include "app/Child.h"
#include "app/Main.h"
#include "app/MainActionSet.h"
#include "document/Pref.h"
#include "factory/runtime/sntRuntimeEngine.h"
#include "jobs/RuntimeState.h"
#include "project/ProjectManager.h"
#include "sound/Memory.h"
#include "sound/SoundContainer.h"
#include "sound/wave.h"
#include "platform/screencursor.h"
#include "tests/app/appsupport.h"
#include "tests/support/shown.h"
#include "widgets/TextWindow.h"

namespace {
// Builds the main window on a given program folder and checks it from outside: its title, the
// global services, the message boxes it raises, the screen cursor and which window gets the keys.
// A BoxRecorder made before the window collects its boxes, so the start-up ones are caught too.
// Showing the window queues the opening of the first command-line argument, and a following Spin
// lets that work run, so the arguments must be set between construction and show. The small MDI
// child here stands in for a document window in the keyboard and screenshot tests.
class TextChild : public TMDIChildBrumaphon {
 public:
  TextChild() { edit = new QLineEdit(this); }
  void SetCursor(int cursor) override { lastCursor = cursor; }
  QLineEdit* edit;
  int lastCursor = -100;
};
}  // namespace

TEST(MainForm, OpensWithItsTitleAndNoBoxWhenThePreferencesAreThere) {
  BoxRecorder recorder;
  TMainForm form(nullptr, ProgramBinFolder());
  EXPECT_EQ(form.windowTitle(), "Brumaphon 10.0");
  EXPECT_EQ(form.ActionSet->States().ActionSetKind, 6);
  EXPECT_EQ(form.SavedCursor(), 0);
  EXPECT_FALSE(form.IsTextEditing());
  ASSERT_NE(form.GetPref(), nullptr);
  EXPECT_EQ(form.GetPref()->fileName, ProgramBinFolder() + preferencesFileName);
  EXPECT_TRUE(recorder.boxes.empty());
  form.SetTitle("/p/song.bqp");
  EXPECT_EQ(form.windowTitle(), "Brumaphon 10.0 - /p/song.bqp");
  EXPECT_EQ(form.NextPassStamp(), 1);
  EXPECT_EQ(form.NextPassStamp(), 2);
}

TEST(MainForm, OwnsTheGlobalServicesForItsLifetime) {
  // The address is taken before the window exists, because the window puts its own engine behind
  // RuntimeEngine() and its destructor has to bring this one back.
  TRuntimeEngineBase* builtIn = &RuntimeEngine();
  {
    TMainForm form(nullptr, ProgramBinFolder());
    ASSERT_NE(WaveMemory, nullptr);
    EXPECT_EQ(WaveMemory->maxTotalSize, 1700000000);
    EXPECT_EQ(WaveMemory->maxBlockSize, 1500000000);
    EXPECT_EQ(WaveMemory->minBlockSize, 1000000);
    EXPECT_DOUBLE_EQ(WaveMemory->shrinkFactor, 0.95);
    EXPECT_NE(MainSoundContainer, nullptr);
    ASSERT_NE(sinus, nullptr);
    EXPECT_EQ(sinus->getValues(), 9000);
    EXPECT_EQ(RuntimeEngine().GetState(), engineIdle);
    EXPECT_NE(&RuntimeEngine(), builtIn);
    EXPECT_EQ(InWorkerFlag.load(), 0);
    EXPECT_NE(ProjectManager, nullptr);
    EXPECT_FALSE(ProjectManager->IsProjectOpen());
  }
  // The window died at the brace above. Its globals must be null by now, since a stale pointer
  // would pass a null test and then be used after its object is gone.
  EXPECT_EQ(sinus, nullptr);
  EXPECT_EQ(WaveMemory, nullptr);
  EXPECT_EQ(MainSoundContainer, nullptr);
  EXPECT_EQ(&RuntimeEngine(), builtIn);
  EXPECT_EQ(ProjectManager, nullptr);
}

TEST(MainForm, MissingPreferencesWarnAndGiveDefaultsThatAreNotSaved) {
  BoxRecorder recorder;
  const std::string folder = FreshFolder("brumaphon_no_prefs");
  {
    TMainForm form(nullptr, folder);
    ASSERT_EQ(recorder.boxes.size(), 1u);
    EXPECT_EQ(recorder.boxes[0].text, std::string(preferencesErrorPrefix) + "cannot open file.");
    EXPECT_EQ(recorder.boxes[0].caption, "File Not Found");
    EXPECT_EQ(recorder.boxes[0].icon, TMessageIcon::warning);
    EXPECT_EQ(form.GetPref()->fileName, "");
    // The DTD files were written before the preferences were read.
    for (const char* file : {"colorPalette1D10.dtd", "colorPalette1D20.dtd", "BqPref92.dtd", "BqPref100.dtd"}) {
      EXPECT_TRUE(std::filesystem::exists(folder + "DTD/" + file)) << file;
    }
  }
  // Checked after the window is destroyed, so that a save on the way out would show up here as
  // well.
  EXPECT_FALSE(std::filesystem::exists(folder + preferencesFileName));
  std::filesystem::remove_all(folder);
}

TEST(MainForm, CommandLineMessages) {
  struct Case {
    const char* argument;
    const char* text;
  };
  // The extension is what follows the last dot of the file name, in lower case: notes.wav.txt
  // gives txt and SONG.TXT gives txt too. The dot in the folder my.songs does not count, so readme
  // has none.
  const Case cases[] = {
      {"notes.wav.txt", "Invalid extension \"txt\" used."},
      {"/music/my.songs/readme", "Cannot read the file: \"/music/my.songs/readme\" File has no extension"},
      {"SONG.TXT", "Invalid extension \"txt\" used."},
  };
  for (const Case& c : cases) {
    BoxRecorder recorder;
    TMainForm form(nullptr, ProgramBinFolder());
    form.CommandLineArguments = {c.argument};
    form.show();
    EXPECT_TRUE(recorder.boxes.empty()) << "the file is opened once the window shows";
    Spin(20);
    ASSERT_EQ(recorder.boxes.size(), 1u) << c.argument;
    EXPECT_EQ(recorder.boxes[0].text, c.text);
    EXPECT_EQ(recorder.boxes[0].caption, "File Error");
    EXPECT_EQ(recorder.boxes[0].icon, TMessageIcon::information);
    form.hide();
    form.show();  // only the first show opens the file
    Spin(20);
    EXPECT_EQ(recorder.boxes.size(), 1u);
  }
}

// One recorder serves three windows in turn: the first adds no box, the second adds one and the
// third one more, which makes the two boxes checked at the end.
TEST(MainForm, TheFirstArgumentOpensByItsExtensionAndNoArgumentSaysNothing) {
  BoxRecorder recorder;
  {
    TMainForm form(nullptr, ProgramBinFolder());
    form.show();
    Spin(20);
  }
  EXPECT_TRUE(recorder.boxes.empty());
  {
    // Upper case opens as a wave file: here one that is not there.
    TMainForm form(nullptr, ProgramBinFolder());
    form.CommandLineArguments = {"SONG.WAV", "other.bqy"};
    form.show();
    Spin(20);
  }
  // A players file that is not there opens nothing and says why (through the program's sink).
  TMessageSink* previousSink = GetMessageSink();
  // The sink is global, so the one in place before is kept and put back at the end; otherwise
  // later tests would get their messages as boxes.
  InstallQtMessageSink();
  TMainForm form(nullptr, ProgramBinFolder());
  form.CommandLineArguments = {"other.bqy"};
  form.show();
  Spin(20);
  ASSERT_EQ(recorder.boxes.size(), 2u);
  EXPECT_EQ(recorder.boxes[0].caption, "File Error");
  EXPECT_EQ(recorder.boxes[0].text, "Cannot read the file: \"SONG.WAV\"Cannot open File.");
  EXPECT_EQ(recorder.boxes[1].caption, "File Error");
  // rfind with position 0 tests the start of the text, since the reason after the colon is not
  // fixed here.
  EXPECT_EQ(recorder.boxes[1].text.rfind("Cannot read file \"other.bqy\": ", 0), 0u) << recorder.boxes[1].text;
  EXPECT_EQ(form.ActionSet->Registry().ChildCount(), 0);
  SetMessageSink(previousSink);
}

TEST(MainForm, TheTenProgramCursorsAreLoadedUnderTheirNumbers) {
  TMainForm form(nullptr, ProgramBinFolder());
  for (int number = 1; number <= 10; ++number) {
    EXPECT_EQ(CursorOf(number).shape(), Qt::BitmapCursor) << number;
  }
  EXPECT_EQ(CursorOf(0).shape(), Qt::ArrowCursor);
  EXPECT_EQ(CursorOf(-11).shape(), Qt::WaitCursor);
}

// SetHourGlass keeps the current cursor in a single slot, with no stack behind it. The second call
// therefore overwrites the saved default with the hourglass: the first RestoreCursor brings back
// the hourglass and sets the slot to 0, and the second turns that 0 into crDefault.
TEST(MainForm, HourglassPairDoesNotNest) {
  TMainForm form(nullptr, ProgramBinFolder());
  form.SetHourGlass();
  EXPECT_EQ(GetScreenCursor(), crHourGlass);
  form.SetHourGlass();
  EXPECT_EQ(form.SavedCursor(), crHourGlass);
  form.RestoreCursor();
  EXPECT_EQ(GetScreenCursor(), crHourGlass);
  EXPECT_EQ(form.SavedCursor(), 0);
  form.RestoreCursor();
  EXPECT_EQ(GetScreenCursor(), crDefault);
  // Qt stacks override cursors, so a push without its pop would still be found here.
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// A tool window whose texts take the keys: while the user is in it, its text
// box takes the characters (the arrows, Home and End move its caret) and the
// main window's shortcuts rest; back in the main window they act.
TEST(MainForm, WhileATextIsEditedKeysGoToTheTextAndShortcutsRest) {
  TMainForm form(nullptr, ProgramBinFolder());
  auto* child = new TextChild;
  child->setFocusPolicy(Qt::StrongFocus);
  QMdiSubWindow* sub = form.MdiArea->addSubWindow(child);
  // A tool window with the main window as parent: Qt lets a parent's shortcuts fire while such a
  // tool window is active, so the text mark set next is what has to keep a plain P from reaching
  // Play.
  QWidget tool(&form, Qt::Tool);
  MarkTextWindow(&tool);
  auto* edit = new QLineEdit(&tool);
  auto* button = new QPushButton("Go", &tool);
  button->move(0, 40);
  // The counters show whether a key fired a shortcut: P for Play, Alt+R for Record. Both stay at 1
  // for as long as the tool window is active.
  int plays = 0, records = 0;
  QObject::connect(form.ActionSet->Action(act_FilePlay), &QAction::triggered, [&plays] { ++plays; });
  QObject::connect(form.ActionSet->Action(act_FileRecord), &QAction::triggered, [&records] { ++records; });
  form.show();
  sub->show();
  ASSERT_TRUE(Activate(&form));
  // The user clicks into the child (again, should a late word of the window
  // manager have taken the keys away).
  ASSERT_TRUE(SpinUntil([child] {
    if (!child->hasFocus()) child->setFocus();
    return child->hasFocus();
  }));
  Spin(10);
  ASSERT_TRUE(child->hasFocus());

  // In the main window the keys reach the shortcuts.
  QTest::keyClick(child, Qt::Key_P);
  QTest::keyClick(child, Qt::Key_R, Qt::AltModifier);
  EXPECT_EQ(plays, 1);
  EXPECT_EQ(records, 1);
  EXPECT_FALSE(form.IsTextEditing());

  tool.show();
  tool.activateWindow();
  // activateWindow only asks the window system, which may answer late; setActiveWindow makes Qt
  // take the window as active at once.
  QApplication::setActiveWindow(&tool);
  Spin(10);
  ASSERT_TRUE(form.IsTextEditing());
  EXPECT_TRUE(form.ActionSet->Action(act_MusicDelete)->shortcut().isEmpty());
  button->setFocus();
  Spin(10);
  QTest::keyClick(button, Qt::Key_P);  // also where no text box has the focus
  EXPECT_EQ(plays, 1);
  edit->setFocus();
  Spin(10);
  QTest::keyClicks(edit, "pq");
  QTest::keyClick(edit, Qt::Key_R, Qt::AltModifier);
  QTest::keyClicks(edit, "P");
  EXPECT_EQ(plays, 1);
  EXPECT_EQ(records, 1);
  EXPECT_EQ(edit->text(), "pqP");
  // The caret stands after pqP, at 3. Two steps left bring it to 1, so Backspace removes the p
  // before it; Home then puts the x in front.
  QTest::keyClick(edit, Qt::Key_Left);  // arrows still move the caret
  QTest::keyClick(edit, Qt::Key_Left);
  QTest::keyClick(edit, Qt::Key_Backspace);
  EXPECT_EQ(edit->text(), "qP");
  QTest::keyClick(edit, Qt::Key_Home);
  QTest::keyClicks(edit, "x");
  EXPECT_EQ(edit->text(), "xqP");
  // Keys as the window system delivers them: to the window first, then to the focus.
  QWindow* window = tool.windowHandle();
  ASSERT_NE(window, nullptr);
  QTest::keyClick(window, Qt::Key_End);
  QTest::keyClick(window, Qt::Key_P, Qt::NoModifier);
  QTest::keyClick(window, Qt::Key_R, Qt::AltModifier);
  EXPECT_EQ(edit->text(), "xqPp");
  EXPECT_EQ(plays, 1);
  EXPECT_EQ(records, 1);

  // Back in the main window: the keys are its shortcuts again.
  QApplication::setActiveWindow(&form);
  Spin(10);
  EXPECT_FALSE(form.IsTextEditing());
  EXPECT_EQ(form.ActionSet->Action(act_MusicDelete)->shortcut(), QKeySequence(Qt::Key_Delete));
  QTest::keyClick(child, Qt::Key_R, Qt::AltModifier);
  EXPECT_EQ(records, 2);
}

TEST(MainForm, ScreenshotOfTheMainWindow) {
  TMainForm form(nullptr, ProgramBinFolder());
  auto* child = new TextChild;
  child->Document = nullptr;
  QMdiSubWindow* sub = form.MdiArea->addSubWindow(child);
  child->setWindowTitle("Wave 1");
  sub->resize(320, 200);
  form.show();
  sub->show();
  Spin(20);
  const QImage shot = form.grab().toImage();
  EXPECT_EQ(shot.width(), form.width());
  EXPECT_TRUE(shot.save(QString::fromStdString(ScreenshotPath("main_window.png"))));
}
