// "Properties Factory": overlap and cascade boxes, the table controls of a
// Table Iterator, the frame-size correction on leaving an edit, the name
// check and what OK writes.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "factory/ui/DSntSountoryProps.h"
#include "tests/factory/factory_fixture.h"
#include "tests/support/builtin_templates.h"
#include "tests/support/recording_sink.h"
#include "tests/support/shown.h"

namespace {

// Opens the factory properties dialog on a factory local to the test, works its controls and reads
// back what the factory holds after OK. Open also supplies the two callbacks the dialog needs, one
// that fills a combo box with a single entry and one that judges a new name. The factory has to
// outlive the dialog, so the tests declare it first. Messages from the dialog and from the name
// callback end up in the same sink, in the order they were raised.
struct FactoryPropsDialog : ::testing::Test {
  void SetUp() override { InstallBuiltinTemplates(); }
  std::unique_ptr<TDlgSntSountoryProps> Open(TUnitSountory& f) {
    auto d = std::make_unique<TDlgSntSountoryProps>(
        nullptr, true, &f, [](QComboBox* c) { c->addItem("Notes"); },
        [](const std::string& name, TFileUnit*) {
          // Refuses one name only. The message is raised here, before the false is returned, so
          // the dialog has just to stay open.
          if (name != "Taken") return true;
          TGuiAlg().WindowNameExists(name);
          return false;
        });
    d->show();
    // The keys go to the dialog once the window manager has made it active.
    EXPECT_TRUE(WaitUntilActive(d.get()));
    return d;
  }
  RecordingSink sink;
};

}  // namespace

TEST_F(FactoryPropsDialog, NodesAndTableControls) {
  TUnitSountory f("F", "");
  // The combo box offers only "Notes", so this name cannot be selected there. It still has to
  // survive the table controls being shown and hidden before OK.
  f.SetTableName("Kept");
  Node(f, "A", {20, 20, 120, 80});
  Node(f, "B", {60, 40, 160, 100});  // overlapping A
  auto d = Open(f);
  EXPECT_EQ(d->windowTitle(), "Properties Factory");
  // A and B share the area from 60, 40 to 120, 80. While nodes overlap, the permission to overlap
  // cannot be withdrawn.
  EXPECT_FALSE(d->chkAllowOverlappingNodes->isEnabled());
  EXPECT_FALSE(d->cboTableAccess->isVisibleTo(d.get()));
  const int low = d->height();
  d->cboType->setCurrentIndex(9);
  // Qt sends activated only for a choice made by the user, not for setCurrentIndex, so the test
  // sends it itself.
  emit d->cboType->activated(9);
  EXPECT_TRUE(d->cboTableAccess->isVisibleTo(d.get()));
  EXPECT_EQ(d->height(), low + 50);
  QDir().mkpath("screenshots");
  d->grab().save("screenshots/factory_props_dialog_tables.png");
  d->cboType->setCurrentIndex(0);
  emit d->cboType->activated(0);
  // Exactly the first height again, so switching back and forth does not add up.
  EXPECT_EQ(d->height(), low);
  d->OKBtn->click();
  EXPECT_EQ(d->result(), QDialog::Accepted);
  EXPECT_EQ(f.GetTableName(), "Kept");
}

TEST_F(FactoryPropsDialog, CombinationFromTheBoxes) {
  struct Case {
    bool overlap, cascade;
    SntNodesComb comb;
  };
  const Case cases[] = {{true, false, SntNodesComb::NodesOverlap},
                        {false, false, SntNodesComb::NodesFixed},
                        {false, true, SntNodesComb::NodesShift}};
  for (const Case& c : cases) {
    TUnitSountory f("F", "");
    // Every case starts with overlapping allowed, so a single click clears the box.
    f.SetNodesCombination(SntNodesComb::NodesOverlap);
    auto d = Open(f);
    if (!c.overlap) {
      d->chkAllowOverlappingNodes->click();
      EXPECT_TRUE(d->chkCasMovNodes->isEnabled());
      EXPECT_FALSE(d->chkCasMovNodes->isChecked());
    }
    // A click on a disabled box does nothing; this works because clearing the overlap box has
    // enabled the cascade box.
    if (c.cascade) d->chkCasMovNodes->click();
    d->OKBtn->click();
    EXPECT_EQ(f.GetNodesCombination(), c.comb);
  }
}

TEST_F(FactoryPropsDialog, SizesAreCorrectedAndNamesChecked) {
  TUnitSountory f("F", "");
  auto d = Open(f);
  // What the main window's Edit-name dialog is told.
  std::vector<std::string> editNameTexts;
  d->SetEditNameDialogText = [&](const std::string& name) { editNameTexts.push_back(name); };
  d->editWidth->setFocus();
  // Only leaving the edit corrects 50 to 70, hence the focus changes around this line.
  d->editWidth->setText("50");
  d->editHeight->setFocus();
  QApplication::processEvents();
  ASSERT_EQ(sink.messages().size(), 1u);
  EXPECT_EQ(sink.messages()[0].text, "Field Rectangle Width is corrected.");
  EXPECT_EQ(d->editWidth->text(), "70");
  // The corrected 70 is still only in the dialog. The refused name below has to hold back the
  // width as well.
  const int before = f.GetWidth();

  d->editName->setText("Taken");
  d->OKBtn->click();
  ASSERT_EQ(sink.messages().size(), 2u);
  EXPECT_EQ(sink.messages()[1].text, "A window with name \"Taken\" already exists.");
  EXPECT_TRUE(d->isVisible());
  EXPECT_EQ(f.GetWidth(), before);
  EXPECT_TRUE(editNameTexts.empty());

  d->editName->setText("Renamed");
  d->OKBtn->click();
  EXPECT_EQ(f.GetName(), "Renamed");
  EXPECT_EQ(f.GetWidth(), 70);
  EXPECT_EQ(editNameTexts, std::vector<std::string>{"Renamed"});
}
