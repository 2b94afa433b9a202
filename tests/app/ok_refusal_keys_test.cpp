// Every dialog whose OK reads typed values: a value its reader refuses, or
// one the dialog's own check refuses (out of its range, a name another holds),
// typed and left on another page of the dialog where it has pages, then a
// click on OK. The box comes once, is answered with Enter, and the keys are
// back in the field refused, on its page, with the text as typed: the next key
// typed goes on the end of it.
#include <QApplication>
#include <QComboBox>
#include <QCheckBox>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QWindow>
#include <functional>
#include <memory>

#include "app/DPref.h"
#include "app/ChildMuz.h"
#include "app/SelZoomForm.h"
#include "factory/sntInOut.h"
#include "factory/ui/DColumnInOut.h"
#include "factory/ui/DResetDie.h"
#include "factory/ui/DSntBuiltinNodeProps.h"
#include "factory/ui/DSntCreate.h"
#include "factory/ui/DSntInOut.h"
#include "factory/ui/DSntIOSequence.h"
#include "factory/ui/DSntSountoryProps.h"
#include "factory/ui/DSntUserNodeProps.h"
#include "factory/ui/DSntValuesTypes.h"
#include "factory/unitTable.h"
#include "music/MuzData.h"
#include "music/MuzTreePart.h"
#include "music/ui/DMusMergeSingleParts.h"
#include "music/unitmuz.h"
#include "project/ui/DProjectSettings.h"
#include "tests/app/keyed_boxes.h"
#include "tests/app/typed_text_fixture.h"
#include "tests/factory/factory_fixture.h"
#include "tests/factory/table_fixture.h"
#include "tests/support/dialog_driver.h"
#include "tests/support/typed_keys.h"
#include "wave/ui/DEchoProps.h"
#include "wave/ui/DEnvelopeProps.h"
#include "wave/ui/DFilterProps.h"
#include "wave/ui/DGeneratorProps.h"
#include "wave/ui/DLevelProps.h"
#include "wave/ui/DMFreqProps.h"
#include "wave/ui/DSelZoom.h"
#include "wave/ui/DTimeProps.h"
#include "wave/ui/DVoldViewProps.h"
#include "wave/ui/DWaveViewProps.h"
#include "widgets/ControlText.h"
#include "widgets/RadioGroup.h"

