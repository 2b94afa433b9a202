// Which commands mark a document as changed, in the real main window: a
// document of every kind opened from its file and closed after only looking
// about asks nothing, and its file stays as it was; an edit of each kind
// (deleting every sample of a wave among them) asks at the close, and Yes
// writes the file as the document then stands. OK in a dialog that changes
// nothing, a command that gives back the samples there were and Cascade mark
// nothing; a move of the music's selection, which its file keeps, does.
#include <QLineEdit>
#include <QPushButton>
#include <filesystem>
#include <functional>

#include "app/DEditName.h"
#include "app/ModelessDials.h"
#include "factory/runtime/sntRuntimeEngine.h"
#include "factory/ui/FormSountories.h"
#include "factory/unitSnt.h"
#include "music/unitmuz.h"
#include "music/unitplay.h"
#include "tests/app/wave_documents_fixture.h"
#include "tests/support/dialog_driver.h"

namespace {

class DocumentMarksTest : public WaveDocumentsTest {
 protected:
  DocumentMarksTest() {
    const std::string data = std::string(BRUMAPHON_TEST_DATA) + "/../../";
    for (const auto& [from, to] : {std::pair{"music/data/golden.bqm", "song.bqm"},
                                   std::pair{"factory/data/golden.bqt", "takes.bqt"},
                                   std::pair{"factory/data/golden.bqf", "machine.bqf"}}) {
      std::filesystem::copy_file(data + from, folder + to);
    }
    WriteWave("mono.wav", 1, 4410);
    WriteWave("silent.wav", 1, 0);
    // A players file as a new players document writes it.
    form.FileNewPlayExecute();
    auto* players = dynamic_cast<TUnitPlayers*>(form.ActionSet->GetActiveUnitPlayers());
    EXPECT_TRUE(players != nullptr && players->SaveToFile(folder + "band.bqy"));
    form.MdiArea->closeAllSubWindows();  // No to its question
    Spin(10);
    questions.questions.clear();

    TModelessDialogs& dialogs = form.ActionSet->Dialogs();
    dialogs.ShowDialog(dlgEditName, true);
    editName = dialogs.EditName();
  }
  ~DocumentMarksTest() override {
    if (TFormFactories* window = TFormFactories::Instance()) {
      for (TUnitSountory* factory : window->GetFactories()) window->CloseFactory(factory);
    }
  }

  // One kind of document: its file, how it opens and how it closes.
  struct Kind {
    const char* what;
    std::string file;
    std::function<TFileUnit*(const std::string&)> open;
  };
  std::vector<Kind> Kinds() {
    return {
        {"wave", folder + "mono.wav", [this](const std::string& f) { return form.OpenWaveDocument(0, f, ""); }},
        {"wave without samples", folder + "silent.wav",
         [this](const std::string& f) { return form.OpenWaveDocument(0, f, ""); }},
        {"music", folder + "song.bqm", [this](const std::string& f) { return form.OpenMusicFile(f); }},
        {"table", folder + "takes.bqt", [this](const std::string& f) { return form.OpenTableFile(f); }},
        {"players", folder + "band.bqy", [this](const std::string& f) { return form.OpenPlayersFile(f); }},
        {"factory", folder + "machine.bqf", [this](const std::string& f) { return form.OpenFactoryFile(f); }},
    };
  }
  // The close of a user: the window's close, or Close in the factories window.
  void Close(TFileUnit* document) {
    if (auto* factory = dynamic_cast<TUnitSountory*>(document)) {
      TFormFactories::Instance()->ShowFactory(factory);
      TFormFactories::Instance()->FileCloseExecute();
    } else {
      qobject_cast<QMdiSubWindow*>(dynamic_cast<QWidget*>(document->Window)->parentWidget())->close();
    }
    Spin(10);
  }
  bool IsOpen(const std::string& name) {
    if (TFormFactories* window = TFormFactories::Instance(); window != nullptr && window->FindFactory(name)) return true;
    for (TMDIChildBrumaphon* child : form.ActionSet->Registry().Children())
      if (child->Document != nullptr && child->Document->Name == name) return true;
    return false;
  }
  // OK in the Edit-name dialog with that text, for the document.
  void EditName(TFileUnit* document, const std::string& text) {
    editName->SetDocument(document);
    editName->editName->setText(QString::fromLatin1(text.c_str()));
    editName->btnOk->click();
  }

