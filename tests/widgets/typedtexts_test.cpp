// The owner of typed texts on its own: each kind of widget that holds an edit
// (a line edit, an editable combo box, a spin box) meets each event that ends
// or only interrupts an edit. Left within its window (Tab, a click, Return, a
// menu once it is open, its window giving way the first time), the field's
// text is stored, or refused with one box and kept with the keys; a box over
// the window, its own list or menu, and its window giving way again once
// refused store nothing. A text typed and not left stays as typed while its
// window has given way, whatever the program fills in.
#include "widgets/TypedTexts.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QSpinBox>
#include <QTest>
#include <QVBoxLayout>
#include <functional>
#include <memory>
#include <string>

#include "foundation/guialg.h"
#include "tests/support/recording_sink.h"
#include "tests/support/shown.h"
#include "tests/support/spin.h"
#include "tests/support/window_sources.h"
#include "widgets/OpenEdit.h"
#include "widgets/RefusedText.h"

namespace {

enum class TKind { line, combo, spin };
const char* KindName(TKind kind) {
  switch (kind) {
    case TKind::line: return "line edit";
    case TKind::combo: return "editable combo box";
    case TKind::spin: return "spin box";
  }
  return "";
}

// A window with the field and another line; the field's store takes a
// number up to 50 and refuses any other text with its box.
struct TWindow {
  explicit TWindow(TKind kind, bool registered) {
    auto* layout = new QVBoxLayout(&window);
    switch (kind) {
      case TKind::line: field = new QLineEdit(&window); break;
      case TKind::combo: {
        auto* combo = new QComboBox(&window);
        combo->setEditable(true);
        combo->addItems({"1", "2"});
        field = combo;
        break;
      }
      case TKind::spin: {
        auto* spin = new QSpinBox(&window);
        spin->setRange(0, 99);
        field = spin;
        break;
      }
    }
    layout->addWidget(field);
    layout->addWidget(other = new QLineEdit(&window));
    Fill("1");
    if (registered)
      StoreWhenLeft(field, [this] {
        ++stores;
        bool number = false;
        const int value = LineOf(field)->text().toInt(&number);
        if (!number || value > 50) {
          TGuiAlg().InputError("Not a number up to 50.");
          return false;
        }
        stored = value;
        return true;
      });
    window.show();
    EXPECT_TRUE(WaitUntilActive(&window));
  }
  ~TWindow() { ReleaseRefusedTextsIn(&window); }
  // The window shows what its model holds.
  void Fill(const char* text) {
    if (auto* combo = qobject_cast<QComboBox*>(field))
      combo->setEditText(text);
    else if (auto* spin = qobject_cast<QSpinBox*>(field))
      spin->setValue(QString(text).toInt());
    else
      static_cast<QLineEdit*>(field)->setText(text);
  }
  void Type(const char* text) {
    field->setFocus(Qt::TabFocusReason);
    Spin(5);
    LineOf(field)->selectAll();
    QTest::keyClicks(field, text);
  }
  QString Text() const { return LineOf(field)->text(); }
  bool HasKeys() const {
    QWidget* keys = QApplication::focusWidget();
    return keys == field || field->isAncestorOf(keys);
  }

