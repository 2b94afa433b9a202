// The modeless dialogs: showing and hiding, following the active window,
// notifications only while shown, the music dialogs closed while a job
// runs, their placement in project elements, and the Edit-name dialog
// renaming documents.
#include <QMainWindow>
#include <QMdiArea>
#include <QScreen>
#include <QTest>
#include <algorithm>

#include <gtest/gtest.h>

#include "app/DEditName.h"
#include "app/MainActionSet.h"
#include "app/StandInDialogs.h"
#include "foundation/Files/xmlitem.h"
#include "tests/app/appsupport.h"
#include "tests/app/testdocs.h"
#include "tests/support/recording_sink.h"
#include "tests/support/shown.h"
#include "tests/support/typed_keys.h"

namespace {

// Drives the modeless dialogs through a bare main window instead of the program's own. Frame
// builds the window, its MDI area and a TMainActionSet, and the tests reach the dialogs through
// the action set, by triggering actions or by calling D(). The engine byte is what the action set
// reads as the engine's state, so a test that starts or ends a job sets it first and then calls
// SetRunState. Placement and ChildNames build and list the XML elements in which a project keeps
// the places of the dialogs.
struct Frame {
  Frame() {
    form.resize(900, 600);
    area = new QMdiArea(&form);
    form.setCentralWidget(area);
    set = std::make_unique<TMainActionSet>(&form, area, &closing);
    // The hook holds this Frame's address, so a Frame must stay where it was built.
    set->Hooks.EngineState = [this] { return engine; };
    form.show();
  }
  TModelessDialogs& D() { return set->Dialogs(); }
  // Declared before the action set, so the set is destroyed while the window and the area it owns
  // still exist.
  QMainWindow form;
  QMdiArea* area;
  TMDIChildBrumaphon* closing = nullptr;
  std::unique_ptr<TMainActionSet> set;
  std::uint8_t engine = 0;
};

// A select-and-zoom dialog that records what it is told.
class SpySelZoom : public TStandInSelZoom {
 public:
  using TStandInSelZoom::TStandInSelZoom;
  void ActiveChildChanged(TMDIChildBrumaphon* w) override {
    ++activations;
    window = w;
  }
  void UpdateSelection(TMDIChildBrumaphon*) override { ++selections; }
  // Starts as a pointer that is neither null nor a window, so that a notice of null differs from
  // no notice at all. It is compared, never followed.
  TMDIChildBrumaphon* window = reinterpret_cast<TMDIChildBrumaphon*>(1);
  int activations = 0, selections = 0;
};

// The children keep the order of the list, which matters to readers that expect Left, Top and
// Width in turn. The caller takes the element and hands it to a parent with Add.
TXMLComplexElement* Placement(const char* name, std::initializer_list<std::pair<const char*, const char*>> values) {
  auto* element = new TXMLComplexElement(name);
  for (auto [n, v] : values) element->Add(new TXMLStringElement(n, v));
  return element;
}

// Follows the sibling chain, so a comparison with the result checks the order of the elements as
// well as their names.
std::vector<std::string> ChildNames(TXMLItem* element) {
  std::vector<std::string> names;
  for (TXMLItem* c = element->GetFirstChild(); c != nullptr; c = c->next) names.push_back(c->GetElement());
  return names;
}

}  // namespace

TEST(ModelessDialogs, ToggleCreatesOnceAndClosingOnlyHides) {
  Frame f;
  EXPECT_FALSE(f.D().IsShown(dlgEditName));
  // Null here, since the dialog is made at the first showing.
  EXPECT_EQ(f.D().EditName(), nullptr);
  f.set->Action(act_EditNameAction)->trigger();
  ASSERT_NE(f.D().EditName(), nullptr);
  EXPECT_TRUE(f.D().IsShown(dlgEditName));
  // Showing gets a turn of the event loop before its check mark is read; hiding must clear the
  // mark at once, so no Spin stands before that check.
  Spin(20);
  EXPECT_TRUE(f.set->Action(act_EditNameAction)->isChecked());
  TDlgEditName* first = f.D().EditName();
  f.set->Action(act_EditNameAction)->trigger();
  EXPECT_FALSE(f.D().IsShown(dlgEditName));
  EXPECT_EQ(f.D().EditName(), first);
  EXPECT_FALSE(f.set->Action(act_EditNameAction)->isChecked());
  std::unique_ptr<TXMLComplexElement> xml(f.D().WriteXml());
  EXPECT_EQ(xml->GetElement(), "ModelessDialogs");
  // Hidden dialogs are not written, though the dialog object still exists.
  EXPECT_TRUE(ChildNames(xml.get()).empty());
  f.D().ToggleDialog(dlgEditName);
  EXPECT_EQ(f.D().EditName(), first);
  // Closing the dialog itself takes the check mark away at once.
  Spin(20);
  EXPECT_TRUE(f.set->Action(act_EditNameAction)->isChecked());
  first->close();
  EXPECT_FALSE(f.set->Action(act_EditNameAction)->isChecked());
}

