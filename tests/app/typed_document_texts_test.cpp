// Every window field that holds a document's text, fed a character outside
// Latin-1, control characters, blanks at the ends and Latin-1 letters as the
// user types or pastes them, then the road that stores it (the document's
// Save As, a dialog's OK): a text the document cannot hold is refused with
// one box and stays in the field as typed, and no file holds anything of it;
// any other is saved so that the window shows it as typed once the file is
// opened again (trimmed where the field's rule trims its names). A file name
// is no document text: it is saved as the system's bytes, whatever its
// characters.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <algorithm>
#include <filesystem>
#include <functional>

#include "app/ChildPlayers.h"
#include "app/ChildTable.h"
#include "factory/ui/DSntValuesTypes.h"
#include "factory/ui/FactoryObjectPopup.h"
#include "factory/ui/TableView.h"
#include "factory/ui/ViewSountory.h"
#include "factory/unitTable.h"
#include "music/unitmuz.h"
#include "platform/modaldialog.h"
#include "project/ui/DProjectSettings.h"
#include "tests/app/typed_text_fixture.h"
#include "tests/factory/factory_fixture.h"
#include "tests/support/typed_keys.h"
#include "widgets/ControlText.h"
#include "widgets/OpenEdit.h"

namespace {

const struct TText {
  const char* what;
  QString typed;
} texts[] = {
    {"a character outside Latin-1", QString::fromUtf8("x\u20ac")},
    {"control characters inside", QString::fromLatin1("a\x01\x1fz")},
    {"a control character alone", QString::fromLatin1("\x1b")},
    {"blanks at the ends", " x "},
    {"blanks only", "   "},
    {"nothing", ""},
    {"Latin-1 letters", QString::fromUtf8("\u00e9 \u00ff")},
};

bool OutsideLatin1(const QString& text) {
  return std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() > 0xff; });
}

std::string Refusal(const std::string& field) {
  return "Input Error|In " + field +
         ": The text holds the character U+20AC, which a document cannot store: documents hold only the characters "
         "of ISO-8859-1 (Latin-1).";
}

// How a field keeps what is typed into it.
enum class TKeeps { asTyped, trimmed, fileName };

QString Kept(TKeeps keeps, const QString& typed) { return keeps == TKeeps::trimmed ? typed.trimmed() : typed; }

// A field of a document window (the window itself, or a window beside it).
struct TDocumentField {
  const char* what;
  const char* name;  // as its box names it
  const char* extension;
  TKeeps keeps;
  std::function<QWidget*()> open;   // a new document, the field shown and ready: the field
  std::function<QWidget*()> shown;  // the field of the document opened again
  std::function<void()> then = {};  // what the user does next, before the save
};