  QWidget window;
  QWidget* field = nullptr;
  QLineEdit* other = nullptr;
  int stores = 0;
  int stored = 1;
};

// What the user does after typing.
struct TRoad {
  const char* name;
  std::function<void(TWindow&)> take;
  bool stores;  // the field is left: its store runs
};

// The user brings another window to the front, as a click on it does.
void ToAnotherWindow(QWidget& elsewhere) {
  elsewhere.show();
  EXPECT_TRUE(Activate(&elsewhere));
  Spin(30);
}

TEST(TypedTexts, EachKindOfFieldIsStoredAsItIsLeftAndOnlyThen) {
  QWidget elsewhere;
  elsewhere.resize(200, 100);
  const TRoad roads[] = {
      {"Tab", [](TWindow& w) { QTest::keyClick(w.field, Qt::Key_Tab); }, true},
      {"a click on another field",
       [](TWindow& w) {
         QTest::mouseClick(w.other, Qt::LeftButton);
         w.other->setFocus(Qt::MouseFocusReason);
       },
       true},
      {"Return", [](TWindow& w) { QTest::keyClick(w.field, Qt::Key_Return); }, true},
      {"another window", [&elsewhere](TWindow&) { ToAnotherWindow(elsewhere); }, true},
      {"a menu of the window, once open",
       [](TWindow& w) {
         QMenu menu(&w.window);
         menu.addAction("Item");
         menu.popup(w.window.mapToGlobal(QPoint(5, 5)));
         SpinUntil([&menu] { return QApplication::activePopupWidget() == &menu; });
         Spin(20);
         menu.close();
       },
       true},
      {"a box of the program over the window",
       [](TWindow& w) {
         QDialog box(&w.window);
         box.setModal(true);
         box.show();
         EXPECT_TRUE(WaitUntilActive(&box));
         box.hide();
         EXPECT_TRUE(Activate(&w.window));
       },
       false},
      {"a list or menu of its own",
       [](TWindow& w) {
         if (auto* combo = qobject_cast<QComboBox*>(w.field)) {
           combo->showPopup();
           Spin(20);
           combo->hidePopup();
         } else {
           QMenu own(w.field);
           own.addAction("Paste");
           own.popup(w.field->mapToGlobal(QPoint(5, 5)));
           SpinUntil([&own] { return QApplication::activePopupWidget() == &own; });
           Spin(20);
           own.close();
         }
         Spin(10);
       },
       false},
  };
  for (const TKind kind : {TKind::line, TKind::combo, TKind::spin}) {
    for (const TRoad& road : roads) {
      for (const bool refused : {false, true}) {
        SCOPED_TRACE(std::string(KindName(kind)) + ", " + road.name + (refused ? ", refused" : ", taken"));
        RecordingSink sink;
        TWindow w(kind, true);
        const char* typed = refused ? "70" : "7";
        w.Type(typed);
        road.take(w);
        Spin(20);
        EXPECT_EQ(w.stores, road.stores ? 1 : 0);
        EXPECT_EQ(sink.messages().size(), road.stores && refused ? 1u : 0u);
        EXPECT_EQ(w.stored, road.stores && !refused ? 7 : 1);
        EXPECT_EQ(w.Text(), typed) << "the text as typed";
        EXPECT_EQ(HoldsRefusedText(LineOf(w.field)), road.stores && refused);
        if (road.stores && refused) {
          // The keys back in the field, for when the user is in its window
          // (the program asks for it to come to the front; a window manager
          // may leave that to the user).
          EXPECT_TRUE(SpinUntil([&w] {
            QWidget* keys = w.window.focusWidget();
            return keys == w.field || w.field->isAncestorOf(keys);
          }));
          EXPECT_TRUE(Activate(&w.window));
          EXPECT_TRUE(w.HasKeys());
          // Held, the text is asked for by a road, never because its window gave way again.
          ToAnotherWindow(elsewhere);
          EXPECT_TRUE(Activate(&w.window));
          Spin(10);
          EXPECT_EQ(w.stores, 1);
          EXPECT_EQ(sink.messages().size(), 1u);
          EXPECT_EQ(w.Text(), typed);
        }
      }
    }
  }
}

TEST(TypedTexts, NothingLeavesAFieldThatWasNotEditedAndATypedTextIsKeptWhileItsWindowHasGivenWay) {
  QWidget elsewhere;
  elsewhere.resize(200, 100);
  for (const TKind kind : {TKind::line, TKind::combo, TKind::spin}) {
    SCOPED_TRACE(KindName(kind));
    RecordingSink sink;
    {
      // Only shown by its window, the field stores nothing as it is left.
      TWindow w(kind, true);
      w.field->setFocus(Qt::TabFocusReason);
      Spin(5);
      QTest::keyClick(w.field, Qt::Key_Tab);
      ToAnotherWindow(elsewhere);
      EXPECT_EQ(w.stores, 0);
    }
    // A field its window reads by itself (on OK, on Apply).
    TWindow w(kind, false);
    w.Type("7");
    ToAnotherWindow(elsewhere);
    // The window refills its fields from its model, as it does when it comes back.
    w.Fill("3");
    EXPECT_EQ(w.Text(), "7");
    EXPECT_TRUE(HoldsTypedText(w.field));
    EXPECT_TRUE(Activate(&w.window));
    w.Fill("3");
    EXPECT_EQ(w.Text(), "7");
    // Left within its window, it is the window's to fill again.
    w.field->setFocus(Qt::OtherFocusReason);
    Spin(5);
    QTest::keyClick(w.field, Qt::Key_Tab);
    EXPECT_FALSE(HoldsTypedText(w.field));
    w.Fill("3");
    EXPECT_EQ(w.Text(), "3");
    EXPECT_TRUE(sink.messages().empty());
  }
}

// Only what changes while the user's keys are at the field is theirs: a
// refill the program makes as the window gives way (a key typed just before
// still being handled) or while a modifier alone is down (the Alt of an
// Alt+Tab) is no edit of the user's, and the typed text stays.
TEST(TypedTexts, ARefillAsTheKeysGoElsewhereOrUnderAModifierAloneKeepsTheTypedText) {
  WatchTypedTexts();  // as the program does at start
  QWidget elsewhere;
  elsewhere.resize(200, 100);
  elsewhere.show();
  EXPECT_TRUE(WaitUntilShown(&elsewhere));
  const struct {
    const char* name;
    std::function<void(TWindow&)> then;
    const char* typed;
  } cases[] = {
      {"Alt pressed alone", [](TWindow& w) { QTest::keyPress(w.field, Qt::Key_Alt, Qt::AltModifier); }, "7"},
      {"a key typed as the window gives way",
       [&elsewhere](TWindow& w) {
         QTest::keyClick(w.field, '8');
         QApplication::setActiveWindow(&elsewhere);
       },
       "78"},
  };
  for (const TKind kind : {TKind::line, TKind::combo, TKind::spin})
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(KindName(kind)) + ": " + c.name);
      TWindow w(kind, false);
      w.Type("7");
      Spin(5);
      c.then(w);
      // In the same turn of the event loop as the user's last key.
      w.Fill("3");
      EXPECT_EQ(w.Text(), c.typed);
      EXPECT_TRUE(HoldsTypedText(w.field));
      QTest::keyRelease(w.field, Qt::Key_Alt);
    }
}

// Only the owner stores a text on leaving: no window wires a store to a
// focus change or to an edit's end of its own.
TEST(TypedTexts, NoWindowStoresOnLeavingByItself) {
  EXPECT_EQ(WindowSourceLinesWith(BRUMAPHON_SOURCE_DIR, {"editingFinished", "QEvent::FocusOut", "focusOutEvent"},
                                  {"widgets/TypedTexts.cpp"}),
            std::vector<std::string>());
}

}  // namespace
