// Where the main window puts its document windows and dialogs: new windows
// and Cascade keep every window usable and wholly inside the area, file
// dialogs start where the user's files are, the name box leaves the menus
// free, tool windows and places stored in a project lie wholly on the
// screen, frame included, and a modal box comes above the windows that stay
// on top.
#include <QApplication>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QToolBar>
#include <QScreen>
#include <QWindow>
#include <algorithm>
#include <fstream>
#include <memory>

#include <gtest/gtest.h>

#include "app/Main.h"
#include "app/DEditName.h"
#include "app/MainActionSet.h"
#include "app/MdiPlacement.h"
#include "app/ModelessDials.h"
#include "factory/ui/DSntCreate.h"
#include "factory/ui/FormSountories.h"
#include "foundation/Files/xmlitem.h"
#include "project/ProjectManager.h"
#include "project/ui/WindowPlacement.h"
#include "tests/support/dialog_driver.h"
#include "platform/modalontop.h"
#include "platform/onscreen.h"
#include "sound/WaveFile.h"
#include "tests/app/appsupport.h"
#include "tests/support/shown.h"
#include "wave/unitwave.h"

namespace {

class WindowPlacementTest : public ::testing::Test {
 protected:
  WindowPlacementTest()
      : watch(KeepShownWindowsOnScreen(qApp)),
        form(nullptr, ProgramBinFolder()),
        folder(FreshFolder("window_placement")) {
    MainForm = &form;
    form.resize(1000, 700);
    form.show();
    EXPECT_TRUE(Activate(&form));
  }
  ~WindowPlacementTest() override { MainForm = nullptr; }

  void Trigger(TActionId id) {
    form.ActionSet->Action(id)->trigger();
    Spin(20);
  }
  std::string WriteWave(const std::string& name) {
    const std::string path = folder + name;
    unsigned char header[waveHeaderSize];
    BuildWaveHeader(header, 1, 44100, 2, 200);
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(header), waveHeaderSize);
    const std::string samples(200, '\0');
    out.write(samples.data(), static_cast<std::streamsize>(samples.size()));
    return path;
  }
  QRect Area() const { return QRect(QPoint(0, 0), form.MdiArea->viewport()->size()); }
  // A new project with music and a factory, and every tool window shown.
  void OpenEveryToolWindowIn(const std::string& projectName) {
    DialogDriver driver([](QDialog* dialog) {
      if (auto* create = dynamic_cast<TDlgSntCreate*>(dialog)) create->OKBtn->click();
    });
    dialogs.answer = folder + projectName;
    Trigger(act_ProjectNew);
    Trigger(act_FileNewMuz);
    for (int index : {dlgSelZoom, dlgMusStave, dlgMusTree, dlgEditName})
      form.ActionSet->Dialogs().ShowDialog(index, true);
    Trigger(act_FileNewFactory);
  }
  // Rewrites the place stored for the element's window in the project file
  // (its first Left and Top), as a save on another screen leaves it.
  static void StorePlace(const std::string& file, const std::string& element, QPoint inside) {
    std::string text = ReadFile(file);
    const std::size_t at = text.find("<" + element + ">");
    ASSERT_NE(at, std::string::npos) << element;
    for (const auto& [tag, value] : {std::pair<std::string, int>{"Left", inside.x()}, {"Top", inside.y()}}) {
      const std::size_t from = text.find("<" + tag + ">", at);
      const std::size_t to = text.find("</" + tag + ">", from);
      ASSERT_TRUE(from != std::string::npos && to != std::string::npos) << element << " " << tag;
      text.replace(from + tag.size() + 2, to - from - tag.size() - 2, std::to_string(value));
    }
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
  }
  // Whether the window comes to stand wholly on the area: it is waited for
  // until framed, and then until the window manager has answered the move
  // the program asks for once it knows the frame (up to the hang guard).
  static bool ComesWhollyOnto(QWidget* window, const QRect& area) {
    WaitUntilShown(window);
    return SpinUntil([window, area] {
      CatchUpWithFrame(window);
      return area.contains(window->frameGeometry());
    });
  }
  // The project closed and opened again from its file, with no box and its
  // factories window back.
  void CloseAndReopenProject() {
    Trigger(act_ProjectClose);
    Trigger(act_ProjectOpen);
    Spin(20);
    ASSERT_TRUE(boxes.boxes.empty()) << boxes.boxes[0].text;
    ASSERT_NE(TFormFactories::Instance(), nullptr);
  }