class TypedDocumentTextsTest : public TypedTextWindowsTest {
 protected:
  // Typed over the field's text as the user types, or pasted where a control
  // character is in it (no key types one).
  void Type(QWidget* field, const QString& text) {
    field->setFocus();
    Spin(5);
    LineOf(field)->selectAll();
    // Nothing typed over the text takes it away.
    if (text.isEmpty() || std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x20; })) {
      LineOf(field)->insert(text);
    } else {
      TypeKeys(field, text);
    }
    Spin(5);
  }
  void CloseActive() {
    TMDIChildBrumaphon* window = Active();
    ASSERT_NE(window, nullptr);
    const int before = Windows();
    boxes.boxes.clear();
    qobject_cast<QMdiSubWindow*>(window->parentWidget())->close();
    Spin(10);
    EXPECT_EQ(Windows(), before - 1);
    EXPECT_EQ(Boxes(), std::vector<std::string>());
  }
  TTableView* TableView() {
    auto* window = dynamic_cast<TMDIChildTable*>(Active());
    return window != nullptr ? window->View() : nullptr;
  }
  // A new table of one column of that kind, the page shown.
  TTableView* NewTable(int kind, int page) {
    MainToFront();
    form.FileNewTabExecute();
    Spin(20);
    auto* window = dynamic_cast<TMDIChildTable*>(Active());
    if (window == nullptr) return nullptr;
    window->GetUnitTable()->SetCurrentColumnType(kind, VDAllValues, true);
    return ShowPage(page);
  }
  TTableView* ShowPage(int page) {
    TTableView* view = TableView();
    if (view == nullptr) return nullptr;
    view->ShowPage(page);
    view->ReloadRows();
    Spin(10);
    return view;
  }
  static QCheckBox* BoxOf(QWidget* view, const char* caption) {
    for (QCheckBox* box : view->findChildren<QCheckBox*>())
      if (box->text() == caption) return box;
    return nullptr;
  }
  // The music parts window on the first turn item of the first part, for the
  // first note group, its player assigned.
  TDlgMusTree* PartsOnATurn(bool add) {
    TDlgMusTree* parts = Parts();
    ToFront(parts);
    if (add) {
      parts->tvMusParts->setCurrentItem(parts->tvMusParts->topLevelItem(0));
      parts->cmdAddTurns->trigger();
      Spin(10);
    }
    QTreeWidgetItem* turn = nullptr;
    for (QTreeWidgetItemIterator it(parts->tvMusParts); *it; ++it) {
      if ((*it)->text(0).startsWith("turn")) turn = *it;
    }
    if (turn == nullptr) return nullptr;
    parts->cboContextNoteGroup->setCurrentIndex(1);
    parts->tvMusParts->setCurrentItem(turn);
    Spin(10);
    if (add) parts->chkAssignPlayer->click();
    return parts;
  }

  // Types each text into the field, saves the document under a new name,
  // and opens it again.
  void Check(const TDocumentField& field) {
    for (const TText& t : texts) {
      SCOPED_TRACE(std::string(field.what) + ", " + t.what);
      const std::string path = folder + "typed" + std::to_string(++n) + field.extension;
      QWidget* box = field.open();
      ASSERT_NE(box, nullptr);
      Type(box, t.typed);
      ASSERT_EQ(TypedText(box), t.typed);
      if (field.then) field.then();
      boxes.boxes.clear();
      Choose({path});
      Trigger(act_FileSaveAs);
      Spin(10);
      chosen.clear();
      const bool refusable = field.keeps != TKeeps::fileName && OutsideLatin1(t.typed);
      if (!boxes.boxes.empty()) {
        // Refused: one box, the text as typed, nothing written.
        EXPECT_EQ(boxes.boxes.size(), 1u) << Boxes().back();
        if (refusable) EXPECT_EQ(Boxes().front(), Refusal(field.name));
        EXPECT_EQ(TypedText(box), t.typed);
        EXPECT_FALSE(std::filesystem::exists(path));
        // Mended (and what the user does next done again), the window
        // closes (its question answered No).
        Type(box, "ok");
        if (field.then) field.then();
        CloseActive();
        continue;
      }
      EXPECT_FALSE(refusable) << "saved";
      ASSERT_TRUE(std::filesystem::exists(path));
      CloseActive();
      ASSERT_NE(Open(path), nullptr);
      EXPECT_TRUE(boxes.boxes.empty()) << Boxes().front();
      QWidget* again = field.shown();
      ASSERT_NE(again, nullptr);
      EXPECT_EQ(TypedText(again), Kept(field.keeps, t.typed));
      CloseActive();
    }
    EXPECT_EQ(Windows(), 0);
  }
  // A modal dialog's field: typed, then OK. False when OK was refused: then
  // with one box, the field keeping the text as typed, and the dialog left
  // by Cancel.
  bool TypeAndOK(TOKHelpRightDlg& dialog, QWidget* field, const QString& typed, const std::string& fieldName) {
    Type(field, typed);
    boxes.boxes.clear();
    dialog.OKBtn->click();
    if (!dialog.isVisible()) return true;
    EXPECT_EQ(boxes.boxes.size(), 1u);
    if (OutsideLatin1(typed)) EXPECT_EQ(Boxes().front(), Refusal(fieldName));
    EXPECT_EQ(TypedText(field), typed);
    dialog.CancelBtn->click();
    return false;
  }
  // Runs the action; its modal dialog meets act.
  template <class Dialog>
  void WithDialog(const std::function<void()>& run, const std::function<void(Dialog&)>& act) {
    bool shown = false;
    const TModalDialogHook previous = SetModalDialogHook([&](QDialog* d) {
      auto* dialog = dynamic_cast<Dialog*>(d);
      ASSERT_NE(dialog, nullptr);
      shown = true;
      act(*dialog);
    });
    run();
    SetModalDialogHook(previous);
    EXPECT_TRUE(shown);
  }
  TFileUnit* Open(const std::string& path) {
    if (path.substr(path.size() - 4) == ".bqt") return form.OpenTableFile(path);
    if (path.substr(path.size() - 4) == ".bqy") return form.OpenPlayersFile(path);
    return form.OpenMusicFile(path);
  }

  int n = 0;
};

