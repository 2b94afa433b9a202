// Tool windows whose document ends, in the real main window: each shows a
// document, the document ends by one of the roads that end documents (its
// window's close, File > Close, the Factories window's close, Project New,
// Open and Close, the program's close), and then the user works the tool
// window. It shows the document no more and its buttons reach nothing that
// has gone (the sanitizers report any such reach).
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QTabBar>
#include <QTableWidget>
#include <QTreeWidget>
#include <functional>
#include <string>

#include "app/ChildPlayers.h"
#include "app/DEditName.h"
#include "app/ModelessDials.h"
#include "factory/ui/FormSountories.h"
#include "factory/unitSnt.h"
#include "music/ui/DMusStaves.h"
#include "music/ui/DMusTree.h"
#include "music/unitmuz.h"
#include "project/ProjectManager.h"
#include "sound/ui/FormMemory.h"
#include "tests/app/wave_documents_fixture.h"
#include "wave/ui/DSelZoom.h"
#include "wave/ui/UnitWaveCombo.h"

namespace {

// Each value selects a case in the test body's switch, which opens the window and fills in the two
// callbacks run after the document has ended. A new value needs a case there as well as in
// ToolName: without one the callbacks stay empty, and calling an empty std::function throws.
enum class Tool { editName, selectAndZoom, musicStaves, musicParts, memory, playersWaveList };
// For a factory, the window's close is the Factories window's own close, and
// File > Close is that window's File > Close of the factory shown.
enum class Road { windowClose, fileClose, projectNew, projectOpen, projectClose, programClose };

// One parameter of the suite. The table below fills it by position, so the order of the fields
// matters.
struct Row {
  Tool tool;
  std::uint8_t kind;  // the document's kind
  Road road;
};

// The words become part of a GoogleTest parameter name, which may hold only letters, digits and
// underscores, so they carry no spaces.
const char* ToolName(Tool tool) {
  switch (tool) {
    case Tool::editName: return "EditName";
    case Tool::selectAndZoom: return "SelectAndZoom";
    case Tool::musicStaves: return "MusicStaves";
    case Tool::musicParts: return "MusicParts";
    case Tool::memory: return "Memory";
    case Tool::playersWaveList: return "PlayersWaveList";
  }
  return "";
}

const char* RoadName(Road road) {
  switch (road) {
    case Road::windowClose: return "WindowClose";
    case Road::fileClose: return "FileClose";
    case Road::projectNew: return "ProjectNew";
    case Road::projectOpen: return "ProjectOpen";
    case Road::projectClose: return "ProjectClose";
    case Road::programClose: return "ProgramClose";
  }
  return "";
}

// GoogleTest builds a fresh fixture for every row, so no row meets windows or documents that an
// earlier row left in the form.
class ToolWindowsDocumentEnd : public WaveDocumentsTest, public ::testing::WithParamInterface<Row> {
 protected:
  // SetFactoryCreator hands back the creator it replaces. It is kept so that the destructor can
  // put it back for the tests that run later in the same process.
  ToolWindowsDocumentEnd() : previousCreator(SetFactoryCreator(nullptr)) {}
  ~ToolWindowsDocumentEnd() override {
    SetFactoryCreator(previousCreator);
    // The project roads work through ProjectManager, which is not part of this fixture, so its
    // file names are emptied here. This body runs before the base class destroys its own members.
    ProjectManager->SetWriteFile("");
    ProjectManager->SetReadFile("");
  }

  TModelessDialogs& Dialogs() { return form.ActionSet->Dialogs(); }
  TDlgEditName* EditName() { return Dialogs().EditName(); }
  // The casts here and in the next two methods give null for a form of another type, and callers
  // use the result unchecked. The test calls each of them only after triggering the action that
  // shows its window.
  TDlgSelZoom* SelZoom() { return dynamic_cast<TDlgSelZoom*>(Dialogs().SelZoom()->Form()); }
  TDlgMusic* Staves() { return dynamic_cast<TDlgMusic*>(Dialogs().Staves()->Form()); }
  TDlgMusTree* Parts() { return dynamic_cast<TDlgMusTree*>(Dialogs().Parts()->Form()); }

  void MakeProject(const std::string& name) {
    // The file name has to be supplied before the action is triggered, because the action asks for
    // it while it runs.
    Choose({folder + name});
    Trigger(act_ProjectNew);
    Spin(10);
  }

