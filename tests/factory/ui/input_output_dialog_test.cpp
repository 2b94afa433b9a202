// "Properties Input/Output": captions and controls per kind, the memory mode
// that follows the type, the remembered domain, name clashes, and what OK
// writes into the port and its counterpart.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <algorithm>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "factory/ui/DSntInOut.h"
#include "foundation/Values/ValueCombos.h"
#include "tests/factory/factory_fixture.h"
#include "tests/support/recording_sink.h"
#include "tests/support/screenshots.h"

namespace {

// Shows the port properties dialog for ports of one factory and of one builtin node inside it,
// changes its controls and reads the ports back after OK. A port can be opened alone or with a
// counterpart that is changed along with it. The factory is declared before the node because
// members are initialised in that order and the node is put into the factory. All ports of a test
// share that factory, so their names have to differ wherever a clash is not what is tested.
struct InputOutputDialog : ::testing::Test {
  std::unique_ptr<TDlgSntInputOutputProps> Open(TSountoryAlgInputOutput* port,
                                                TSountoryAlgInputOutput* counterpart = nullptr) {
    auto d = std::make_unique<TDlgSntInputOutputProps>(nullptr, true, port, counterpart);
    d->show();
    QApplication::processEvents();
    return d;
  }
  RecordingSink sink;
  TUnitSountory f{"F", ""};
  TSountoryNodeBuiltin* node = Node(f, "N");
};

}  // namespace

TEST_F(InputOutputDialog, ControlsByKind) {
  struct Case {
    TSountoryAlgInputOutput* port;
    // A factory input and a node output hand a value on, so they connect to something; the other
    // two receive one and connect from something.
    std::string caption, connect;
    // The description belongs to the factory's own ports only, and the memory choice is missing
    // only for a node input.
    bool description, memory;
  };
  const Case cases[] = {
      {In(f, "In", GHDWave), "Input Properties", "Connect to", true, true},
      {Out(f, "Out"), "Output Properties", "Connect from", true, true},
      {NIn(node, "x"), "Node Input Properties", "Connect from", false, false},
      {NOut(node, "y"), "Node Output Properties", "Connect to", false, true},
  };
  for (const Case& c : cases) {
    auto d = Open(c.port);
    EXPECT_EQ(d->windowTitle().toStdString(), c.caption);
    EXPECT_EQ(d->lblConnect->text().toStdString(), c.connect);
    // The whole label shows, whichever of the two texts it has.
    EXPECT_GE(d->lblConnect->width(), d->lblConnect->sizeHint().width()) << c.connect;
    EXPECT_EQ(d->reditDescription->isVisibleTo(d.get()), c.description) << c.caption;
    EXPECT_EQ(d->grpWaveNodeMemKind->isVisibleTo(d.get()), c.memory) << c.caption;
    // A builtin node's ports are fixed.
    EXPECT_EQ(d->editName->isEnabled(), c.port->GetNode() == nullptr) << c.caption;
    if (c.caption == "Input Properties") SaveScreenshot(*d, "input_output_dialog_factory_input.png");
    if (c.caption == "Node Input Properties") SaveScreenshot(*d, "input_output_dialog_node_input.png");
  }
}

TEST_F(InputOutputDialog, TheMemoryModeAndTheDomainFollowTheType) {
  TSountoryInput* in = In(f, "In", GHDWave);
  auto d = Open(in);
  const auto texts = DomainComboTexts(GHDWave);
  // Looked up by its text, so the test does not depend on the order of the domains. A missing text
  // would give the size of the list, which the assertion below catches.
  const int stereo = static_cast<int>(std::find(texts.begin(), texts.end(), "Stereo") - texts.begin());
  ASSERT_LT(stereo, static_cast<int>(texts.size()));
  d->cboDomain->setCurrentIndex(stereo);
  d->optMemSave->setChecked(true);
  // The type's enum value serves as the index in the combo box. Factor offers no saving, so the
  // mode has to fall back to None and not just be disabled.
  d->cboType->setCurrentIndex(GHDFactor);
  EXPECT_TRUE(d->optMemNone->isChecked());
  EXPECT_FALSE(d->optMemSave->isEnabled());
  d->cboType->setCurrentIndex(GHDWave);
  EXPECT_TRUE(d->optMemSave->isEnabled());
  // Back on Wave, the two settings behave differently: the saving mode is not restored, while the
  // domain chosen earlier is.
  EXPECT_TRUE(d->optMemNone->isChecked());
  EXPECT_EQ(d->cboDomain->currentIndex(), stereo);
}