  // Shown windows are kept on the screen and in their places as the program keeps them.
  std::unique_ptr<QObject> watch;
  BoxRecorder boxes;
  QuestionRecorder questions;
  FileDialogAnswerer dialogs;
  TMainForm form;
  std::string folder;
};

TEST(CascadeSlot, ThreeQuartersOfTheAreaSteppedAndWhollyInside) {
  struct Case {
    QSize area;
    int index, step;
    QRect expected;
  };
  const Case cases[] = {
      {{800, 600}, 0, 24, {0, 0, 600, 450}},
      {{800, 600}, 1, 24, {24, 24, 600, 450}},
      {{800, 600}, 6, 24, {144, 144, 600, 450}},  // the last that fits (150 pixels of room)
      {{800, 600}, 7, 24, {0, 0, 600, 450}},      // starts again at the top left
      {{400, 120}, 3, 20, {0, 0, 300, 150}},      // an area below the least size: no offset
  };
  for (const Case& c : cases)
    EXPECT_EQ(CascadeSlot(c.area, ThreeQuartersOf(c.area), c.index, c.step), c.expected) << c.index;
}

TEST_F(WindowPlacementTest, NewDocumentWindowsOpenWhollyInsideTheArea) {
  const TActionId kinds[] = {act_FileNewMuz, act_FileNewPlay, act_FileNewTab};
  for (int i = 0; i < 12; ++i) Trigger(kinds[i % 3]);
  const QList<QMdiSubWindow*> windows = form.MdiArea->subWindowList();
  ASSERT_EQ(windows.size(), 12);
  for (QMdiSubWindow* sub : windows) EXPECT_TRUE(Area().contains(sub->geometry())) << sub->windowTitle().toStdString();
}

TEST_F(WindowPlacementTest, CascadeKeepsThreeQuartersAndStepsByTheTitleBar) {
  for (int i = 0; i < 3; ++i) Trigger(act_FileNewMuz);
  QList<QMdiSubWindow*> windows = form.MdiArea->subWindowList(QMdiArea::CreationOrder);
  ASSERT_EQ(windows.size(), 3);
  windows[1]->setGeometry(400, 300, 120, 60);
  Trigger(act_WindowCascade);
  QStyleOptionTitleBar option;
  option.initFrom(windows[0]);
  const int step = form.MdiArea->style()->pixelMetric(QStyle::PM_TitleBarHeight, &option, windows[0]);
  ASSERT_GT(step, 0);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(windows[i]->geometry(),
              QRect(step * i, step * i, Area().width() * 3 / 4, Area().height() * 3 / 4))
        << i;
  }
  EXPECT_EQ(form.MdiArea->activeSubWindow(), windows[2]);
  ASSERT_TRUE(form.grab().save(QString::fromStdString(ScreenshotPath("cascade.png"))));
}

TEST_F(WindowPlacementTest, OpenStartsInTheLastFolderAndSaveAsInTheDocumentsFolder) {
  const std::string other = FreshFolder("window_placement_other");
  dialogs.answer = WriteWave("first.wav");
  Trigger(act_FileOpenWave);
  ASSERT_EQ(form.MdiArea->subWindowList().size(), 1);
  // The next open of a wave starts where the last one was chosen.
  dialogs.answer.clear();
  Trigger(act_FileOpenWave);
  ASSERT_EQ(dialogs.asked.size(), 2u);
  EXPECT_EQ(dialogs.asked[1].second.InitialDir + "/", folder);
  // Save As starts in the document's own folder, whatever was chosen last.
  auto* document = form.FindWaveDocument("Wave 1");
  ASSERT_NE(document, nullptr);
  document->SetFileName(other + "moved.wav");
  Trigger(act_FileSaveAs);
  ASSERT_EQ(dialogs.asked.size(), 3u);
  EXPECT_EQ(dialogs.asked[2].first, TFileDialogKind::save);
  EXPECT_EQ(dialogs.asked[2].second.InitialDir + "/", other);
}