namespace {

using TMake = std::function<TDialogForm*()>;
using TField = std::function<QWidget*(TDialogForm&)>;

// One row of the test: how to make a dialog, which field to spoil, what to type into it and how
// the box must begin. A row that leaves out the last two types "x?" and accepts an "Input Error"
// box with whatever text; a row that checks one certain refusal gives the text too.
struct TOKRead {
  const char* dialog;
  // Gives a bare new dialog; the test takes ownership of it in a unique_ptr.
  TMake make;
  // Called while the dialog is up, so it may also click radio buttons or fill other fields to
  // reach the state in which the value is refused.
  TField field;  // the field to type into, its page shown
  QString typed = "x?";
  // How the box begins: its caption, "|", its text.
  std::string box = "Input Error|";
};

// The first value field a parameter dialog shows.
QWidget* FirstValueEdit(TDialogForm& dialog) {
  // isVisible holds just for a widget on screen, so this works after the dialog is shown and
  // passes over fields on hidden pages. A line edit without the "shownValueNumber" property gives
  // an invalid QVariant and is passed over too.
  for (QLineEdit* edit : dialog.findChildren<QLineEdit*>())
    if (edit->isVisible() && edit->isEnabled() && !edit->isReadOnly() && edit->property("shownValueNumber").isValid())
      return edit;
  // A null field ends the row at the ASSERT_NE in TypeOKAndSeven.
  return nullptr;
}

// Turns a function on one dialog class into the general TField of a row. Dialog is named at the
// call, which lets a lambda convert to the std::function parameter.
template <class Dialog>
TField FieldOf(std::function<QWidget*(Dialog&)> field) {
  // The cast is to a reference, so a row whose make and field disagree on the dialog's class
  // throws std::bad_cast instead of going on with a null pointer.
  return [field](TDialogForm& d) { return field(dynamic_cast<Dialog&>(d)); };
}

// A wave parameter dialog made on its default settings (over a range of a
// second where it takes one), its first value field typed into.
template <class Dialog, class Props, class... Args>
TOKRead WaveDialog(const char* name, Args... args) {
  // The name is for the trace. The further arguments are copied into the lambda and handed to the
  // constructor between the parent and the settings: Rotate with 1.0 becomes
  // TDlgRotateProps(MainForm, 1.0, props).
  return {name,
          [=] {
            Props props;
            // The requires test is settled for each settings type as it compiles, so a type
            // without SelSeconds drops the assignment instead of failing to build.
            if constexpr (requires { props.SelSeconds; }) props.SelSeconds = 1.0;
            return new Dialog(MainForm, args..., props);
          },
          FirstValueEdit};
}

// A composite field, such as an editable combo box, may have the focus in a child of it, so an
// ancestor of the focus widget counts as well. isAncestorOf is false for the widget itself, hence
// the separate comparison.
bool HasKeys(const QWidget* field) {
  const QWidget* focus = QApplication::focusWidget();
  return focus != nullptr && (focus == field || field->isAncestorOf(focus));
}

// Holds what the dialogs are opened on: a wave, a music document, a table and two factories. The
// rows of the test share them, so names and values set here are what later rows clash with or stay
// inside of.
class OKRefusalKeys : public TypedTextWindowsTest {
 protected:
  OKRefusalKeys() {
    // Opened before the music, which makes it the first subwindow in creation order; SelZoom
    // relies on that. Its length matters as well: the Select and Zoom rows take 10 s as past its
    // end.
    wave = form.OpenWaveDocument(0, WriteWave("half.wav", 1, 22050), "");
    form.FileNewMuzExecute();
    Spin(20);
    // The new music window must be the active one by now, hence the spin before; the cast's result
    // is used without a check.
    music = dynamic_cast<TMDIChildMuz*>(Active())->GetUnitMuz();
    for (const char* name : {"A", "B"}) tables::AddColumn(table, name, GHDInteger);
    used.SetSntRoleKind(sntRoleFree);
    plus = Node(factory, "Plus", {40, 40, 160, 120}, builtinPlus);
    // The "Input Values of Node" row finds its editor by the caption "Operand 2", so these names
    // must stay as they are there.
    NIn(plus, "Operand 1");
    NIn(plus, "Operand 2");
    // Here for its name: a row renames the node "Plus" to "Times" and expects the refusal of a
    // name already held.
    Node(factory, "Times", {200, 40, 320, 120}, builtinPlus);
    In(factory, "Start");
    result = Out(factory, "Result");
    // Holds the name that a later row types for the output "Result".
    Out(factory, "Second");
  }

