#include "platform/menuletters.h"

#include <QAction>
#include <QKeySequence>
#include <QMenuBar>
#include <algorithm>

namespace {

// The caption a title was given, before any letter was taken from it.
const char* const givenCaption = "givenCaption";

}  // namespace

std::string KeyText(const QKeySequence& key) { return key.toString(QKeySequence::PortableText).toStdString(); }

std::string MnemonicKey(const QString& caption) { return KeyText(QKeySequence::mnemonic(caption)); }

void YieldMenuLetters(QMenuBar* bar, const std::vector<std::string>& heldKeys) {
  if (bar == nullptr) return;
  for (QAction* title : bar->actions()) {
    if (!title->property(givenCaption).isValid()) title->setProperty(givenCaption, title->text());
    QString caption = title->property(givenCaption).toString();
    const std::string letter = MnemonicKey(caption);
    if (!letter.empty() && std::find(heldKeys.begin(), heldKeys.end(), letter) != heldKeys.end()) caption.remove('&');
    if (title->text() != caption) title->setText(caption);
  }
}
