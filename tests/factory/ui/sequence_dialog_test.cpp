// "Sequence Inputs" / "Sequence Outputs": moves keep the selection and
// renumber; descriptions are stored on leaving and on closing.
#include <QApplication>
#include <QListWidget>
#include <QPlainTextEdit>
#include <memory>

#include <gtest/gtest.h>

#include "factory/ui/DSntIOSequence.h"
#include "tests/factory/factory_fixture.h"

TEST(SequenceDialog, MovesKeepTheSelectionAndDescriptionsAreStored) {
  TUnitSountory f("F", "");
  TSountoryInput* a = In(f, "A");
  TSountoryInput* b = In(f, "B");
  TSountoryInput* c = In(f, "C");
  auto d = std::make_unique<TDlgSntIOSequence>(nullptr, sntSountoryObjectInput, &f);
  d->show();
  QApplication::processEvents();
  EXPECT_EQ(d->windowTitle(), "Sequence Inputs");
  EXPECT_EQ(d->OKBtn->text(), "Close");
  EXPECT_FALSE(d->btnMoveUp->isEnabled());

  d->lbIOs->setCurrentRow(2);
  d->btnMoveUp->click();
  d->btnMoveUp->click();
  EXPECT_EQ(c->GetSequence(), 0);
  EXPECT_EQ(a->GetSequence(), 1);
  EXPECT_EQ(b->GetSequence(), 2);
  EXPECT_EQ(d->lbIOs->currentRow(), 0);
  EXPECT_EQ(d->lbIOs->currentItem()->text(), "C");
  EXPECT_FALSE(d->btnMoveUp->isEnabled());

  // B's text goes into B when another entry is chosen; the edit shows A's.
  a->SetDescription("about A");
  d->lbIOs->setCurrentRow(2);
  d->reditDescription->setPlainText("about B");
  d->lbIOs->setCurrentRow(1);
  EXPECT_EQ(b->GetDescription(), "about B");
  EXPECT_EQ(d->reditDescription->toPlainText(), "about A");

  // Closing without a change still marks the factory modified.
  f.ClearModified();
  d->OKBtn->click();
  EXPECT_FALSE(d->isVisible());
  EXPECT_TRUE(f.IsModified());
}

TEST(SequenceDialog, AnEmptySideStoresNothing) {
  TUnitSountory f("F", "");
  In(f, "only");
  TDlgSntIOSequence d(nullptr, sntSountoryObjectOutput, &f);
  d.show();
  EXPECT_EQ(d.windowTitle(), "Sequence Outputs");
  EXPECT_EQ(d.lbIOs->count(), 0);
  EXPECT_FALSE(d.btnMoveUp->isEnabled() || d.btnMoveDown->isEnabled());
  f.ClearModified();
  d.OKBtn->click();
  EXPECT_FALSE(f.IsModified());
}
