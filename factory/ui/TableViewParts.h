// What the two pages of the table window share: the guard that keeps the
// window's handlers quiet while it fills its own controls, its buttons and
// the texts of the reference questions.
#pragma once

#include <QPushButton>
#include <QString>
#include <string>

namespace tableview {

inline const std::string referencesDetected = "The following Table Column references are detected: ";
inline const char* const renameReferencesCaption = "Change the Reference Names of the Foreign Keys?";

// Holds the window's update depth above zero while controls are filled, so
// the handlers they trigger do nothing.
class TUpdating {
 public:
  explicit TUpdating(int& depth) : depth(depth) { ++depth; }
  ~TUpdating() { --depth; }
  TUpdating(const TUpdating&) = delete;
  TUpdating& operator=(const TUpdating&) = delete;

 private:
  int& depth;
};

inline QPushButton* Button(QWidget* parent, const char* caption, int x, int y, int w, int h = 25) {
  auto* b = new QPushButton(QString::fromLatin1(caption), parent);
  b->setGeometry(x, y, w, h);
  return b;
}

}  // namespace tableview