TEST(ModelessDialogs, PlacementRoundTripsThroughTheProjectElement) {
  Frame f;
  f.D().ShowDialog(dlgSelZoom, true);
  f.D().ShowDialog(dlgMusTree, true);
  f.D().ShowDialog(dlgEditName, true);
  // Places are those of the insides, without the frames the window system adds.
  f.D().SelZoom()->Form()->setGeometry(QRect(QPoint(40, 50), f.D().SelZoom()->Form()->size()));
  f.D().Parts()->Form()->setGeometry(300, 120, 330, 410);
  f.D().EditName()->setGeometry(60, 500, 400, 80);
  std::unique_ptr<TXMLComplexElement> xml(f.D().WriteXml());
  EXPECT_EQ(ChildNames(xml.get()), (std::vector<std::string>{"DlgSelZoom", "DlgMusTree", "DlgEditName"}));
  EXPECT_EQ(ChildNames(xml->GetChild("DlgMusTree")), (std::vector<std::string>{"Left", "Top", "Width", "Height"}));
  // No Height is written for this dialog: it has a fixed height of 80.
  EXPECT_EQ(ChildNames(xml->GetChild("DlgEditName")), (std::vector<std::string>{"Left", "Top", "Width"}));
  EXPECT_EQ(xml->GetChild("DlgSelZoom")->GetChild("Left")->GetText(), "40");
  EXPECT_EQ(xml->GetChild("DlgSelZoom")->GetChild("Top")->GetText(), "50");
  EXPECT_EQ(xml->GetChild("DlgEditName")->GetChild("Top")->GetText(), "500");

  Frame g;
  // Shown beforehand and missing in the XML, so reading has to hide it: the element describes the
  // whole set of shown dialogs, not additions to it.
  g.D().ShowDialog(dlgMusStave, true);
  std::string error;
  std::int32_t line = 0, column = 0;
  ASSERT_TRUE(g.D().ReadXml(xml.get(), error, line, column)) << error;
  EXPECT_TRUE(g.D().IsShown(dlgSelZoom));
  EXPECT_FALSE(g.D().IsShown(dlgMusStave));
  EXPECT_TRUE(g.D().IsShown(dlgMusTree));
  EXPECT_TRUE(g.D().IsShown(dlgEditName));
  EXPECT_EQ(g.D().SelZoom()->Form()->geometry().topLeft(), QPoint(40, 50));
  EXPECT_EQ(g.D().Parts()->Form()->geometry(), QRect(300, 120, 330, 410));
  EXPECT_EQ(g.D().EditName()->geometry(), QRect(60, 500, 400, 80));
  // Each stands where the other's stood, frame and all.
  EXPECT_EQ(g.D().SelZoom()->Form()->frameGeometry().topLeft(), f.D().SelZoom()->Form()->frameGeometry().topLeft());
  EXPECT_EQ(g.D().EditName()->frameGeometry(), f.D().EditName()->frameGeometry());
}