  TDlgEditName* editName = nullptr;
};

TEST_F(DocumentMarksTest, LookingAboutIsNoChangeAndEveryEditAsksAtTheClose) {
  for (const Kind& kind : Kinds()) {
    SCOPED_TRACE(kind.what);
    const std::string bytes = ReadFile(kind.file);
    // Opened, looked at and closed: no question, the file as it was.
    TFileUnit* document = kind.open(kind.file);
    ASSERT_NE(document, nullptr);
    const std::string name = document->Name;
    EditName(document, name);  // OK with the name as it stands
    EditName(document, "");    // refused as every name box refuses it
    EXPECT_EQ(document->Name, name);
    if (kind.what == std::string("factory")) {
      for (const char* mode : {"I/O &Connect", "Toggle I/O &Memory", "&Delete Object", "I/O &Drag"})
        TFormFactories::Instance()->Action(mode)->trigger();
    }
    Close(document);
    EXPECT_TRUE(questions.questions.empty());
    EXPECT_FALSE(IsOpen(name));
    EXPECT_EQ(ReadFile(kind.file), bytes);
    ASSERT_EQ(Boxes(), std::vector<std::string>{"Input Error|In Name: Field should not be empty."});
    boxes.boxes.clear();

    // Renamed: the close asks, Yes saves the new name into its file.
    document = kind.open(kind.file);
    ASSERT_NE(document, nullptr);
    EditName(document, "Renamed");
    questions.Answer({TQuestionAnswer::yes});
    Close(document);
    EXPECT_EQ(questions.questions.size(), 1u);
    EXPECT_FALSE(IsOpen("Renamed"));
    questions.Answer({TQuestionAnswer::no});
    questions.questions.clear();
    document = kind.open(kind.file);
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(document->Name, "Renamed");
    Close(document);
    EXPECT_TRUE(questions.questions.empty()) << "a saved document opens unchanged";
    EXPECT_TRUE(boxes.boxes.empty()) << boxes.boxes.front().text;
  }
}

TEST_F(DocumentMarksTest, AMusicFileSavedAsItOpenedKeepsItsPlace) {
  const std::string file = folder + "song.bqm";
  const std::string bytes = ReadFile(file);
  auto* music = dynamic_cast<TUnitMuz*>(form.OpenMusicFile(file));
  ASSERT_NE(music, nullptr);
  Spin(20);  // painted: the bars cannot show the place the file keeps
  EXPECT_FALSE(music->IsChanged());
  Choose({folder + "copy.bqm"});
  Trigger(act_FileSaveAs);
  EXPECT_EQ(ReadFile(folder + "copy.bqm"), bytes);
  ASSERT_NE(bytes.find("<Left>120</Left>"), std::string::npos);
  EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(DocumentMarksTest, DeletingEverySampleAsksAtTheCloseAndSavesAnEmptyWave) {
  const std::string file = folder + "mono.wav";
  TUnitWave* document = form.OpenWaveDocument(0, file, "");
  ASSERT_EQ(document->GetValues(), 4410);
  document->SetSelection(0, document->GetValues());
  Trigger(act_EditDelete);
  ASSERT_EQ(document->GetValues(), 0);
  Spin(10);
  EXPECT_TRUE(form.ActionSet->Action(act_FileSave)->isEnabled());
  EXPECT_TRUE(form.ActionSet->Action(act_FileSaveAs)->isEnabled());

  // Cancel keeps the window and the mark; Yes writes the wave without samples.
  questions.Answer({TQuestionAnswer::cancel});
  Close(document);
  ASSERT_EQ(questions.questions.size(), 1u);
  EXPECT_EQ(questions.questions[0].caption, "You have unsaved changes");
  EXPECT_TRUE(document->NeedsSave());
  questions.Answer({TQuestionAnswer::yes});
  Close(document);
  EXPECT_EQ(Windows(), 0);
  EXPECT_EQ(std::filesystem::file_size(file), static_cast<std::uintmax_t>(waveHeaderSize));

  // Opened again: the empty wave, which asks nothing at its close.
  questions.questions.clear();
  document = form.OpenWaveDocument(0, file, "");
  ASSERT_NE(document, nullptr);
  EXPECT_EQ(document->GetValues(), 0);
  EXPECT_EQ(document->GetSampleFreq(), 44100);
  Close(document);
  EXPECT_TRUE(questions.questions.empty());
  EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(DocumentMarksTest, OkWithNothingChangedAShiftByNothingAndCascadeMarkNothing) {
  DialogDriver driver([](QDialog* dialog) {
    QPushButton* ok = dialog->findChild<QPushButton*>("OKBtn");
    ASSERT_NE(ok, nullptr) << dialog->windowTitle().toStdString();
    ok->click();
  });
  TUnitWave* wave = form.OpenWaveDocument(0, folder + "mono.wav", "");
  ASSERT_NE(wave, nullptr);
  auto* music = dynamic_cast<TUnitMuz*>(form.OpenMusicFile(folder + "song.bqm"));
  ASSERT_NE(music, nullptr);
  Spin(20);
  ASSERT_FALSE(wave->NeedsSave());
  ASSERT_FALSE(music->IsChanged());

  Trigger(act_WindowCascade);
  Spin(20);
  EXPECT_FALSE(wave->NeedsSave());
  Trigger(act_FileProperties);  // the music window is the active one
  EXPECT_FALSE(music->IsChanged());

  form.MdiArea->setActiveSubWindow(Sub(WindowOf(wave)));
  for (TActionId action : {act_FileProperties, act_ViewWave, act_MoveH}) {
    SCOPED_TRACE(ActionName(action));
    Trigger(action);
    SpinUntil([&] { return !form.GetRuntimeEngine()->JobPending(); });
    Spin(5);
    EXPECT_FALSE(wave->NeedsSave());
  }
  // The volume diagram in place of the wave is kept in the shadow file.
  Trigger(act_ViewVold);
  EXPECT_TRUE(wave->NeedsSaveShadow());
  EXPECT_FALSE(wave->NeedsSaveWave());
  EXPECT_TRUE(boxes.boxes.empty());
  questions.Answer({TQuestionAnswer::no});
}

TEST_F(DocumentMarksTest, MovingTheMusicSelectionIsAChangeThatTheFileKeeps) {
  const std::string file = folder + "song.bqm";
  auto* music = dynamic_cast<TUnitMuz*>(form.OpenMusicFile(file));
  ASSERT_NE(music, nullptr);
  Spin(20);
  const TXTouchMuzSymbol* first = music->GetSelectedSymbol();
  ASSERT_NE(first, nullptr);
  ASSERT_FALSE(music->IsChanged());

  Trigger(act_MusicSelectNext);
  ASSERT_NE(music->GetSelectedSymbol(), first);
  EXPECT_TRUE(music->IsChanged());
  EXPECT_EQ(music->GetStatusTexts()[7], "Changed");
  Trigger(act_FileSave);
  EXPECT_FALSE(music->IsChanged());
  const std::string saved = ReadFile(file);

  // Change mode drops the selection: a change; Split mode with none selected is none.
  Trigger(act_MusicModeChange);
  EXPECT_EQ(music->GetSelectedSymbol(), nullptr);
  EXPECT_TRUE(music->IsChanged());
  Trigger(act_FileSave);
  EXPECT_NE(ReadFile(file), saved);
  Trigger(act_MusicModeSplit);
  EXPECT_FALSE(music->IsChanged());
  Close(music);
  EXPECT_TRUE(questions.questions.empty());

  // The file kept the moves: opened again, nothing is selected and nothing asks.
  music = dynamic_cast<TUnitMuz*>(form.OpenMusicFile(file));
  ASSERT_NE(music, nullptr);
  Spin(20);
  EXPECT_EQ(music->GetSelectedSymbol(), nullptr);
  EXPECT_FALSE(music->IsChanged());
  EXPECT_TRUE(boxes.boxes.empty());
}

}  // namespace