TEST_F(InputOutputDialog, OkChecksNamesThenWritesPortAndCounterpart) {
  In(f, "Taken");
  TSountoryInput* gain = In(f, "Gain");
  // An output may bear the same name as an input. Passed as the counterpart, it makes the dialog
  // speak of both in its title.
  TSountoryOutput* paired = Out(f, "Gain", GHDFactor, 0, false);
  TSountoryNodeInput* x = NIn(node, "x");
  auto d = Open(gain, paired);
  EXPECT_EQ(d->windowTitle(), "Input (and Output) Properties");
  // Only the inputs have a "Taken", so exactly one message is due even though the counterpart
  // would get the same name.
  d->editName->setText("Taken");
  d->OKBtn->click();
  ASSERT_EQ(sink.messages().size(), 1u);
  EXPECT_EQ(sink.messages()[0].text, "An Input with name \"Taken\" already exists.");
  EXPECT_TRUE(d->isVisible());
  EXPECT_EQ(gain->GetName(), "Gain");

  d->editName->setText("Level");
  d->editHeight->setText("0.75");
  // Changed before OK, so that the connection chosen below is judged against Integer and no longer
  // against the type gain had.
  d->cboType->setCurrentIndex(GHDInteger);
  // Connect to the node input: item 0 is "<none>".
  for (int i = 1; i < d->lbConnect->count(); ++i)
    if (d->lbConnect->item(i)->text().contains("x")) d->lbConnect->item(i)->setSelected(true);
  // The second OK raises a question about the types that do not match; the sink answers in place
  // of a user, and the connection is made.
  d->OKBtn->click();
  EXPECT_EQ(d->result(), QDialog::Accepted);
  EXPECT_EQ(gain->GetName(), "Level");
  EXPECT_DOUBLE_EQ(gain->GetHeight(), 0.75);
  EXPECT_EQ(gain->GetValueDomType(), GHDInteger);
  EXPECT_EQ(x->GetSource(), gain);
  // The counterpart takes the name and the types only.
  EXPECT_EQ(paired->GetName(), "Level");
  EXPECT_EQ(paired->GetValueDomType(), GHDInteger);
  EXPECT_FALSE(paired->GetMandatoryFlag());
  // An Integer never matches the node's Factor input: the connection was asked for.
  ASSERT_EQ(sink.messages().size(), 2u);
  EXPECT_TRUE(sink.messages()[1].question);
}

TEST_F(InputOutputDialog, TheHeightShowsReadableDigitsAndAnUntouchedOneKeepsThePort) {
  // A height set by a click on the border has many digits.
  struct Case {
    double height;
    // An empty typed leaves the edit alone. Otherwise the text may be a percentage or a plain
    // fraction: "25 %" gives 0.25 and "0.4" gives 0.4.
    std::string typed, shown;
    double after;
  };
  const Case cases[] = {
      {29.0 / 60, "", "48.33333 %", 29.0 / 60},  // OK without an edit moves nothing
      {0.5, "", "50 %", 0.5},
      {1.0 / 3, "25 %", "33.33333 %", 0.25},  // a typed height is read as typed
      {1.0 / 3, "0.4", "33.33333 %", 0.4},
  };
  for (const Case& c : cases) {
    // c refers to the array element itself, so the pointer difference is the case's index, and the
    // ports are called Out0 to Out3.
    TSountoryOutput* out = Out(f, "Out" + std::to_string(&c - cases), GHDFactor, 0, false, true, c.height);
    auto d = Open(out);
    // Five decimals at most, without trailing zeros: 29/60 shows as 48.33333 % and 0.5 as 50 %.
    EXPECT_EQ(d->editHeight->text().toStdString(), c.shown);
    if (c.shown == "48.33333 %") SaveScreenshot(*d, "inout_dialog_output.png");
    if (!c.typed.empty()) d->editHeight->setText(QString::fromStdString(c.typed));
    d->OKBtn->click();
    EXPECT_EQ(d->result(), QDialog::Accepted) << c.shown;
    // An untouched height has to be the same double as before. Reading 48.33333 % back would give
    // 0.4833333, about 0.00000003 less than 29/60. A typed height goes through a conversion, so a
    // few last bits of difference are allowed.
    if (c.typed.empty())
      EXPECT_EQ(out->GetHeight(), c.after) << c.shown;
    else
      EXPECT_DOUBLE_EQ(out->GetHeight(), c.after) << c.typed;
  }
  EXPECT_TRUE(sink.messages().empty());
}

TEST_F(InputOutputDialog, EveryControlStaysInsideAtTheUsualAndTheSmallestSize) {
  const std::pair<TSountoryAlgInputOutput*, std::string> ports[] = {{Out(f, "Out"), "output"},
                                                                     {NIn(node, "x"), "node input"}};
  for (const auto& [port, what] : ports) {
    auto d = Open(port);
    // The usual size is given with the window frame, which is taken off because resize sets the
    // inner size. The smallest size comes second, so the controls also have to move back inward.
    for (const QSize size : {QSize(419 - formFrameWidth, 398 - formFrameHeight), d->minimumSize()}) {
      d->resize(size);
      // Handles the pending resize and layout events; read earlier, the geometries could still
      // belong to the previous size.
      QApplication::processEvents();
      const QRect inside = d->rect();
      for (QWidget* w : std::initializer_list<QWidget*>{d->OKBtn, d->CancelBtn, d->Bevel1, d->editHeight,
                                                        d->lblConnect, d->lbConnect})
        EXPECT_TRUE(inside.contains(w->geometry())) << what << " " << size.width() << " x " << size.height() << " "
                                                    << w->objectName().toStdString();
      EXPECT_GE(d->lblConnect->width(), d->lblConnect->sizeHint().width()) << what;
      // The list ends above the bevel's bottom.
      EXPECT_LE(d->lbConnect->geometry().bottom(), d->Bevel1->geometry().bottom()) << what;
    }
  }
}