TEST(ModelessDialogs, ReadingOnlyTheMusicPartsAndABadValue) {
  Frame f;
  // The main window framed, as it is when a project is read.
  ASSERT_TRUE(WaitUntilShown(&f.form));
  f.D().ShowDialog(dlgSelZoom, true);
  f.D().ShowDialog(dlgEditName, true);
  TXMLComplexElement only("ModelessDialogs");
  only.Add(Placement("DlgMusTree", {{"Left", "10"}, {"Top", "20"}, {"Width", "300"}, {"Height", "200"}}));
  std::string error;
  std::int32_t line = 0, column = 0;
  ASSERT_TRUE(f.D().ReadXml(&only, error, line, column)) << error;
  EXPECT_FALSE(f.D().IsShown(dlgSelZoom));
  EXPECT_FALSE(f.D().IsShown(dlgMusStave));
  EXPECT_TRUE(f.D().IsShown(dlgMusTree));
  EXPECT_FALSE(f.D().IsShown(dlgEditName));
  // The inside where it was, unless that puts the frame past the screen's
  // edge, once the window manager has framed and placed it.
  QWidget* parts = f.D().Parts()->Form();
  ASSERT_TRUE(WaitUntilShown(parts));
  // Worked out anew at each try, because the frame's thickness is known only after the window
  // manager has added it. With a left border of 5, a title bar of 30 and a screen starting at 0,0,
  // the inside belongs at max(10, 5) = 10 and max(20, 30) = 30.
  const auto wanted = [parts] {
    const QRect screen = parts->screen()->availableGeometry();
    const QPoint frame = parts->geometry().topLeft() - parts->frameGeometry().topLeft();
    return QRect(QPoint(std::max(10, screen.left() + frame.x()), std::max(20, screen.top() + frame.y())),
                 QSize(300, 200));
  };
  EXPECT_TRUE(SpinUntil([&] { return parts->geometry() == wanted(); }))
      << "at " << parts->x() << "," << parts->y() << " (inside " << parts->geometry().x() << ","
      << parts->geometry().y() << "), wanted inside at " << wanted().x() << "," << wanted().y();

  TXMLComplexElement bad("ModelessDialogs");
  bad.Add(Placement("DlgSelZoom", {{"Left", "5"}, {"Top", "6"}}));
  TXMLComplexElement* staves = Placement("DlgMusStave", {{"Left", "left"}, {"Top", "6"}});
  // Gives the bad element a place in the text; the failed read must report this line and column.
  staves->GetFirstChild()->SetPosition(7, 9);
  bad.Add(staves);
  // The read fails at the bad value without undoing what came before it. The staves dialog is
  // shown too, although its own place could not be read.
  EXPECT_FALSE(f.D().ReadXml(&bad, error, line, column));
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(line, 7);
  EXPECT_EQ(column, 9);
  EXPECT_TRUE(f.D().IsShown(dlgSelZoom));  // handled before the failure
  EXPECT_TRUE(f.D().IsShown(dlgMusStave));

  // The Edit-name placement needs Left, Top and Width in this order.
  TXMLComplexElement wrong("ModelessDialogs");
  // Top is left out, so Width comes where Top is expected and the read fails.
  wrong.Add(Placement("DlgEditName", {{"Left", "1"}, {"Width", "300"}}));
  EXPECT_FALSE(f.D().ReadXml(&wrong, error, line, column));
}

TEST(ModelessDialogs, DialogsFollowTheActiveWindowAndHearOnlyWhileShown) {
  Frame f;
  SpySelZoom* spy = nullptr;
  // Set before the first showing, since that is when the dialog is made. The lambda also keeps the
  // new spy's address for the checks below.
  f.D().CreateSelZoom = [&spy](QWidget* owner) { return spy = new SpySelZoom(owner); };
  f.D().ShowDialog(dlgSelZoom, true);
  f.D().ShowDialog(dlgEditName, true);
  TMDIChildBrumaphon* wave = OpenTestWindow(f.area, new TestWaveDoc("Wave 1"));
  EXPECT_EQ(spy->window, wave);
  EXPECT_EQ(f.D().EditName()->ActiveFileUnit.Get(), wave->Document);
  f.D().SelZoomSelectionChanged(wave);
  EXPECT_EQ(spy->selections, 1);
  f.D().ShowDialog(dlgSelZoom, false);
  // The count stays at 1: a hidden dialog is not told of selection changes.
  f.D().SelZoomSelectionChanged(wave);
  EXPECT_EQ(spy->selections, 1);
  // A hidden dialog that exists still loses its document to a table window.
  TMDIChildBrumaphon* table = OpenTestWindow(f.area, new TestListDoc(DocumentKindTable, "Table 1"));
  EXPECT_EQ(spy->window, nullptr);
  EXPECT_EQ(f.D().EditName()->ActiveFileUnit.Get(), table->Document);
  EXPECT_EQ(f.D().EditName()->editName->text(), "Table 1");
  // The factories window: the Edit-name dialog shows its current factory, or nothing.
  TestListDoc factory(DocumentKindFactory, "Factory 1");
  TFileUnit* current = &factory;
  // The dialog asks this function for the factory on activation, and the lambda reads the local
  // variable, so setting current to null later changes the answer.
  f.D().EditName()->CurrentFactory = [&current] { return current; };
  f.set->ActivateFactoriesWindow();
  EXPECT_EQ(f.D().EditName()->editName->text(), "Factory 1");
  current = nullptr;
  f.set->ActivateFactoriesWindow();
  EXPECT_EQ(f.D().EditName()->editName->text(), "");
  EXPECT_FALSE(f.D().EditName()->btnOk->isEnabled());
  EXPECT_FALSE(f.D().EditName()->btnCancel->isEnabled());
}