TEST_F(WindowPlacementTest, EditNameCoversNeitherTheMenuBarNorTheBars) {
  Trigger(act_FileNewMuz);
  form.ActionSet->Dialogs().ShowDialog(dlgEditName, true);
  TDlgEditName* box = form.ActionSet->Dialogs().EditName();
  ASSERT_NE(box, nullptr);
  ASSERT_TRUE(box->isVisible());
  // Placed once the main window stands where the window manager put it, and
  // on the screen as the window manager put it in turn.
  ASSERT_TRUE(WaitUntilShown(box));
  const QRect placed(box->pos(), box->size());
  auto global = [](QWidget* w) { return QRect(w->mapToGlobal(QPoint(0, 0)), w->size()); };
  EXPECT_FALSE(placed.intersects(global(form.menuBar())));
  for (QToolBar* bar : form.findChildren<QToolBar*>()) {
    if (bar->isVisible()) EXPECT_FALSE(placed.intersects(global(bar))) << bar->objectName().toStdString();
  }
  EXPECT_FALSE(placed.intersects(global(form.statusBar())));
  EXPECT_TRUE(global(form.MdiArea).contains(placed));
}

// A project saved and opened again, round after round: the main window and
// every tool window stand where they stood at the save, frame and all.
TEST_F(WindowPlacementTest, WindowsStandWhereTheyStoodAtEverySaveAndReopen) {
  OpenEveryToolWindowIn("places.bqp");
  TModelessDialogs& tools = form.ActionSet->Dialogs();
  ASSERT_NE(TFormFactories::Instance(), nullptr);
  const auto windows = [&] {
    return std::vector<std::pair<std::string, QWidget*>>{
        {"main", &form},
        {"Select and Zoom", tools.SelZoom()->Form()},
        {"Music Staves", tools.Staves()->Form()},
        {"Music Parts", tools.Parts()->Form()},
        {"Edit Name", tools.EditName()},
        {"Factories", TFormFactories::Instance()}};
  };
  // The user has put each somewhere of its own, wholly on the screen, from
  // the main window (a window manager may hide its tool windows while the
  // factories window is in front).
  ASSERT_TRUE(Activate(&form));
  ASSERT_TRUE(ResizeShown(&form, QSize(560, 400)));
  ASSERT_TRUE(ResizeShown(tools.Parts()->Form(), QSize(330, 300)));
  ASSERT_TRUE(ResizeShown(TFormFactories::Instance(), QSize(480, 360)));
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  const QPoint places[] = {{30, 24}, {60, 380}, {110, 300}, {160, 120}, {220, 520}, {280, 90}};
  for (std::size_t i = 0; i < windows().size(); ++i) {
    QWidget* window = windows()[i].second;
    const QSize frame = window->frameGeometry().size();
    ASSERT_TRUE(MoveShown(window, QPoint(std::min(places[i].x(), screen.right() + 1 - frame.width()),
                                         std::min(places[i].y(), screen.bottom() + 1 - frame.height()))))
        << windows()[i].first;
  }
  std::vector<QRect> stood;
  for (const auto& [name, window] : windows()) {
    ASSERT_TRUE(window->isVisible()) << name;
    stood.push_back(window->frameGeometry());
  }
  // The file stores the place of each window's inside (a place the window
  // system keeps exactly, where it may put a frame elsewhere than asked).
  const char* elements[] = {"Frame", "DlgSelZoom", "DlgMusStave", "DlgMusTree", "DlgEditName", "FactoriesWindow"};
  const auto storedPlace = [this](const std::string& element) {
    const std::string saved = ReadFile(folder + "places.bqp");
    const std::size_t at = saved.find("<" + element + ">");
    const std::size_t left = saved.find("<Left>", at);
    const std::size_t top = saved.find("<Top>", at);
    if (at == std::string::npos || left == std::string::npos || top == std::string::npos) return QPoint(-1, -1);
    return QPoint(std::stoi(saved.substr(left + 6)), std::stoi(saved.substr(top + 5)));
  };
  for (int round = 1; round <= 3; ++round) {
    SCOPED_TRACE(round);
    Trigger(act_ProjectSave);
    for (std::size_t i = 0; i < windows().size(); ++i)
      EXPECT_EQ(storedPlace(elements[i]), windows()[i].second->geometry().topLeft()) << elements[i];
    CloseAndReopenProject();
    if (HasFatalFailure()) return;
    const auto reopened = windows();
    for (std::size_t i = 0; i < reopened.size(); ++i) {
      const auto& [name, window] = reopened[i];
      ASSERT_TRUE(window->isVisible()) << name;
      EXPECT_EQ(window->frameGeometry().topLeft(), stood[i].topLeft()) << name;
      EXPECT_EQ(window->frameGeometry().size(), stood[i].size()) << name;
    }
  }
}