  // Types into the field as the user does, looks at another page, clicks OK
  // and answers the box with Enter; then types 7.
  void TypeOKAndSeven(TDialogForm& dialog, const TOKRead& row) {
    // Keys go to the active window, so the dialog has to be that before a field is looked up or
    // typed into. The ASSERT checks leave just this function; the dialog is then still open and is
    // closed by the driver.
    ToFront(&dialog);
    ASSERT_TRUE(SpinUntil([&] { return QApplication::activeWindow() == &dialog; }));
    QWidget* field = row.field(dialog);
    ASSERT_NE(field, nullptr);
    field->setFocus(Qt::MouseFocusReason);
    // Selects the old text so that the first key typed replaces it.
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    TypeKeys(field, row.typed);
    // Makes sure the field took the keys as they are, so that a later difference in the text comes
    // from OK and its box, not from the typing.
    ASSERT_EQ(TypedText(field), row.typed);
    QTabWidget* pages = dialog.findChild<QTabWidget*>();
    // A dialog may have no tabs, or have the field outside them; then no page is changed and none
    // is compared.
    const bool paged = pages != nullptr && pages->isAncestorOf(field);
    // Kept as a widget, to be compared with the current page once the box has gone.
    QWidget* page = paged ? pages->currentWidget() : nullptr;
    if (paged) {
      for (int i = 0; i < pages->count(); ++i)
        if (i != pages->currentIndex() && pages->isTabVisible(i)) pages->setCurrentIndex(i);
    }
    auto* ok = dialog.findChild<QPushButton*>("OKBtn");
    ASSERT_NE(ok, nullptr);
    // Made before the click, as the box that it must answer with Enter comes out of that click.
    KeyedBoxes real(&form, Qt::Key_Return);
    // A click on a disabled button does nothing, and the row would then fail later for want of a
    // box.
    ASSERT_TRUE(ok->isEnabled());
    QTest::mouseClick(ok, Qt::LeftButton);
    // The box has come and gone, the window manager has given the keys to the
    // dialog and the program's give-back queued as the box went has run.
    SpinUntil([&] { return !real.shown.empty() && QApplication::activeModalWidget() == &dialog; });
    // The results of these waits are not checked here: if one runs out of time, the expectations
    // below report what is missing.
    SpinUntil([&] { return QApplication::activeWindow() == &dialog && HasKeys(field); });
    // Delivers what is still queued, so a late change of focus happens before the checks and not
    // after them.
    QCoreApplication::sendPostedEvents();
    // Ends the row unless there was exactly one box, which also makes reading shown[0] below
    // possible.
    ASSERT_EQ(real.shown.size(), 1u) << ::testing::PrintToString(real.shown);
    // With a start of 0, rfind tries position 0 alone, so this asks whether the box begins with
    // row.box. "Input Error|" therefore matches whatever follows that caption.
    EXPECT_EQ(real.shown[0].rfind(row.box, 0), 0u) << real.shown[0];
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(QApplication::activeWindow(), &dialog);
    if (paged) EXPECT_EQ(pages->currentWidget(), page);
    EXPECT_TRUE(HasKeys(field)) << (QApplication::focusWidget() != nullptr
                                        ? QApplication::focusWidget()->objectName().toStdString()
                                        : std::string("no focus"));
    EXPECT_EQ(TypedText(field), row.typed);
    // The key goes to the window that has the keys, not straight to the field, so it lands
    // wherever the focus really is.
    QWindow* keys = QGuiApplication::focusWindow() != nullptr ? QGuiApplication::focusWindow() : dialog.windowHandle();
    QTest::keyClick(keys, '7');
    // "x?" must become "x?7". Had the text been selected when the keys came back, the 7 would have
    // replaced it and left "7"; a cursor at the start would give "7x?".
    EXPECT_EQ(TypedText(field), row.typed + "7");
  }

  // Select and Zoom on the wave's window.
  TDialogForm* SelZoom() {
    // Index 0 in creation order is the wave's window, opened first by the constructor. The music
    // window is active until then, and the form is made from the action set, so the wave is
    // activated beforehand.
    form.MdiArea->setActiveSubWindow(form.MdiArea->subWindowList(QMdiArea::CreationOrder).at(0));
    Spin(10);
    return new TSelZoomForm(&form, *form.ActionSet);
  }