TEST_F(TypedDocumentTextsTest, TheTableWindowsFields) {
  const auto cell = [this](int kind) {
    return [this, kind]() -> QWidget* {
      TTableView* view = NewTable(kind, 1);
      return view != nullptr ? view->CellEditor(0, 0) : nullptr;
    };
  };
  const auto shownCell = [this]() -> QWidget* {
    TTableView* view = ShowPage(1);
    return view != nullptr ? view->CellEditor(0, 0) : nullptr;
  };
  const auto named = [this](const char* name) {
    return [this, name]() -> QWidget* {
      TTableView* view = ShowPage(0);
      return view != nullptr ? view->findChild<QWidget*>(name) : nullptr;
    };
  };
  const TDocumentField fields[] = {
      {"a text cell", "Cell in Row 1 of Column \"Column 1\"", ".bqt", TKeeps::asTyped, cell(GHDString), shownCell},
      {"a wave cell", "Cell in Row 1 of Column \"Column 1\"", ".bqt", TKeeps::asTyped, cell(GHDWave), shownCell},
      {"a file cell", "Cell in Row 1 of Column \"Column 1\"", ".bqt", TKeeps::fileName, cell(GHDFile), shownCell},
      {"a column's default", "Default Value", ".bqt", TKeeps::asTyped,
       [this]() -> QWidget* {
         TTableView* view = NewTable(GHDString, 0);
         if (view == nullptr) return nullptr;
         BoxOf(view, "Default Value")->click();
         Spin(5);
         return view->findChild<QWidget*>("DefaultEditor");
       },
       named("DefaultEditor")},
      {"a column's referenced table", "Table", ".bqt", TKeeps::asTyped,
       [this]() -> QWidget* {
         TTableView* view = NewTable(GHDString, 0);
         if (view == nullptr) return nullptr;
         view->findChild<QCheckBox*>("chkColReference")->click();
         return view->findChild<QWidget*>("cboColRefTable");
       },
       named("cboColRefTable")},
      {"a column's referenced key", "Unique Key", ".bqt", TKeeps::asTyped,
       [this]() -> QWidget* {
         TTableView* view = NewTable(GHDString, 0);
         if (view == nullptr) return nullptr;
         view->findChild<QCheckBox*>("chkColReference")->click();
         qobject_cast<QComboBox*>(view->findChild<QWidget*>("cboColRefTable"))->setEditText("Scores");
         return view->findChild<QWidget*>("cboColRefColumn");
       },
       named("cboColRefColumn")},
  };
  for (const TDocumentField& field : fields) Check(field);
}

TEST_F(TypedDocumentTextsTest, TheMusicStavesWindowsNames) {
  // The staves window beside a new music, its player set named first where the player is typed.
  const auto field = [this](QComboBox* TDlgMusic::*box, bool setFirst) {
    return [this, box, setFirst]() -> QWidget* {
      form.FileNewMuzExecute();
      Spin(20);
      TDlgMusic* staves = Staves();
      ToFront(staves);
      if (setFirst) staves->cboPlayerSet->setEditText("Band");
      return staves->*box;
    };
  };
  const auto shown = [this](QComboBox* TDlgMusic::*box) {
    return [this, box]() -> QWidget* {
      TDlgMusic* staves = Staves();
      ToFront(staves);
      return staves->*box;
    };
  };
  const TDocumentField fields[] = {
      {"a note group's player set", "Name Player Set", ".bqm", TKeeps::trimmed, field(&TDlgMusic::cboPlayerSet, false),
       shown(&TDlgMusic::cboPlayerSet)},
      {"a note group's player", "Name Player", ".bqm", TKeeps::trimmed, field(&TDlgMusic::cboPlayer, true),
       shown(&TDlgMusic::cboPlayer)},
      // A note group keeps either name without the other (the set's row above keeps the set alone).
      {"a note group's player without its set", "Name Player", ".bqm", TKeeps::trimmed,
       field(&TDlgMusic::cboPlayer, false), shown(&TDlgMusic::cboPlayer)},
      {"a note group's factory", "Process by Factory", ".bqm", TKeeps::trimmed,
       field(&TDlgMusic::cboNoteGroupFactory, false), shown(&TDlgMusic::cboNoteGroupFactory)},
      {"a staff's factory", "Process by Factory", ".bqm", TKeeps::trimmed, field(&TDlgMusic::cboStaveFactory, false),
       shown(&TDlgMusic::cboStaveFactory)},
  };
  for (const TDocumentField& f : fields) Check(f);
}

