// Document window base: caption rules, document kind, ownership of the document.
#include <gtest/gtest.h>

#include "app/Child.h"

namespace {
// SetCursor is the one hook this class fills in; it keeps the cursor numbers in call order.
class Window : public TMDIChildBrumaphon {
 public:
  void SetCursor(int cursor) override { cursors.push_back(cursor); }
  std::vector<int> cursors;
};

// The counter lives outside the object, so it can still be read once the document is deleted.
class Counted : public TFileUnit {
 public:
  explicit Counted(int* deleted) : TFileUnit(DocumentKindTable), deleted_(deleted) {}
  ~Counted() override { ++*deleted_; }

 private:
  int* deleted_;
};
}  // namespace

TEST(DocumentWindow, CaptionFollowsNameAndFileName) {
  Window window;
  EXPECT_EQ(window.GetDocumentKind(), DocumentKindNoDocument);
  window.UpdateCaption();
  EXPECT_EQ(window.windowTitle(), "");
  auto* doc = new TFileUnit(DocumentKindWave);
  window.SetDocument(doc);
  EXPECT_EQ(doc->Window, &window);
  EXPECT_EQ(window.GetDocumentKind(), DocumentKindWave);
  // The title follows each setter without another UpdateCaption call. The separator appears only
  // while both parts are set, so clearing the name leaves the bare file name.
  doc->SetName("Wave 1");
  EXPECT_EQ(window.windowTitle(), "Wave 1");
  doc->SetFileName("/x.wav");
  EXPECT_EQ(window.windowTitle(), "Wave 1 - /x.wav");
  doc->SetName("");
  EXPECT_EQ(window.windowTitle(), "/x.wav");
  EXPECT_TRUE(window.IsDocumentChild());
}

TEST(DocumentWindow, CursorHelpersAndOwnership) {
  int deleted = 0;
  {
    // The inner scope ends the window's life before the count is read. Exactly 1 means the window
    // deleted its document, and did so once.
    Window window;
    window.SetDocument(new Counted(&deleted));
    window.SetDefaultCursor();
    window.SetDrawCursor();
    window.SetZoomCursor();
    window.SetZoomOutCursor();
    window.SetHourGlassCursor();
    EXPECT_EQ(window.cursors, (std::vector<int>{0, 1, 6, 7, -11}));
  }
  EXPECT_EQ(deleted, 1);
}