  TUnitWave* wave = nullptr;
  TUnitMuz* music = nullptr;
  TPref pref;
  TUnitSountory factory{"F", ""};
  TUnitSountory used{"Used", ""};
  TUnitTable table{"T", ""};
  // This and result point at parts of factory.
  TSountoryNodeBuiltin* plus = nullptr;
  TSountoryOutput* result = nullptr;
};

TEST_F(OKRefusalKeys, AfterTheBoxTheKeysAreInTheFieldRefused) {
  ASSERT_NE(wave, nullptr);
  ASSERT_NE(music, nullptr);
  TSinglePartMuz* first = music->GetMuzData().GetFirstSinglePart();
  // The Merge Parts row needs two parts; this one is added to the part that the new music already
  // has.
  TSinglePartMuz* last = music->InsertSinglePart(first, true);
  ASSERT_NE(last, nullptr);
  // Gives the second part a tempo of its own for the Merge Parts row, whose field is on the tempo
  // page.
  last->SetTempoStart(PartTempoFactor(1.2));
  const TOKRead rows[] = {
      {"Options", [this] { return new TDlgPref(&form, &pref); },
       FieldOf<TDlgPref>([](TDlgPref& d) {
         // The page has to be in front before the field on it can take the focus and the keys.
         d.PageControl->setCurrentWidget(d.tabMusic);
         return d.editMusUpdatesCountNotes;
       }),
       "abc"},
      {"Input Values of Node", [this] { return new TDlgSntValuesTypes(&form, plus, {}); },
       FieldOf<TDlgSntValuesTypes>([](TDlgSntValuesTypes& d) -> QWidget* {
         // Looked up by caption, so the row does not depend on the order in which the dialog lists
         // the inputs.
         for (int i = 0; i < d.RowCount(); ++i)
           if (d.Row(i).Caption == "Operand 2") return d.Row(i).Editor;
         return nullptr;
       }),
       "abc"},
      {"Node Properties",
       [this] {
         return new TDlgSntBuiltinNodeProps(&form, true, plus, [](int) { return QPixmap(); }, {});
       },
       FieldOf<TDlgSntBuiltinNodeProps>([](TDlgSntBuiltinNodeProps& d) { return d.editLeft; })},
      {"Node Properties, a name",
       [this] {
         // Letters are no error in a text field as they are in a number field, so the rows for
         // names and descriptions type a euro sign to be refused.
         return new TDlgSntBuiltinNodeProps(&form, true, plus, [](int) { return QPixmap(); }, {});
       },
       FieldOf<TDlgSntBuiltinNodeProps>([](TDlgSntBuiltinNodeProps& d) { return d.editName; }), "y\u20ac"},
      {"Factory Node",
       [this] {
         // The callback supplies the factories that the dialog may offer as node kinds; "Used" has
         // to be among them for the choice made below.
         return new TDlgSntUserNodeProps(&form, true, &factory, TSntRect{200, 200, 320, 305},
                                         [this] { return std::vector<TUnitSountory*>{&factory, &used}; });
       },
       FieldOf<TDlgSntUserNodeProps>([](TDlgSntUserNodeProps& d) {
         d.cboNodeKinds->setCurrentIndex(5);  // a custom factory, "Used"
         return d.editTop;
       })},
      {"Factory Properties",
       [this] { return new TDlgSntSountoryProps(&form, true, &factory, {}, {}); },
       FieldOf<TDlgSntSountoryProps>([](TDlgSntSountoryProps& d) { return d.editHeight; })},
      {"Factory Properties, its description",
       [this] { return new TDlgSntSountoryProps(&form, true, &factory, {}, {}); },
       FieldOf<TDlgSntSountoryProps>([](TDlgSntSountoryProps& d) { return d.reditDescription; }), "y\u20ac"},
      {"Input or Output", [this] { return new TDlgSntInputOutputProps(&form, true, result); },
       FieldOf<TDlgSntInputOutputProps>([](TDlgSntInputOutputProps& d) { return d.editHeight; })},
      {"Input or Output, its name", [this] { return new TDlgSntInputOutputProps(&form, true, result); },
       FieldOf<TDlgSntInputOutputProps>([](TDlgSntInputOutputProps& d) { return d.editName; }), "y\u20ac"},
      {"Sequence of Inputs",
       [this] { return new TDlgSntIOSequence(&form, sntSountoryObjectInput, &factory); },
       FieldOf<TDlgSntIOSequence>([](TDlgSntIOSequence& d) { return d.reditDescription; }), "y\u20ac"},
      {"New Factory, its table", [] { return new TDlgSntCreate(MainForm, {}); },
       FieldOf<TDlgSntCreate>([](TDlgSntCreate& d) {
         // click() acts as the user's click and emits the button's signals, so the dialog can
         // react to the new kind before its table field is used.
         d.Radios[8]->click();
         return d.cboUnitTable;
       }),
       "y\u20ac"},
      {"Randomizer", [] { return new TDlgResetDie(MainForm, TResetDieProps()); },
       FieldOf<TDlgResetDie>([](TDlgResetDie& d) { return d.editSeedValue; })},
      {"Column Inputs and Outputs", [this] { return new TDlgColumnInOut(&form, &table, &factory); },
       FieldOf<TDlgColumnInOut>([](TDlgColumnInOut& d) { return d.inputs.editTop; })},
      {"Project Settings", [this] { return new TDlgProjectSettings(&form, ProjectManager, {}); },
       FieldOf<TDlgProjectSettings>([](TDlgProjectSettings& d) {
         // A click toggles the box, so it is left out when the box is already checked; otherwise
         // it would switch the start factory off.
         if (!d.chkHasMainRun->isChecked()) d.chkHasMainRun->click();
         return d.cboStartFactory;
       }),
       "y\u20ac"},
      {"Merge Parts", [&] { return new TDlgMusMergeSingleParts(&form, first, last, 0); },
       FieldOf<TDlgMusMergeSingleParts>([](TDlgMusMergeSingleParts& d) {
         d.PageControl->setCurrentWidget(d.tsTempoFactor);
         return d.editTempoStartNewPart;
       })},
      {"Envelope", [this] { return new TDlgEnvelopeProps(&form, wave, &wave->Envelope); }, FirstValueEdit},
      WaveDialog<TDlgSilenceProps, TSilenceProps>("Make Silence"),
      WaveDialog<TDlgLineProps, TLineProps>("Make Line"),
      WaveDialog<TDlgNoiseProps, TNoiseProps>("Make Noise"),
      WaveDialog<TDlgBlockTriangleProps, TBlockTriangleProps>("Make Block", "Make Block"),
      WaveDialog<TDlgSinusProps, TSinusProps>("Make Sinus"),
      WaveDialog<TDlgVolumeProps, TVolumeProps>("Change Volume", false),
      WaveDialog<TDlgUpProps, TUpProps>("Move Wave Vertically"),
      WaveDialog<TDlgRotateProps, TRotateProps>("Rotate", 1.0),
      WaveDialog<TDlgBlockProps, TBlockProps>("Block"),
      WaveDialog<TDlgLeftRightProps, TLeftRightProps>("Mix Left Right"),
      WaveDialog<TDlgBalanceProps, TBalanceProps>("Balance"),
      WaveDialog<TDlgResNotchProps, TResNotchProps>("Resonant Filter", "Resonant Filter"),
      WaveDialog<TDlgHighLowProps, THighLowProps>("High Filter", "High Filter"),
      WaveDialog<TDlgBlockFilterProps, TBlockFilterProps>("Block Filter"),
      WaveDialog<TDlgRollInProps, TRollInProps>("Roll in"),
      WaveDialog<TDlgRollOutProps, TRollOutProps>("Roll out"),
      WaveDialog<TDlgLengthProps, TLengthProps>("Change Length"),
      WaveDialog<TDlgTempoPitchProps, TTempoPitchProps>("Pitch Tempo"),
      WaveDialog<TDlgShiftProps, TShiftProps>("Move Wave Horizontally", 2),
      WaveDialog<TDlgPerEchoProps, TPerEchoProps>("Period Echo"),
      WaveDialog<TDlgRandomEchoProps, TRandomEchoProps>("Random Echo"),
      WaveDialog<TDlgMFreqProps, TMFreqProps>("Multi Frequency"),
      {"Wave View", [] { return new TDlgWaveViewProps(MainForm, TWaveViewProps(), nullptr); }, FirstValueEdit},
      {"Volume Diagram",
       [] { return new TDlgVoldViewProps(MainForm, TVoldViewProps(), nullptr, 44100, 800, 101, 2); },
       FirstValueEdit},
      // The dialogs' own checks of values read well.
      {"New Factory, a count above its most",
       [] { return new TDlgSntCreate(MainForm, {}); },
       FieldOf<TDlgSntCreate>([](TDlgSntCreate& d) {
         d.Radios[5]->click();  // actions: at most one seed
         return d.InputCounts[0];
       }),
       "2", "Input Error|Count is too high, maximal Count of \"Input Groups | Count | "},
      {"New Factory, a count below its least",
       [] { return new TDlgSntCreate(MainForm, {}); },
       FieldOf<TDlgSntCreate>([](TDlgSntCreate& d) -> QWidget* {
         d.Radios[4]->click();  // a mix loop: at least one sample wave
         // Looks for a count that stands at its least, 1, and can be typed into; the row then
         // types 0, one below it.
         for (QLineEdit* count : d.OutputCounts)
           if (count->isVisibleTo(&d) && count->isEnabled() && count->text() == "1") return count;
         return nullptr;
       }),
       "0", "Input Error|Count is too low, minimal Count of \"Output Groups | Count | "},
      {"New Factory, no table",
       [] { return new TDlgSntCreate(MainForm, {}); },
       FieldOf<TDlgSntCreate>([](TDlgSntCreate& d) {
         // Same choice as in the table row above, but nothing is typed: the name stays empty, and
         // after the box the 7 is its whole text.
         d.Radios[8]->click();
         return d.cboUnitTable;
       }),
       "", "Input Error|You must enter the name of a Table."},
      {"Node Properties, the name of another node",
       [this] {
         return new TDlgSntBuiltinNodeProps(&form, true, plus, [](int) { return QPixmap(); }, {});
       },
       FieldOf<TDlgSntBuiltinNodeProps>([](TDlgSntBuiltinNodeProps& d) { return d.editName; }), "Times",
       "Input Error|A Node with name \"Times\" already exists."},
      {"Factory Node, the name of another node",
       [this] {
         return new TDlgSntUserNodeProps(&form, true, &factory, TSntRect{200, 200, 320, 305},
                                         [this] { return std::vector<TUnitSountory*>{&factory, &used}; });
       },
       FieldOf<TDlgSntUserNodeProps>([](TDlgSntUserNodeProps& d) {
         d.cboNodeKinds->setCurrentIndex(5);
         // The node being made has no name in the factory yet; "Plus" is held by the node from the
         // constructor.
         return d.editName;
       }),
       "Plus", "Input Error|A Node with name \"Plus\" already exists."},
      {"Input or Output, the name of another output",
       [this] { return new TDlgSntInputOutputProps(&form, true, result); },
       FieldOf<TDlgSntInputOutputProps>([](TDlgSntInputOutputProps& d) { return d.editName; }), "Second",
       "Input Error|An Output with name \"Second\" already exists."},
      {"Factory Properties, the name of another window",
       [this] {
         // This check belongs to the main window, not to the dialog, and its box has the caption
         // "Error", so the row spells out its own beginning. The name typed is that of the open
         // music document.
         return new TDlgSntSountoryProps(&form, true, &factory, {}, [this](const std::string& name, TFileUnit* unit) {
           return form.CheckDocumentNameFree(name, unit);
         });
       },
       FieldOf<TDlgSntSountoryProps>([](TDlgSntSountoryProps& d) { return d.editName; }),
       QString::fromStdString(music->GetName()),
       "Error|A window with name \"" + music->GetName() + "\" already exists."},
      {"Make Line, an exponential line through 0",
       [] { return new TDlgLineProps(MainForm, TLineProps()); },
       FieldOf<TDlgLineProps>([](TDlgLineProps& d) {
         // The value 0 is refused for the exponential kind, so the kind is chosen before the begin
         // value is typed.
         d.rgrKind->SetItemIndex(1);
         return d.editBegin;
       }),
       "0", "Input Error|Exponential Line may not contain value 0."},
      {"Rotate, a time longer than the sound",
       [] { return new TDlgRotateProps(MainForm, 1.0, TRotateProps()); },
       FieldOf<TDlgRotateProps>([](TDlgRotateProps& d) { return d.editTime; }), "5 s",
       "Input Error|In Time: Time may not be longer than the time of the sound."},
      {"Volume Diagram, a top frequency above the sample frequency",
       [] { return new TDlgVoldViewProps(MainForm, TVoldViewProps(), nullptr, 44100, 800, 101, 2); },
       FieldOf<TDlgVoldViewProps>([](TDlgVoldViewProps& d) { return d.editTop; }), "50 kHz",
       "Input Error|Top Frequency may not be higher than the sample Frequency."},
      {"Volume Diagram, a bottom frequency as the top",
       [] { return new TDlgVoldViewProps(MainForm, TVoldViewProps(), nullptr, 44100, 800, 101, 2); },
       FieldOf<TDlgVoldViewProps>([](TDlgVoldViewProps& d) {
         // Sets the top so that the 10 kHz typed as the bottom is equal to it. Both lie below the
         // sample frequency of 44100, so the checks against that do not come first.
         d.editTop->setText("10 kHz");
         return d.editBottom;
       }),
       "10 kHz", "Input Error|Top Frequency and Bottom Frequency must be different."},
      {"Volume Diagram, a bottom frequency above the sample frequency",
       [] { return new TDlgVoldViewProps(MainForm, TVoldViewProps(), nullptr, 44100, 800, 101, 2); },
       FieldOf<TDlgVoldViewProps>([](TDlgVoldViewProps& d) { return d.editBottom; }), "50 kHz",
       "Input Error|Bottom Frequency may not be higher than the sample Frequency."},
      {"Volume Diagram, more cells than the diagram holds",
       [] { return new TDlgVoldViewProps(MainForm, TVoldViewProps(), nullptr, 44100, 800, 101, 2); },
       FieldOf<TDlgVoldViewProps>([](TDlgVoldViewProps& d) { return d.editVertical; }), "134218",
       "Input Error|Horizontal Resolution times Vertical Resolution may not be more than 67108864."},
      {"Envelope, a Tan Value of 0", [this] { return new TDlgEnvelopeProps(&form, wave, &wave->Envelope); },
       FieldOf<TDlgEnvelopeProps>([](TDlgEnvelopeProps& d) {
         d.cboValueDistribution->setCurrentIndex(3);  // arc tangent
         return d.editValueTan;
       }),
       "0", "Input Error|\"Tan Value\" must not be zero."},
      {"Envelope, a top and a bottom of two signs",
       [this] { return new TDlgEnvelopeProps(&form, wave, &wave->Envelope); },
       FieldOf<TDlgEnvelopeProps>([](TDlgEnvelopeProps& d) {
         // The rule about signs is tested with this distribution: the top is set to 1 and the
         // bottom typed as -1.
         d.cboValueDistribution->setCurrentIndex(1);  // logarithmic
         d.editValueTop->setText("1");
         return d.editValueBottom;
       }),
       "-1", "Input Error|Both \"Top Value\" and \"Bottom Value\" must be positive or negative."},
      {"Select and Zoom, a cursor past the end", [this] { return SelZoom(); },
       FieldOf<TDlgSelZoom>([](TDlgSelZoom& d) { return d.editCursorAt; }), "10 s",
       "Input Error|In Selected Cursor: Must be prior before the end of the wave."},
      {"Select and Zoom, a part that begins after its end", [this] { return SelZoom(); },
       FieldOf<TDlgSelZoom>([](TDlgSelZoom& d) {
         // Both times lie inside the wave, 0.2 s for the begin and 0.1 s for the end, so it is
         // their order that is refused.
         d.editPartEnd->setText("0.1 s");
         return d.editPartBegin;
       }),
       "0.2 s", "Input Error|Part Begin must be prior before Part End."},
      {"Select and Zoom, a part that ends past the end", [this] { return SelZoom(); },
       FieldOf<TDlgSelZoom>([](TDlgSelZoom& d) {
         // Keeps the begin before the typed end of 10 s, so the box is about the end of the wave
         // and not about the order.
         d.editPartBegin->setText("0.1 s");
         return d.editPartEnd;
       }),
       "10 s", "Input Error|In Part End: Must be prior before the end of the wave."},
      {"Select and Zoom, a zoom that begins past the end", [this] { return SelZoom(); },
       FieldOf<TDlgSelZoom>([](TDlgSelZoom& d) {
         d.chkZoomed1->setChecked(true);
         // Keeps the zoom in order, 10 s before 20 s. Both are past the end of the wave, and the
         // one box expected names the begin.
         d.editZoom1End->setText("20 s");
         return d.editZoom1Begin;
       }),
       "10 s", "Input Error|In Zoom First Begin: Must be prior before the end of the wave."},
  };
  for (const TOKRead& row : rows) {
    SCOPED_TRACE(row.dialog);
    std::unique_ptr<TDialogForm> dialog(row.make());
    // Left open, the dialog is closed as by Cancel.
    DialogDriver driver([&](QDialog*) { TypeOKAndSeven(*dialog, row); });
    // Runs the dialog modally; the driver made above does the typing meanwhile, so it has to exist
    // before this call.
    ShowModalDialog(dialog.get());
    // The dialog is destroyed before the main window is brought to the front, so the next row
    // starts without a dialog left over from this one.
    dialog.reset();
    MainToFront();
  }
}

}  // namespace
