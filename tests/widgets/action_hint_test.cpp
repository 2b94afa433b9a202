// An action's "short|long" hint: the tool tip and the status tip it gives.
#include "widgets/ActionHint.h"

#include <QAction>

#include <gtest/gtest.h>

TEST(ActionHintTest, TheShortTextIsTheToolTipAndTheLongOneTheStatusTip) {
  const struct {
    const char* hint;
    const char* toolTip;
    const char* statusTip;
  } cases[] = {
      {"Save|Save the Factory", "Save", "Save the Factory"},
      {"Expand", "Expand", "Expand"},
      {" Open Factory | Open a Factory file ", "Open Factory", "Open a Factory file"},
      {"", "", ""},
  };
  for (const auto& c : cases) {
    // Each row gets a fresh action, so no tip from an earlier row can satisfy a check. A hint
    // without a bar fills both tips with its whole text, and blanks around each part are dropped.
    QAction action;
    SetActionHint(action, c.hint);
    EXPECT_EQ(action.toolTip().toStdString(), c.toolTip) << c.hint;
    EXPECT_EQ(action.statusTip().toStdString(), c.statusTip) << c.hint;
  }
}