TEST_F(TypedDocumentTextsTest, TheMusicPartsWindowsPlayerOfATurn) {
  const auto field = [this](bool player) {
    return [this, player]() -> QWidget* {
      form.FileNewMuzExecute();
      Spin(20);
      TDlgMusTree* parts = PartsOnATurn(true);
      if (parts == nullptr) return nullptr;
      if (player) parts->cboPlayerSet->setEditText("Band");
      return player ? static_cast<QWidget*>(parts->cboPlayer) : parts->cboPlayerSet;
    };
  };
  const auto shown = [this](bool player) {
    return [this, player]() -> QWidget* {
      TDlgMusTree* parts = PartsOnATurn(false);
      if (parts == nullptr) return nullptr;
      return player ? static_cast<QWidget*>(parts->cboPlayer) : parts->cboPlayerSet;
    };
  };
  const TDocumentField fields[] = {
      // A turn's player is saved with both names: the player is named after the set (which empties it).
      {"a turn's player set", "Name Player Set", ".bqm", TKeeps::asTyped, field(false), shown(false),
       [this] { Parts()->cboPlayer->setEditText("Drums"); }},
      {"a turn's player", "Name Player", ".bqm", TKeeps::asTyped, field(true), shown(true)},
  };
  for (const TDocumentField& f : fields) Check(f);
}

// The players window's names: of a player, of a factory, of a player set
// and a player in it, and a sample wave (each stored as it is left).
TEST_F(TypedDocumentTextsTest, ThePlayersWindowsNames) {
  using TBoxOf = QWidget* (*)(TMDIChildDlgPlayers&);
  const auto window = [this]() { return dynamic_cast<TMDIChildDlgPlayers*>(Active()); };
  const auto field = [this, window](std::uint8_t kind, TBoxOf box) {
    return [this, window, kind, box]() -> QWidget* {
      form.FileNewPlayExecute();
      Spin(20);
      TMDIChildDlgPlayers* players = window();
      if (players == nullptr) return nullptr;
      players->pcPlayTabs->button(kind)->click();
      Spin(5);
      return box(*players);
    };
  };
  const auto shown = [window](TBoxOf box) {
    return [window, box]() -> QWidget* { return window() != nullptr ? box(*window()) : nullptr; };
  };
  const TBoxOf namePlayer = [](TMDIChildDlgPlayers& w) -> QWidget* { return w.editNamePlayer; };
  const TBoxOf factory = [](TMDIChildDlgPlayers& w) -> QWidget* { return w.cboFactory; };
  const TBoxOf playerSet = [](TMDIChildDlgPlayers& w) -> QWidget* { return w.cboPlayerSet; };
  const TBoxOf player = [](TMDIChildDlgPlayers& w) -> QWidget* { return w.cboPlayer; };
  const TBoxOf wave = [](TMDIChildDlgPlayers& w) -> QWidget* { return w.cboPlaySOSSampleWave; };
  // What the user does next: a reference names its player, which the set's box emptied.
  const auto namePlayerToo = [this, window] {
    QComboBox* box = window()->cboPlayer;
    Type(box, "Lead");
    window()->editPlayFreqFactor->setFocus();
    Spin(5);
  };
  const TDocumentField fields[] = {
      {"a player's name", "Name Player", ".bqy", TKeeps::asTyped, field(notePlayerMidi, namePlayer),
       shown(namePlayer)},
      {"a factory", "Name Factory", ".bqy", TKeeps::asTyped, field(notePlayerFactory, factory), shown(factory)},
      {"a player set", "Name Player Set", ".bqy", TKeeps::asTyped, field(notePlayerReference, playerSet),
       shown(playerSet), namePlayerToo},
      {"a player of a set", "Name Player", ".bqy", TKeeps::asTyped, field(notePlayerReference, player),
       shown(player)},
      {"a sample wave", "Sample Wave", ".bqy", TKeeps::trimmed, field(notePlayerSimpleSampler, wave), shown(wave)},
  };
  for (const TDocumentField& f : fields) Check(f);
}