// Tool windows stored with their caption above the top edge, or where only a
// larger screen has room for them (dragged there, as a window manager may let
// the user, or saved on another screen), come back from the project with the
// whole frame on the screen, and stay where they came back at the next save
// and reopen.
TEST_F(WindowPlacementTest, ToolWindowsStoredPartlyOffTheScreenComeBackWithTheirWholeFrame) {
  OpenEveryToolWindowIn("edges.bqp");
  TModelessDialogs& tools = form.ActionSet->Dialogs();
  ASSERT_NE(TFormFactories::Instance(), nullptr);
  const std::string project = folder + "edges.bqp";
  const auto windows = [&] {
    return std::vector<std::pair<std::string, QWidget*>>{{"Select and Zoom", tools.SelZoom()->Form()},
                                                          {"Music Staves", tools.Staves()->Form()},
                                                          {"Music Parts", tools.Parts()->Form()},
                                                          {"Edit Name", tools.EditName()},
                                                          {"Factories", TFormFactories::Instance()}};
  };
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  // Where each inside is stored: past the left edge, the caption or some of
  // the inside above the top edge, or at places of a larger screen.
  const std::pair<const char*, QPoint> stored[] = {{"DlgSelZoom", {-60, 200}},
                                                   {"DlgMusStave", {120, 5}},
                                                   {"DlgMusTree", {260, -25}},
                                                   {"DlgEditName", {screen.right() - 100, screen.bottom() - 10}},
                                                   {"FactoriesWindow", {screen.right() - 200, screen.bottom() - 150}}};
  Trigger(act_ProjectSave);
  Trigger(act_ProjectClose);
  for (const auto& [element, inside] : stored) StorePlace(project, element, inside);
  std::vector<QRect> cameBack;
  for (int round = 1; round <= 3; ++round) {
    SCOPED_TRACE(round);
    if (round == 1) {
      Trigger(act_ProjectOpen);
      ASSERT_TRUE(boxes.boxes.empty()) << boxes.boxes[0].text;
      ASSERT_NE(TFormFactories::Instance(), nullptr);
    } else {
      Trigger(act_ProjectSave);
      CloseAndReopenProject();
      if (HasFatalFailure()) return;
    }
    const auto reopened = windows();
    for (std::size_t i = 0; i < reopened.size(); ++i) {
      const auto& [name, window] = reopened[i];
      ASSERT_TRUE(window->isVisible()) << name;
      const QRect frame = window->frameGeometry();
      EXPECT_TRUE(screen.contains(frame)) << name << " at " << frame.x() << "," << frame.y() << " " << frame.width()
                                          << "x" << frame.height();
      if (round == 1) cameBack.push_back(frame);
      else EXPECT_EQ(frame, cameBack[i]) << name;
    }
  }
}

TEST(ModalAboveToolWindows, AModalBoxIsKeptOnTopWhileAToolWindowStaysOnTop) {
  KeepModalWindowsAboveToolWindows(qApp);
  QWidget tool(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint);
  tool.show();
  QMessageBox box(QMessageBox::Warning, "Run Error", "Stopped");
  bool onTop = false;
  QTimer::singleShot(0, &box, [&] {
    onTop = box.windowHandle() != nullptr && (box.windowHandle()->flags() & Qt::WindowStaysOnTopHint);
    box.done(0);
  });
  box.exec();
  EXPECT_TRUE(onTop);
  // A window that is not modal keeps its own flags.
  QWidget plain;
  plain.show();
  ASSERT_NE(plain.windowHandle(), nullptr);
  EXPECT_FALSE(plain.windowHandle()->flags() & Qt::WindowStaysOnTopHint);
}

