// The program's message boxes shown for real while it lives, as on the
// tester's display: each one is answered with a key pressed in it (Return or
// Escape, or a click on its OK button for Qt::Key_unknown). As it goes, a
// window manager gives the keys to a window of its own choice; where none
// runs (offscreen), the main window is given them, as one window manager
// did for a box over a tool window. The program gives the front back after
// its modal windows as it does when it runs on its own.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <string>
#include <vector>

#include "platform/messagebox.h"
#include "platform/modalfront.h"

class KeyedBoxes {
 public:
  KeyedBoxes(QWidget* mainWindow, Qt::Key answer)
      : answer(answer), mainWindow(mainWindow), previous(SetMessageBoxHook(nullptr)) {
    static const bool frontGivenBack = (GiveFrontBackAfterModalWindows(qApp), true);
    (void)frontGivenBack;
    QObject::connect(&poll, &QTimer::timeout, [this] { Look(); });
    poll.start(5);
  }
  ~KeyedBoxes() {
    poll.stop();
    SetMessageBoxHook(previous);
  }
  KeyedBoxes(const KeyedBoxes&) = delete;
  KeyedBoxes& operator=(const KeyedBoxes&) = delete;

  std::vector<std::string> shown;  // caption|text
  Qt::Key answer;
  // A program that brings its box back without end is stopped after this
  // many boxes: the later ones are counted without being shown (0: never).
  std::size_t stopAfter = 0;

 private:
  void Look() {
    if (stopAfter > 0 && shown.size() >= stopAfter && !stopped) {
      stopped = true;
      SetMessageBoxHook([this](const std::string& text, const std::string& caption, TMessageIcon) {
        shown.push_back(caption + "|" + text);
      });
    }
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    // Boxes live on the stack: one may come where the last one stood.
    if (box == nullptr || box->property("answered").toBool()) return;
    box->setProperty("answered", true);
    shown.push_back(box->windowTitle().toStdString() + "|" + box->text().toStdString());
    if (QGuiApplication::platformName() == "offscreen") box->installEventFilter(&windowManager);
    if (answer != Qt::Key_unknown) {
      QTest::keyClick(box->windowHandle(), answer);
      return;
    }
    QAbstractButton* ok = box->button(QMessageBox::Ok);
    if (ok == nullptr && !box->buttons().isEmpty()) ok = box->buttons().first();
    if (ok != nullptr) QTest::mouseClick(ok, Qt::LeftButton, {}, ok->rect().center());
  }

  // Where no window manager runs: as the box goes, the keys go to the main window.
  class TWindowManager : public QObject {
   public:
    explicit TWindowManager(KeyedBoxes& boxes) : boxes(boxes) {}

   protected:
    bool eventFilter(QObject*, QEvent* event) override {
      if (event->type() == QEvent::Hide && boxes.mainWindow != nullptr) boxes.mainWindow->activateWindow();
      return false;
    }

   private:
    KeyedBoxes& boxes;
  };

  QPointer<QWidget> mainWindow;
  TWindowManager windowManager{*this};
  TMessageBoxHook previous;
  bool stopped = false;
  QTimer poll;
};