  // Makes a document of the kind and returns it, or null when none came up, which the test asserts
  // against. A wave is returned by the call that opens it, a factory is taken as the first in the
  // Factories window (so no other may be open), and the rest are read from the active child
  // window.
  TFileUnit* NewDocument(std::uint8_t kind) {
    switch (kind) {
      case DocumentKindWave: return form.OpenWaveDocument(0, WriteWave("ending.wav", 1, 3000), "");
      case DocumentKindMusic: form.FileNewMuzExecute(); break;
      case DocumentKindTable: form.FileNewTabExecute(); break;
      case DocumentKindPlayerSet: form.FileNewPlayExecute(); break;
      case DocumentKindFactory: {
        form.FileNewFactoryExecute();
        TFormFactories* window = TFormFactories::Instance();
        // The user works in the factories window the new factory shows in.
        if (window != nullptr) EXPECT_TRUE(Activate(window));
        return window != nullptr && !window->GetFactories().empty() ? window->GetFactories().front() : nullptr;
      }
      default: return nullptr;
    }
    Spin(10);
    TMDIChildBrumaphon* child = form.ActionSet->GetActiveChild();
    return child != nullptr ? child->Document : nullptr;
  }

  // Needs a living document whose window is shown. The document may be gone once the switch has
  // run, so neither the code after it nor the caller may dereference the pointer.
  void End(TFileUnit* document, Road road) {
    const bool factory = document->DocumentKind == DocumentKindFactory;
    switch (road) {
      case Road::windowClose:
        if (factory) {
          TFormFactories::Instance()->close();
        } else {
          // Window is the widget inside the MDI frame. Its parent is the QMdiSubWindow, and that
          // is what has to be closed.
          dynamic_cast<QWidget*>(document->Window)->parentWidget()->close();
        }
        break;
      case Road::fileClose:
        if (factory) {
          TFormFactories::Instance()->FileCloseExecute();
        } else {
          // File > Close works on the active window, which need not be this document's. In the
          // PlayersWaveList rows the players window was opened last and is active, so without this
          // step the wave would stay open.
          form.MdiArea->setActiveSubWindow(
              qobject_cast<QMdiSubWindow*>(dynamic_cast<QWidget*>(document->Window)->parentWidget()));
          Trigger(act_FileClose);
        }
        break;
      case Road::projectNew: MakeProject("next.bqp"); break;
      case Road::projectOpen:
        Choose({folder + "empty.bqp"});
        Trigger(act_ProjectOpen);
        break;
      case Road::projectClose: Trigger(act_ProjectClose); break;
      case Road::programClose: Trigger(act_FileExit); break;
    }
    // Gives events posted by the closing time to run before the caller looks at the result.
    Spin(20);
  }

