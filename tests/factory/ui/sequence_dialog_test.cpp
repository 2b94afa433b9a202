// "Sequence Inputs" / "Sequence Outputs": moves keep the selection and
// renumber; descriptions are stored on leaving and on closing, which marks
// the factory only when it changed.
#include <QApplication>
#include <QFocusEvent>
#include <QListWidget>
#include <QPlainTextEdit>
#include <memory>

#include <gtest/gtest.h>

#include "factory/ui/DSntIOSequence.h"
#include "tests/factory/factory_fixture.h"
#include "tests/support/recording_sink.h"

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

  // The moves and the description changed the factory: the close marks it.
  f.ClearModified();
  d->OKBtn->click();
  EXPECT_FALSE(d->isVisible());
  EXPECT_TRUE(f.IsModified());

  // Opened again, a move and its way back and a description typed as it
  // stands change nothing the file holds: the close marks nothing.
  f.ClearModified();
  d->show();
  QApplication::processEvents();
  d->lbIOs->setCurrentRow(1);
  d->btnMoveDown->click();
  d->btnMoveUp->click();
  EXPECT_EQ(d->lbIOs->currentItem()->text(), "A");
  d->reditDescription->setPlainText("about A");
  d->OKBtn->click();
  EXPECT_FALSE(d->isVisible());
  EXPECT_FALSE(f.IsModified());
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

// A description a factory cannot store (a character outside Latin-1) is
// refused with one box when the edit loses the keys to a click on another
// entry; the entry stays chosen and the text stays as typed. A move and the
// close stop on it, each telling it anew, until the text is mended.
TEST(SequenceDialog, ARefusedDescriptionKeepsItsEntryAndStopsMovesAndTheClose) {
  TUnitSountory f("F", "");
  TSountoryInput* a = In(f, "A");
  TSountoryInput* b = In(f, "B");
  a->SetDescription("about A");
  RecordingSink sink;
  TDlgSntIOSequence d(nullptr, sntSountoryObjectInput, &f);
  d.show();
  QApplication::processEvents();
  const QString typed = QString::fromUtf8("costs 5 \u20ac");
  d.lbIOs->setCurrentRow(1);
  d.reditDescription->setPlainText(typed);
  QFocusEvent leaving(QEvent::FocusOut, Qt::MouseFocusReason);
  QApplication::sendEvent(d.reditDescription, &leaving);
  d.lbIOs->setCurrentRow(0);
  ASSERT_EQ(sink.boxes().size(), 1u);
  EXPECT_NE(sink.boxes()[0].find("U+20AC"), std::string::npos) << sink.boxes()[0];
  EXPECT_EQ(d.lbIOs->currentRow(), 1);
  EXPECT_EQ(d.reditDescription->toPlainText(), typed);
  EXPECT_EQ(b->GetDescription(), "");
  QApplication::processEvents();

  d.btnMoveUp->click();
  EXPECT_EQ(sink.boxes().size(), 2u);
  EXPECT_EQ(b->GetSequence(), 1);
  QApplication::processEvents();
  d.OKBtn->click();
  EXPECT_EQ(sink.boxes().size(), 3u);
  EXPECT_TRUE(d.isVisible());
  EXPECT_EQ(d.reditDescription->toPlainText(), typed);

  d.reditDescription->setPlainText("costs 5 euros");
  d.OKBtn->click();
  EXPECT_FALSE(d.isVisible());
  EXPECT_EQ(b->GetDescription(), "costs 5 euros");
  EXPECT_EQ(a->GetDescription(), "about A");
}