TEST(EditNameDialog, RenamesTheDocumentOrPutsTheOldNameBack) {
  Frame f;
  RecordingSink sink;
  // This second document exists to make its name a taken one.
  OpenTestWindow(f.area, new TestWaveDoc("Other"));
  TMDIChildBrumaphon* window = OpenTestWindow(f.area, new TestWaveDoc("Wave 1"));
  f.set->Action(act_EditNameAction)->trigger();
  TDlgEditName* dialog = f.D().EditName();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->windowTitle(), "Edit Name");
  EXPECT_EQ(dialog->editName->text(), "Wave 1");  // a new dialog serves the active window

  dialog->editName->setText("Drums");
  QTest::keyClick(dialog->editName, Qt::Key_Return);
  EXPECT_EQ(window->Document->Name, "Drums");
  EXPECT_EQ(window->windowTitle(), "Drums");

  dialog->editName->setText("Other");
  dialog->btnOk->click();
  ASSERT_EQ(sink.messages().size(), 1u);
  EXPECT_EQ(sink.messages()[0].text, "A window with name \"Other\" already exists.");
  EXPECT_EQ(sink.messages()[0].caption, "Error");
  EXPECT_EQ(window->Document->Name, "Drums");
  EXPECT_EQ(dialog->editName->text(), "Drums");

  dialog->editName->setText("Typed");
  dialog->btnCancel->click();
  EXPECT_EQ(dialog->editName->text(), "Drums");

  // A document keeps a name: an empty one, or one of blanks alone, is
  // refused as the other name boxes refuse it.
  std::size_t shown = 1;
  // The counter starts at 1 for the box about the taken name and goes up with each refusal: 4
  // after the three blanks, 6 after the two texts below. The accepted names at the end must leave
  // it at 6.
  for (const char* blank : {"", " ", "  \t "}) {
    dialog->editName->setText(blank);
    dialog->btnOk->click();
    EXPECT_EQ(window->Document->Name, "Drums") << '"' << blank << '"';
    ASSERT_EQ(sink.messages().size(), ++shown);
    EXPECT_EQ(sink.messages().back().text, "In Name: Field should not be empty.");
    EXPECT_EQ(sink.messages().back().caption, "Input Error");
    EXPECT_EQ(dialog->editName->text(), "Drums");
  }
  // A character no document can store is refused with a box that says so,
  // never turned into "?": the field keeps what was typed, and what the user
  // types next.
  auto type = [dialog](const QString& text) {
    dialog->editName->selectAll();
    TypeKeys(dialog->editName, text);
  };
  // Both texts hold a character beyond U+00FF, the last of Latin-1. The second takes two UTF-16
  // units in a QString, yet the message has to name it as the one character U+1F941.
  for (const QString& beyond : {QString::fromUtf8("Dr\u20acms"), QString::fromUtf8("\U0001F941")}) {
    type(beyond);
    dialog->btnOk->click();
    EXPECT_EQ(window->Document->Name, "Drums");
    ASSERT_EQ(sink.messages().size(), ++shown);
    EXPECT_EQ(sink.messages().back().caption, "Input Error");
    EXPECT_EQ(dialog->editName->text(), beyond);
  }
  EXPECT_EQ(sink.messages().back().text,
            "In Name: The text holds the character U+1F941, which a document cannot store: documents hold only the "
            "characters of ISO-8859-1 (Latin-1).");
  // Any other name is taken as it is typed, Latin-1 letters among them.
  type(QString::fromLatin1("Tromm\xe9"));
  dialog->btnOk->click();
  // The accented letter is stored as the single Latin-1 byte E9.
  EXPECT_EQ(window->Document->Name, "Tromm\xe9");
  EXPECT_EQ(sink.messages().size(), shown);
  // Blanks around a name are kept; only a name made of nothing else is refused.
  type(" Drums 2 ");
  dialog->btnOk->click();
  EXPECT_EQ(window->Document->Name, " Drums 2 ");
  EXPECT_EQ(sink.messages().size(), shown);
}