TEST_F(WindowPlacementTest, ToolWindowsOpenWhollyOnTheScreenBesideANearlyFullScreenMainWindow) {
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  // The main window enlarged to nearly the whole screen, frame included.
  ASSERT_TRUE(MoveShown(&form, screen.topLeft()));
  ASSERT_TRUE(ResizeShown(&form, screen.size() - (form.frameGeometry().size() - form.size()) - QSize(4, 20)));
  ASSERT_TRUE(screen.contains(form.frameGeometry()));
  DialogDriver driver([](QDialog* dialog) {
    if (auto* create = dynamic_cast<TDlgSntCreate*>(dialog)) create->OKBtn->click();
  });
  form.OpenWaveDocument(0, WriteWave("beside.wav"), "");
  Trigger(act_SelectWave);
  Trigger(act_FileNewMuz);
  Trigger(act_MusicDialogStaves);
  Trigger(act_MusicDialogParts);
  form.ActionSet->Dialogs().ShowDialog(dlgEditName, true);
  Trigger(act_MemoryAction);
  Trigger(act_MemoryAction);
  Trigger(act_FileNewFactory);
  std::vector<std::string> seen;
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (!window->isVisible() || window == &form) continue;
    seen.push_back(window->windowTitle().toStdString());
    EXPECT_TRUE(ComesWhollyOnto(window, screen))
        << seen.back() << " at " << window->frameGeometry().x() << "," << window->frameGeometry().y() << " "
        << window->frameGeometry().width() << "x" << window->frameGeometry().height();
  }
  std::sort(seen.begin(), seen.end());
  EXPECT_EQ(seen, (std::vector<std::string>{"Edit Name", "Factories - New", "Memory", "Memory", "Music Parts",
                                            "Music Staves", "Select and Zoom"}));
}

TEST_F(WindowPlacementTest, AStoredPlaceOffTheScreenComesBackOntoIt) {
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  TModelessDialogs& dialogs = form.ActionSet->Dialogs();
  Trigger(act_FileNewMuz);
  TXMLComplexElement stored("ModelessDialogs");
  const std::pair<const char*, std::vector<std::pair<const char*, const char*>>> places[] = {
      {"DlgSelZoom", {{"Left", "5000"}, {"Top", "4000"}}},
      {"DlgMusStave", {{"Left", "-3000"}, {"Top", "700"}}},
      {"DlgMusTree", {{"Left", "300"}, {"Top", "-80"}, {"Width", "3000"}, {"Height", "2500"}}},
      {"DlgEditName", {{"Left", "700"}, {"Top", "2000"}, {"Width", "400"}}},
  };
  for (const auto& [name, values] : places) {
    auto* element = new TXMLComplexElement(name);
    for (const auto& [key, text] : values) element->Add(new TXMLStringElement(key, text));
    stored.Add(element);
  }
  std::string error;
  std::int32_t line = 0, column = 0;
  ASSERT_TRUE(dialogs.ReadXml(&stored, error, line, column)) << error;
  QWidget* shown[] = {dialogs.SelZoom()->Form(), dialogs.Staves()->Form(), dialogs.Parts()->Form(),
                      dialogs.EditName()};
  for (int index = 0; index < 4; ++index) {
    ASSERT_TRUE(dialogs.IsShown(index)) << index;
    QWidget* dialog = shown[index];
    EXPECT_TRUE(ComesWhollyOnto(dialog, screen))
        << dialog->windowTitle().toStdString() << " at " << dialog->frameGeometry().x() << ","
        << dialog->frameGeometry().y() << " " << dialog->frameGeometry().width() << "x"
        << dialog->frameGeometry().height();
  }
  // The factories window of a project stored for a larger screen.
  DialogDriver driver([](QDialog* dialog) {
    if (auto* create = dynamic_cast<TDlgSntCreate*>(dialog)) create->OKBtn->click();
  });
  Trigger(act_FileNewFactory);
  TFormFactories* factories = TFormFactories::Instance();
  ASSERT_NE(factories, nullptr);
  TWindowPlacement placement;
  placement.Left = 2500;
  placement.Top = 1800;
  placement.Width = 868;
  placement.Height = 657;
  PlaceWindow(factories, placement);
  EXPECT_TRUE(ComesWhollyOnto(factories, screen))
      << factories->frameGeometry().x() << "," << factories->frameGeometry().y();
}

}  // namespace