// A turn's player is kept by the music file with both names or not at all:
// an assignment left with one name empty, or one the file would not keep,
// is refused where it is left (the box, another node, a save) with the box
// that names the empty field, and both names stay as typed; the user's word
// (Assign Player unchecked) discards it. Whole, it is saved and opens again
// as typed.
TEST_F(TypedDocumentTextsTest, TheMusicPartsWindowsHalfPlayerOfATurn) {
  const auto save = [this](TDlgMusTree*, const std::string& path) {
    Choose({path});
    Trigger(act_FileSaveAs);
    Spin(10);
    chosen.clear();
  };
  const auto leave = [](TDlgMusTree* parts, const std::string&) {
    parts->editVolFactorInput->setFocus();
    Spin(10);
  };
  const auto anotherNode = [](TDlgMusTree* parts, const std::string&) {
    parts->tvMusParts->setCurrentItem(parts->tvMusParts->topLevelItem(0));
    Spin(10);
  };
  const std::string empty = "Field should not be empty.";
  const struct {
    const char* what;
    const char* set;     // typed into its box; null: left as Assign Player showed it
    const char* player;  // the same (after the set, which empties it)
    std::function<void(TDlgMusTree*, const std::string&)> road;
    std::string box;  // the refusal's, or none
  } cases[] = {
      {"a set without its player, saved", "Band", nullptr, save, "In Name Player: " + empty},
      {"a player without its set, saved", nullptr, "Drums", save, "In Name Player Set: " + empty},
      {"a set with its player left empty", "Band", "", leave, "In Name Player: " + empty},
      {"a set without its player, another node chosen", "Band", nullptr, anotherNode, "In Name Player: " + empty},
      {"a set of a control character", "\x1b", "Drums", save,
       "In Name Player Set: The text cannot be saved: it holds only control characters, which a file cannot keep."},
      {"both names", "Band", "Drums", save, ""},
      {"both names with blanks at their ends", " Band ", " Drums ", save, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = folder + "turn" + std::to_string(++n) + ".bqm";
    form.FileNewMuzExecute();
    Spin(20);
    TDlgMusTree* parts = PartsOnATurn(true);
    ASSERT_NE(parts, nullptr);
    ASSERT_TRUE(parts->chkAssignPlayer->isChecked());
    if (c.set != nullptr) Type(parts->cboPlayerSet, QString::fromLatin1(c.set));
    if (c.player != nullptr) Type(parts->cboPlayer, QString::fromLatin1(c.player));
    const QString set = parts->cboPlayerSet->currentText();
    const QString player = parts->cboPlayer->currentText();
    boxes.boxes.clear();
    c.road(parts, path);
    if (!c.box.empty()) {
      EXPECT_EQ(Boxes(), std::vector<std::string>{"Input Error|" + c.box});
      EXPECT_FALSE(std::filesystem::exists(path));
      // The turn stays shown, its assignment as typed.
      ASSERT_NE(parts->tvMusParts->currentItem(), nullptr);
      EXPECT_TRUE(parts->tvMusParts->currentItem()->text(0).startsWith("turn"));
      EXPECT_TRUE(parts->chkAssignPlayer->isChecked());
      EXPECT_EQ(parts->cboPlayerSet->currentText(), set);
      EXPECT_EQ(parts->cboPlayer->currentText(), player);
      // The user's word: no player of its own for the turn.
      parts->chkAssignPlayer->click();
      Spin(5);
      boxes.boxes.clear();
      save(parts, path);
      EXPECT_EQ(Boxes(), std::vector<std::string>());
    } else {
      EXPECT_EQ(Boxes(), std::vector<std::string>());
    }
    ASSERT_TRUE(std::filesystem::exists(path));
    CloseActive();
    ASSERT_NE(Open(path), nullptr);
    parts = PartsOnATurn(false);
    ASSERT_NE(parts, nullptr);
    EXPECT_EQ(parts->chkAssignPlayer->isChecked(), c.box.empty());
    if (c.box.empty()) {
      EXPECT_EQ(parts->cboPlayerSet->currentText(), set);
      EXPECT_EQ(parts->cboPlayer->currentText(), player);
    }
    CloseActive();
  }
  EXPECT_EQ(Windows(), 0);
}

// The node's "Set Input Values" dialog: its text and its sound field.
TEST_F(TypedDocumentTextsTest, TheInputValuesOfANode) {
  TFactoryObjectPopup* popup = nullptr;
  for (QObject* child : Factories()->children()) {
    if (auto* p = dynamic_cast<TFactoryObjectPopup*>(child)) popup = p;
  }
  ASSERT_NE(popup, nullptr);
  const auto rowOf = [](const TDlgSntValuesTypes& dialog, const char* name) -> QWidget* {
    for (int i = 0; i < dialog.RowCount(); ++i)
      if (dialog.Row(i).Caption == name) return dialog.Row(i).Editor;
    return nullptr;
  };
  for (const char* input : {"Text", "Sound"}) {
    for (const TText& t : texts) {
      SCOPED_TRACE(std::string(input) + ", " + t.what);
      const std::string path = folder + "typed" + std::to_string(++n) + ".bqf";
      auto* factory = new TUnitSountory("Typed " + std::to_string(n), "");
      TSountoryNodeBuiltin* node = Node(*factory, "Node", {40, 40, 160, 120});
      NIn(node, "Text", GHDString);
      NIn(node, "Sound", GHDWave);
      Factories()->AddFactory(factory);
      Factories()->ShowFactory(factory);
      bool taken = false;
      // A right click on the node, then "Set Input Values".
      const auto openValues = [&] {
        TViewSountory* view = Factories()->View();
        Factories()->ContentMouseDown(Qt::RightButton, 100 - view->HorzPosition(), 80 - view->VertPosition(),
                                      view->HorzPosition(), view->VertPosition());
        QApplication::processEvents();
        popup->Menu()->close();
        ASSERT_EQ(popup->Fitted().HitKind, sntSountoryObjectNode);
        popup->Execute(pmuSetInputValues);
      };
      WithDialog<TDlgSntValuesTypes>(openValues, [&](TDlgSntValuesTypes& dialog) {
        taken = TypeAndOK(dialog, rowOf(dialog, input), t.typed, input);
      });
      // A sound names a wave: nothing is refused as naming none.
      EXPECT_EQ(taken, !OutsideLatin1(t.typed) && !(input == std::string("Sound") && t.typed.isEmpty()));
      if (!taken)
        EXPECT_EQ(Boxes().back(), OutsideLatin1(t.typed) ? Refusal(input) : "Input Error|Wave Field \"Sound\" has no value.");
      if (!taken) continue;
      boxes.boxes.clear();
      if (!factory->SaveToFile(path)) {
        EXPECT_EQ(boxes.boxes.size(), 1u);
        continue;
      }
      // Opened again, the dialog shows the value as typed.
      TUnitSountory again("", path);
      std::string error;
      ASSERT_TRUE(again.LoadFromFile(error)) << error;
      TSountoryNode* read = again.FindNode("Node", nullptr);
      ASSERT_NE(read, nullptr);
      TDlgSntValuesTypes shown(nullptr, read, {});
      shown.show();
      ASSERT_NE(rowOf(shown, input), nullptr);
      EXPECT_EQ(TypedText(rowOf(shown, input)), t.typed);
    }
  }
}

// "Project Settings": the name of the factory the project starts.
TEST_F(TypedDocumentTextsTest, TheProjectsStartFactory) {
  for (const TText& t : texts) {
    SCOPED_TRACE(t.what);
    const std::string project = folder + "typed" + std::to_string(++n) + ".bqp";
    Choose({project});
    Trigger(act_ProjectNew);
    bool taken = false;
    WithDialog<TDlgProjectSettings>([&] { Trigger(act_ProjectSettings); },
                                    [&](TDlgProjectSettings& dialog) {
                                      // A new project keeps the main run of the one before.
                                      if (!dialog.chkHasMainRun->isChecked()) dialog.chkHasMainRun->click();
                                      taken = TypeAndOK(dialog, dialog.cboStartFactory, t.typed, "Start Factory");
                                    });
    EXPECT_EQ(taken, !OutsideLatin1(t.typed));
    if (!taken) continue;
    boxes.boxes.clear();
    Trigger(act_ProjectSave);
    Spin(10);
    if (!boxes.boxes.empty()) {
      // Refused by the save: one box, nothing written; then given up.
      EXPECT_EQ(boxes.boxes.size(), 1u);
      EXPECT_FALSE(std::filesystem::exists(project));
      ProjectManager->ClearMainRun();
      Trigger(act_ProjectClose);
      continue;
    }
    Trigger(act_ProjectClose);
    Choose({project});
    Trigger(act_ProjectOpen);
    Spin(10);
    EXPECT_EQ(Boxes(), std::vector<std::string>());
    WithDialog<TDlgProjectSettings>([&] { Trigger(act_ProjectSettings); },
                                    [&](TDlgProjectSettings& dialog) {
                                      EXPECT_EQ(TypedText(dialog.cboStartFactory), t.typed);
                                      dialog.CancelBtn->click();
                                    });
  }
  Trigger(act_ProjectClose);
}

}  // namespace
