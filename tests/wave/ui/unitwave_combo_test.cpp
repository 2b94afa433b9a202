// Wave references taken from and shown in a combo box of open wave documents.
#include <gtest/gtest.h>

#include <QComboBox>

#include "tests/wave/wave_fixture.h"
#include "wave/ui/UnitWaveCombo.h"

namespace {
class WaveComboTest : public WaveDocTest {
 protected:
  WaveComboTest() : first(MonoDoc({1})), second(MonoDoc({2})) {
    AddDocumentComboItem(&combo, "Wave 1", first.get());
    AddDocumentComboItem(&combo, "Wave 2", second.get());
    AddDocumentComboItem(&combo, "Wave 2", first.get());
  }
  std::unique_ptr<TUnitWave> first, second;
  QComboBox combo;
};
}  // namespace

TEST_F(WaveComboTest, TheChosenItemGivesNameAndDocument) {
  unitUnitWave wave("Old");
  bool ok = true;
  combo.setCurrentIndex(1);
  SetFromComboBox(wave, ok, &combo, "Envelope Wave");
  EXPECT_TRUE(ok);
  EXPECT_EQ(wave.Name, "Wave 2");
  EXPECT_EQ(wave.GetDocument(), second.get());
  // Once ok is false, nothing is read.
  ok = false;
  combo.setCurrentIndex(0);
  SetFromComboBox(wave, ok, &combo, "Envelope Wave");
  EXPECT_EQ(wave.Name, "Wave 2");
  EXPECT_TRUE(sink.messages().empty());
}

TEST_F(WaveComboTest, NoItemChosenIsTheInputError) {
  unitUnitWave wave("Old");
  wave.SetDocument(first.get());
  bool ok = true;
  combo.setCurrentIndex(-1);
  SetFromComboBox(wave, ok, &combo, "Envelope Wave");
  EXPECT_FALSE(ok);
  EXPECT_EQ(wave.Name, "");
  EXPECT_EQ(wave.GetDocument(), nullptr);
  ASSERT_EQ(sink.messages().size(), 1u);
  EXPECT_EQ(sink.messages()[0].text, "In Envelope Wave: You have to select a Wave");
  EXPECT_EQ(sink.messages()[0].caption, "Input Error");
  // A text typed over the chosen item that names none is no choice either;
  // a typed name of an item is that item.
  combo.setEditable(true);
  combo.setCurrentIndex(0);
  combo.setEditText("Wave 9");
  ok = true;
  SetFromComboBox(wave, ok, &combo, "Envelope Wave");
  EXPECT_FALSE(ok);
  combo.setEditText("Wave 2");
  ok = true;
  SetFromComboBox(wave, ok, &combo, "Envelope Wave");
  EXPECT_TRUE(ok);
  EXPECT_EQ(wave.GetDocument(), second.get());
}

TEST_F(WaveComboTest, SelectingShowsTheFirstItemOfTheNameOrLeavesTheSelection) {
  combo.setCurrentIndex(0);
  SelectInComboBox(unitUnitWave("Wave 2"), &combo);
  EXPECT_EQ(combo.currentIndex(), 1);
  SelectInComboBox(unitUnitWave("Wave 7"), &combo);
  EXPECT_EQ(combo.currentIndex(), 1);
  combo.addItem("0");
  SelectInComboBox(unitUnitWave("0"), &combo);
  EXPECT_EQ(combo.currentIndex(), 1);
  EXPECT_EQ(WaveComboItemDocument(&combo, 3), nullptr);
}
