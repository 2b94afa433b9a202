// The least of the project manager the frame needs: whether a project is
// open, its save, and the placement of a window in the project file.
#include <gtest/gtest.h>

#include "foundation/Files/xmlitem.h"
#include "project/ProjectManager.h"

namespace {
std::string Children(TXMLComplexElement& element) {
  std::string text;
  for (TXMLItem* item = element.GetFirstChild(); item != nullptr; item = item->next) {
    auto* string = dynamic_cast<TXMLStringElement*>(item);
    text += item->GetElement() + "=" + (string != nullptr ? string->GetText() : std::string()) + ";";
  }
  return text;
}
}  // namespace

TEST(ProjectManager, SavesOnlyAnOpenProjectAndReportsAFailedSave) {
  TProjectManager manager(nullptr);
  int saves = 0;
  EXPECT_FALSE(manager.IsProjectOpen());
  EXPECT_TRUE(manager.SaveIfOpen());  // nothing open: nothing to save
  manager.SetWriteFile("/p/song.bqp");
  EXPECT_TRUE(manager.IsProjectOpen());
  EXPECT_FALSE(manager.SaveIfOpen());  // its folder does not exist
  manager.SaveProject = [&] { return ++saves == 1; };
  EXPECT_TRUE(manager.SaveIfOpen());
  EXPECT_FALSE(manager.SaveIfOpen());
  manager.SetWriteFile("");
  EXPECT_TRUE(manager.SaveIfOpen());
  EXPECT_EQ(saves, 2);
}

TEST(ProjectManager, WindowStateIsItsPlaceAndHowItShows) {
  const struct {
    TWindowPlacement placement;
    const char* children;
  } cases[] = {
      {{10, 20, 300, 200, TWindowPlacement::normal}, "Left=10;Top=20;Width=300;Height=200;Normal=;"},
      {{-4, 0, 1, 2, TWindowPlacement::minimized}, "Left=-4;Top=0;Width=1;Height=2;Minimized=;"},
      {{0, 0, 800, 600, TWindowPlacement::maximized}, "Left=0;Top=0;Width=800;Height=600;Maximized=;"},
  };
  for (const auto& c : cases) {
    TXMLComplexElement window("Window");
    TProjectManager::WriteWindowState(c.placement, &window);
    EXPECT_EQ(Children(window), c.children);
  }
}
