// A box whose text is stored as it is typed: a text a document can hold goes
// to the store at each change; one it cannot is kept as typed, refused, and
// leaving the box or a road that asks shows the box that names it, once.
#include "widgets/TypedStore.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include "tests/support/recording_sink.h"
#include "tests/support/typed_keys.h"
#include "widgets/RefusedText.h"

namespace {

class TypedStoreTest : public ::testing::Test {
 protected:
  TypedStoreTest() {
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(box = new QComboBox(&window));
    layout->addWidget(other = new QLineEdit(&window));
    box->setEditable(true);
    QObject::connect(box, &QComboBox::editTextChanged, box, [this] {
      if (filling) return;
      StoreTypedChange(box, "Name Player Set", [this](const std::string& text) {
        stored = text;
        ++stores;
        return true;
      });
    });
    window.show();
    window.activateWindow();
    QApplication::setActiveWindow(&window);
    QTest::qWait(10);
    box->setFocus();
  }
  // The boxes shown since the last call.
  std::vector<std::string> Boxes() {
    std::vector<std::string> texts;
    for (std::size_t i = seen; i < sink.messages().size(); ++i) texts.push_back(sink.messages()[i].text);
    seen = sink.messages().size();
    return texts;
  }
  // The window shows what its model holds, as a refill does.
  void Fill(const char* text) {
    filling = true;
    box->setEditText(text);
    filling = false;
  }

  RecordingSink sink;
  std::size_t seen = 0;
  QWidget window;
  QComboBox* box;
  QLineEdit* other;
  std::string stored;
  int stores = 0;
  bool filling = false;
  const std::string refused =
      "In Name Player Set: The text holds the character U+20AC, which a document cannot store: documents hold only "
      "the characters of ISO-8859-1 (Latin-1).";
};

TEST_F(TypedStoreTest, EachChangeIsStoredUntilACharacterNoDocumentHoldsIsTyped) {
  QTest::keyClicks(box, "Band");
  EXPECT_EQ(stored, "Band");
  EXPECT_EQ(stores, 4);
  // Not stored, no box while typing; held as typed, also against a refill.
  TypeKeys(box, QString::fromUtf8("\u20ac1"));
  EXPECT_EQ(stored, "Band");
  EXPECT_EQ(stores, 4);
  EXPECT_EQ(Boxes(), std::vector<std::string>());
  EXPECT_TRUE(HoldsRefusedText(box->lineEdit()));
  Fill("Band");
  EXPECT_EQ(box->currentText(), QString::fromUtf8("Band\u20ac1"));
  // The first road, in the same moment as the typing, asks with the box.
  EXPECT_FALSE(SettleRefusedTexts(nullptr));
  EXPECT_EQ(Boxes(), std::vector<std::string>{refused});
  EXPECT_EQ(stored, "Band");
  // Mended: stored, let go of, no box.
  QTest::qWait(5);
  QTest::keyClick(box, Qt::Key_Left);
  QTest::keyClick(box, Qt::Key_Backspace);
  EXPECT_EQ(stored, "Band1");
  EXPECT_FALSE(HoldsRefusedText(box->lineEdit()));
  EXPECT_TRUE(SettleRefusedTexts(nullptr));
  EXPECT_EQ(Boxes(), std::vector<std::string>());
}

TEST_F(TypedStoreTest, LeavingTheBoxShowsTheBoxOnceAndTheKeysComeBack) {
  box->lineEdit()->insert(QString::fromUtf8("x\u20ac"));
  EXPECT_EQ(stores, 0);
  QTest::qWait(5);
  // Left for another field: one box, then the keys are back in the box.
  other->setFocus(Qt::TabFocusReason);
  EXPECT_EQ(Boxes(), std::vector<std::string>{refused});
  QTest::qWait(10);
  EXPECT_EQ(QApplication::focusWidget(), box);
  EXPECT_EQ(box->currentText(), QString::fromUtf8("x\u20ac"));
  // Its own list dropping down is no leaving.
  filling = true;
  box->addItem("Choir");
  filling = false;
  box->showPopup();
  QTest::qWait(10);
  box->hidePopup();
  QTest::qWait(10);
  EXPECT_EQ(Boxes(), std::vector<std::string>());
  // The user's word discards it: leaving asks nothing any more.
  ReleaseRefusedText(box->lineEdit());
  other->setFocus(Qt::TabFocusReason);
  EXPECT_EQ(Boxes(), std::vector<std::string>());
  EXPECT_EQ(stores, 0);
}

}  // namespace