TEST(ModelessDialogs, AJobClosesTheMusicDialogsAndShowsAgainThoseThatWereShown) {
  Frame f;
  // The two low bits of shown pick the dialogs: 1 is the staves, 2 the tree, so 0 to 3 covers the
  // four combinations. Both are set each time, since the previous round leaves its own state
  // behind.
  for (int shown = 0; shown < 4; ++shown) {
    SCOPED_TRACE(shown);
    f.D().ShowDialog(dlgMusStave, (shown & 1) != 0);
    f.D().ShowDialog(dlgMusTree, (shown & 2) != 0);
    f.D().ShowDialog(dlgEditName, true);
    f.engine = 1;
    f.set->SetRunState(1);
    EXPECT_FALSE(f.D().IsShown(dlgMusStave));
    EXPECT_FALSE(f.D().IsShown(dlgMusTree));
    // The other dialogs stay, only not editable.
    EXPECT_TRUE(f.D().IsShown(dlgEditName));
    f.engine = 3;
    f.set->SetRunState(0);
    EXPECT_EQ(f.D().IsShown(dlgMusStave), (shown & 1) != 0);
    EXPECT_EQ(f.D().IsShown(dlgMusTree), (shown & 2) != 0);
    EXPECT_TRUE(f.D().IsShown(dlgEditName));
  }
}

TEST(EditNameDialog, DisabledWhileAJobRunsAndPlacedFromAProject) {
  Frame f;
  OpenTestWindow(f.area, new TestWaveDoc("Wave 1"));
  f.D().ShowDialog(dlgEditName, true);
  TDlgEditName* dialog = f.D().EditName();
  f.engine = 1;
  f.set->SetRunState(1);
  EXPECT_FALSE(dialog->editName->isEnabled());
  EXPECT_FALSE(dialog->btnOk->isEnabled());
  // Cancel stays usable during a job: it puts the old name back and renames nothing.
  EXPECT_TRUE(dialog->btnCancel->isEnabled());
  EXPECT_EQ(dialog->editName->text(), "Wave 1");
  // A window activated during the job shows its name, still not editable.
  OpenTestWindow(f.area, new TestWaveDoc("Wave 2"));
  EXPECT_EQ(dialog->editName->text(), "Wave 2");
  EXPECT_FALSE(dialog->btnOk->isEnabled());
  f.engine = 3;
  f.set->SetRunState(0);
  EXPECT_TRUE(dialog->editName->isEnabled());
  EXPECT_TRUE(dialog->btnOk->isEnabled());

  TXMLComplexElement place("DlgEditName");
  place.Add(new TXMLStringElement("Left", "20"));
  place.Add(new TXMLStringElement("Top", "30"));
  place.Add(new TXMLStringElement("Width", "250"));
  std::string error;
  std::int32_t line = 0, column = 0;
  // LoadPosition gets the first child and goes on along its siblings, so the three elements must
  // be added in the order Left, Top, Width.
  ASSERT_TRUE(dialog->LoadPosition(place.GetFirstChild(), error, line, column)) << error;
  EXPECT_EQ(dialog->geometry(), QRect(20, 30, 250, 80));
  // Widths are kept between 190 and 800; the height stays 80.
  TXMLComplexElement wide("DlgEditName");
  wide.Add(new TXMLStringElement("Left", "20"));
  wide.Add(new TXMLStringElement("Top", "30"));
  wide.Add(new TXMLStringElement("Width", "5000"));
  ASSERT_TRUE(dialog->LoadPosition(wide.GetFirstChild(), error, line, column));
  // The 5000 asked for is cut to the upper limit.
  EXPECT_EQ(dialog->size(), QSize(800, 80));
}
