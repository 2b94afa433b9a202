// Every dialog whose OK reads typed values: a value its reader refuses,
// typed and left on another page of the dialog where it has pages, then a
// click on OK. The box comes, is answered with Enter, and the keys are back
// in the field refused, on its page, with the text as typed: the next key
// typed goes on the end of it.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QWindow>
#include <functional>
#include <memory>

#include "app/DPref.h"
#include "app/ChildMuz.h"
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
#include "wave/ui/DTimeProps.h"
#include "wave/ui/DVoldViewProps.h"
#include "wave/ui/DWaveViewProps.h"
#include "widgets/ControlText.h"

namespace {

using TMake = std::function<TDialogForm*()>;
using TField = std::function<QWidget*(TDialogForm&)>;

struct TOKRead {
  const char* dialog;
  TMake make;
  TField field;  // the field to type into, its page shown
  QString typed = "x?";
};

// The first value field a parameter dialog shows.
QWidget* FirstValueEdit(TDialogForm& dialog) {
  for (QLineEdit* edit : dialog.findChildren<QLineEdit*>())
    if (edit->isVisible() && edit->isEnabled() && !edit->isReadOnly() && edit->property("shownValueNumber").isValid())
      return edit;
  return nullptr;
}

template <class Dialog>
TField FieldOf(std::function<QWidget*(Dialog&)> field) {
  return [field](TDialogForm& d) { return field(dynamic_cast<Dialog&>(d)); };
}

// A wave parameter dialog made on its default settings, its first value field typed into.
template <class Dialog, class Props, class... Args>
TOKRead WaveDialog(const char* name, Args... args) {
  return {name, [=] { return new Dialog(MainForm, args..., Props()); }, FirstValueEdit};
}

bool HasKeys(const QWidget* field) {
  const QWidget* focus = QApplication::focusWidget();
  return focus != nullptr && (focus == field || field->isAncestorOf(focus));
}

class OKRefusalKeys : public TypedTextWindowsTest {
 protected:
  OKRefusalKeys() {
    wave = form.OpenWaveDocument(0, WriteWave("half.wav", 1, 22050), "");
    form.FileNewMuzExecute();
    Spin(20);
    music = dynamic_cast<TMDIChildMuz*>(Active())->GetUnitMuz();
    for (const char* name : {"A", "B"}) tables::AddColumn(table, name, GHDInteger);
    used.SetSntRoleKind(sntRoleFree);
    plus = Node(factory, "Plus", {40, 40, 160, 120}, builtinPlus);
    NIn(plus, "Operand 1");
    NIn(plus, "Operand 2");
    In(factory, "Start");
    result = Out(factory, "Result");
  }

  // Types into the field as the user does, looks at another page, clicks OK
  // and answers the box with Enter; then types 7.
  void TypeOKAndSeven(TDialogForm& dialog, const TOKRead& row) {
    ToFront(&dialog);
    ASSERT_TRUE(SpinUntil([&] { return QApplication::activeWindow() == &dialog; }));
    QWidget* field = row.field(dialog);
    ASSERT_NE(field, nullptr);
    field->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    TypeKeys(field, row.typed);
    ASSERT_EQ(TypedText(field), row.typed);
    QTabWidget* pages = dialog.findChild<QTabWidget*>();
    const bool paged = pages != nullptr && pages->isAncestorOf(field);
    QWidget* page = paged ? pages->currentWidget() : nullptr;
    if (paged) {
      for (int i = 0; i < pages->count(); ++i)
        if (i != pages->currentIndex() && pages->isTabVisible(i)) pages->setCurrentIndex(i);
    }
    auto* ok = dialog.findChild<QPushButton*>("OKBtn");
    ASSERT_NE(ok, nullptr);
    KeyedBoxes real(&form, Qt::Key_Return);
    ASSERT_TRUE(ok->isEnabled());
    QTest::mouseClick(ok, Qt::LeftButton);
    SpinUntil([&] { return !real.shown.empty(); });
    SpinUntil([&] { return QApplication::activeWindow() == &dialog && HasKeys(field); });
    Spin(30);
    ASSERT_FALSE(real.shown.empty());
    EXPECT_EQ(real.shown[0].rfind("Input Error|", 0), 0u) << real.shown[0];
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(QApplication::activeWindow(), &dialog);
    if (paged) EXPECT_EQ(pages->currentWidget(), page);
    EXPECT_TRUE(HasKeys(field)) << (QApplication::focusWidget() != nullptr
                                        ? QApplication::focusWidget()->objectName().toStdString()
                                        : std::string("no focus"));
    EXPECT_EQ(TypedText(field), row.typed);
    QWindow* keys = QGuiApplication::focusWindow() != nullptr ? QGuiApplication::focusWindow() : dialog.windowHandle();
    QTest::keyClick(keys, '7');
    EXPECT_EQ(TypedText(field), row.typed + "7");
  }

  TUnitWave* wave = nullptr;
  TUnitMuz* music = nullptr;
  TPref pref;
  TUnitSountory factory{"F", ""};
  TUnitSountory used{"Used", ""};
  TUnitTable table{"T", ""};
  TSountoryNodeBuiltin* plus = nullptr;
  TSountoryOutput* result = nullptr;
};

TEST_F(OKRefusalKeys, AfterTheBoxTheKeysAreInTheFieldRefused) {
  ASSERT_NE(wave, nullptr);
  ASSERT_NE(music, nullptr);
  TSinglePartMuz* first = music->GetMuzData().GetFirstSinglePart();
  TSinglePartMuz* last = music->InsertSinglePart(first, true);
  ASSERT_NE(last, nullptr);
  last->SetTempoStart(PartTempoFactor(1.2));
  const TOKRead rows[] = {
      {"Options", [this] { return new TDlgPref(&form, &pref); },
       FieldOf<TDlgPref>([](TDlgPref& d) {
         d.PageControl->setCurrentWidget(d.tabMusic);
         return d.editMusUpdatesCountNotes;
       }),
       "abc"},
      {"Input Values of Node", [this] { return new TDlgSntValuesTypes(&form, plus, {}); },
       FieldOf<TDlgSntValuesTypes>([](TDlgSntValuesTypes& d) -> QWidget* {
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
         return new TDlgSntBuiltinNodeProps(&form, true, plus, [](int) { return QPixmap(); }, {});
       },
       FieldOf<TDlgSntBuiltinNodeProps>([](TDlgSntBuiltinNodeProps& d) { return d.editName; }), "y\u20ac"},
      {"Factory Node",
       [this] {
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
  };
  for (const TOKRead& row : rows) {
    SCOPED_TRACE(row.dialog);
    std::unique_ptr<TDialogForm> dialog(row.make());
    // Left open, the dialog is closed as by Cancel.
    DialogDriver driver([&](QDialog*) { TypeOKAndSeven(*dialog, row); });
    ShowModalDialog(dialog.get());
    dialog.reset();
    MainToFront();
  }
}

}  // namespace