  TFactoryCreator previousCreator;
};

TEST_P(ToolWindowsDocumentEnd, TheToolWindowLetsGoAndStillWorks) {
  const Row row = GetParam();
  if (row.road == Road::projectOpen) {
    // A project without documents to open.
    MakeProject("empty.bqp");
    // Saving puts the file on disk for End to open later, and closing leaves no project open when
    // the document is made.
    Trigger(act_ProjectSave);
    Trigger(act_ProjectClose);
    Spin(10);
    ASSERT_TRUE(std::filesystem::exists(folder + "empty.bqp"));
  }
  // With a project open the program's close ends every document before the
  // main window goes (without one, they go with it).
  if (row.road == Road::projectClose || row.road == Road::programClose) MakeProject("open.bqp");

  TFileUnit* document = NewDocument(row.kind);
  ASSERT_NE(document, nullptr);
  // Copied now, because the registry is searched by this name when the document itself can no
  // longer be asked.
  const std::string name = document->GetName();

  // The tool window shows the document; after the end it shows it no more,
  // and what the user does there reaches nothing.
  std::function<void()> use;
  // Both callbacks are set up while the document lives and run after End. Most fetch their window
  // anew through the accessors; the memory and players cases keep a raw pointer, so those windows
  // must outlive the document.
  std::function<void()> showsNone;
  switch (row.tool) {
    case Tool::editName:
      Dialogs().ShowDialog(dlgEditName, true);
      Spin(10);
      ASSERT_EQ(EditName()->editName->text().toStdString(), name);
      use = [this] {
        EditName()->editName->setText("Renamed");
        // A disabled button ignores click(), so this renames something only if the dialog still
        // offers OK. The last check of the test looks for that name.
        EditName()->btnOk->click();
        EditName()->btnCancel->click();
      };
      showsNone = [this] {
        EXPECT_EQ(EditName()->ActiveFileUnit.Get(), nullptr);
        EXPECT_EQ(EditName()->editName->text().toStdString(), "");
        EXPECT_FALSE(EditName()->btnOk->isEnabled());
      };
      break;
    case Tool::selectAndZoom:
      Trigger(act_SelectWave);
      ASSERT_TRUE(SelZoom()->editCursorAt->isEnabled());
      use = [this] { SelZoom()->OKBtn->click(); };
      showsNone = [this] { EXPECT_FALSE(SelZoom()->editCursorAt->isEnabled()); };
      break;
    case Tool::musicStaves:
      Trigger(act_MusicDialogStaves);
      // The cast brings both pointers to the same base type for the comparison.
      ASSERT_EQ(static_cast<TFileUnit*>(Staves()->UnitMuz.Get()), document);
      use = [this] {
        Staves()->btnStaveAppend->click();
        Staves()->btnStaveNext->click();
        Staves()->btnApply->click();
      };
      showsNone = [this] {
        EXPECT_EQ(Staves()->UnitMuz.Get(), nullptr);
        EXPECT_EQ(Staves()->MuzData, nullptr);
        EXPECT_FALSE(Staves()->btnApply->isEnabled());
      };
      break;
    case Tool::musicParts:
      Trigger(act_MusicDialogParts);
      ASSERT_EQ(static_cast<TFileUnit*>(Parts()->UnitMuz.Get()), document);
      // The tree must hold something now, or finding it empty after the end would prove nothing.
      ASSERT_GT(Parts()->tvMusParts->topLevelItemCount(), 0);
      Parts()->tvMusParts->setCurrentItem(Parts()->tvMusParts->topLevelItem(0));
      use = [this] {
        // The tree is expected to be empty by now, and topLevelItem(0) would then be null.
        if (Parts()->tvMusParts->topLevelItemCount() > 0)
          Parts()->tvMusParts->setCurrentItem(Parts()->tvMusParts->topLevelItem(0));
        Parts()->cmdInsertSingle->trigger();
        // Setting the index already current signals nothing. Going to 1 and then 0 makes at least
        // one real change whichever page was shown.
        Parts()->tcMusic->setCurrentIndex(1);
        Parts()->tcMusic->setCurrentIndex(0);
      };
      showsNone = [this] {
        EXPECT_EQ(Parts()->UnitMuz.Get(), nullptr);
        EXPECT_EQ(Parts()->MuzData, nullptr);
        EXPECT_EQ(Parts()->tvMusParts->topLevelItemCount(), 0);
      };
      break;
    case Tool::memory: {
      Trigger(act_MemoryAction);
      ASSERT_FALSE(form.MemoryWindows().empty());
      TFormMemory* memory = form.MemoryWindows().back();
      ASSERT_GT(memory->StringGridMallocs->rowCount(), 1);
      use = [memory] {
        memory->btnRefresh->click();
        // The count is read after the refresh, so the row chosen is the last one listed then: with
        // 5 rows it is row 4.
        memory->StringGridMallocs->setCurrentCell(memory->StringGridMallocs->rowCount() - 1, 0);
        memory->btnDefrag->click();
      };
      // No field is compared for this window. Its rows rest on the clicks in use and on the checks
      // shared by all tools.
      showsNone = [] {};
      break;
    }
    // The players window is a second document that has to survive the wave, since both callbacks
    // hold its combo box. That is why this tool appears only with the two roads that close a
    // single document; a road that ends them all would take the box away too.
    case Tool::playersWaveList: {
      form.FileNewPlayExecute();
      Spin(10);
      auto* players = dynamic_cast<TMDIChildDlgPlayers*>(form.ActionSet->GetActiveChild());
      ASSERT_NE(players, nullptr);
      QComboBox* waves = players->cboPlaySOSSampleWave;
      ASSERT_EQ(waves->count(), 1);
      ASSERT_EQ(ComboItemDocument(waves, 0), document);
      use = [waves] {
        for (int i = 0; i < waves->count(); ++i) waves->setCurrentIndex(i);
      };
      showsNone = [waves, document] {
        // The ended document is compared by address only and never dereferenced.
        for (int i = 0; i < waves->count(); ++i) EXPECT_NE(ComboItemDocument(waves, i), document) << i;
      };
      break;
    }
  }

  End(document, row.road);
  // Stops here if the road failed, as the checks below would then blame the tool window for a
  // document that is still open.
  ASSERT_EQ(form.ActionSet->Registry().FindDocumentByName(name), nullptr) << "the document did not end";
  // Has to come before use, which changes the fields it reads: EditName's box must be empty here,
  // and use then types "Renamed" into it.
  showsNone();
  use();
  Spin(10);
  EXPECT_EQ(form.ActionSet->Registry().FindDocumentByName("Renamed"), nullptr);
}

// Every tool window meets every road it can meet, with the kinds of document it shows.
const Row rows[] = {
    {Tool::editName, DocumentKindFactory, Road::windowClose},
    {Tool::editName, DocumentKindFactory, Road::fileClose},
    {Tool::editName, DocumentKindFactory, Road::projectNew},
    {Tool::editName, DocumentKindFactory, Road::projectOpen},
    {Tool::editName, DocumentKindFactory, Road::projectClose},
    {Tool::editName, DocumentKindFactory, Road::programClose},
    {Tool::editName, DocumentKindTable, Road::windowClose},
    {Tool::editName, DocumentKindTable, Road::fileClose},
    {Tool::editName, DocumentKindTable, Road::projectNew},
    {Tool::editName, DocumentKindWave, Road::projectClose},
    {Tool::editName, DocumentKindWave, Road::programClose},
    {Tool::editName, DocumentKindMusic, Road::fileClose},
    {Tool::editName, DocumentKindMusic, Road::projectOpen},
    {Tool::editName, DocumentKindPlayerSet, Road::windowClose},
    {Tool::editName, DocumentKindPlayerSet, Road::projectClose},
    {Tool::selectAndZoom, DocumentKindWave, Road::windowClose},
    {Tool::selectAndZoom, DocumentKindWave, Road::fileClose},
    {Tool::selectAndZoom, DocumentKindWave, Road::projectNew},
    {Tool::selectAndZoom, DocumentKindWave, Road::projectClose},
    {Tool::selectAndZoom, DocumentKindWave, Road::programClose},
    {Tool::musicStaves, DocumentKindMusic, Road::windowClose},
    {Tool::musicStaves, DocumentKindMusic, Road::fileClose},
    {Tool::musicStaves, DocumentKindMusic, Road::projectNew},
    {Tool::musicStaves, DocumentKindMusic, Road::projectOpen},
    {Tool::musicStaves, DocumentKindMusic, Road::projectClose},
    {Tool::musicStaves, DocumentKindMusic, Road::programClose},
    {Tool::musicParts, DocumentKindMusic, Road::windowClose},
    {Tool::musicParts, DocumentKindMusic, Road::fileClose},
    {Tool::musicParts, DocumentKindMusic, Road::projectNew},
    {Tool::musicParts, DocumentKindMusic, Road::projectOpen},
    {Tool::musicParts, DocumentKindMusic, Road::projectClose},
    {Tool::musicParts, DocumentKindMusic, Road::programClose},
    {Tool::memory, DocumentKindWave, Road::windowClose},
    {Tool::memory, DocumentKindWave, Road::projectOpen},
    {Tool::memory, DocumentKindWave, Road::programClose},
    {Tool::playersWaveList, DocumentKindWave, Road::windowClose},
    {Tool::playersWaveList, DocumentKindWave, Road::fileClose},
};

// Joins the three parts with underscores, so a row begins "EditName_" and ends "_WindowClose".
// GoogleTest demands unique names, so no two rows may share tool, kind and road.
std::string RowName(const ::testing::TestParamInfo<Row>& info) {
  return std::string(ToolName(info.param.tool)) + "_" + UniqueNameKindWord(info.param.kind) + "_" +
         RoadName(info.param.road);
}

// A row added to the table becomes a test without further change here. The full names begin with
// "Roads/ToolWindowsDocumentEnd.", which helps when filtering.
INSTANTIATE_TEST_SUITE_P(Roads, ToolWindowsDocumentEnd, ::testing::ValuesIn(rows), RowName);

}  // namespace
