// Navigate to Runtime Factory: in the runtime view, from a node that uses a
// factory (its body or a port) to the runtime tree's item of the runtime the
// node made, searched from the selected item on. The popup shows the item
// only after a run and only when that tree item is found.
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTreeWidget>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "factory/runtime/sntRuntime.h"
#include "factory/runtime/sntRuntimeEngine.h"
#include "factory/runtime/sntRuntimeNode.h"
#include "factory/ui/FactoryObjectPopup.h"
#include "factory/ui/FormSountories.h"
#include "factory/ui/ViewSountory.h"
#include "factory/unitSnt.h"
#include "tests/factory/factory_fixture.h"
#include "tests/support/builtin_templates.h"
#include "tests/support/factories_popup_window.h"
#include "tests/support/recording_sink.h"
#include "tests/support/spin.h"

namespace {

// The outer factory's runtime R holds the Direct node's runtime node, which
// made the runtime C of the inner factory; O is a runtime the node did not make.
class NavigateRuntimeTest : public ::testing::Test, protected FactoriesPopupWindow {
 protected:
  void SetUp() override {
    InstallBuiltinTemplates();
    Open();
    inner = new TUnitSountory("Inner", "");
    outer = new TUnitSountory("Outer", "");
    direct = new TSountoryNodeDirect("Direct", "Inner", outer, {40, 40, 160, 120});
    directPort = NIn(direct, "Level");
    plain = Node(*outer, "Plain", {240, 40, 360, 120});
    window->AddFactory(outer);
    window->AddFactory(inner);
    window->ShowFactory(outer);
    r = new TSountoryRuntime(outer);
    outer->SetRuntime(r);
    for (const auto& node : r->Nodes()) {
      if (auto* use = dynamic_cast<TSountoryRuntimeNodeUseFactory*>(node.get())) {
        use->SetChildRuntime(std::make_unique<TSountoryRuntime>(inner));
        c = use->GetChildRuntime();
        useNode = use;
      }
    }
    o = new TSountoryRuntime(inner);
    inner->SetRuntime(o);
    engine.SetState(engineFinished);
    QApplication::processEvents();
  }
  void TearDown() override { Close(); }

  TSountoryRuntime* Runtime(char code) const { return code == 'R' ? r : code == 'C' ? c : o; }
  // The tree's items in their order (children after their parent).
  std::vector<QTreeWidgetItem*> Items() const {
    std::vector<QTreeWidgetItem*> items;
    for (QTreeWidgetItemIterator it(window->RuntimeTree()); *it != nullptr; ++it) items.push_back(*it);
    return items;
  }
  TSntPoint Centre(const TSntRect& rect) const { return {(rect.Left + rect.Right) / 2, (rect.Top + rect.Bottom) / 2}; }
  TSntPoint PointOn(const std::string& what) const {
    const TSntRect node = direct->GetViewRect();
    if (what == "node") return Centre(node);
    if (what == "port") return {node.Left - 2, directPort->GetBorderY(node)};  // its glyph on the left border
    if (what == "builtin") return Centre(plain->GetViewRect());
    return {node.Left, node.Bottom + 80};  // the frame below the nodes
  }
  static sntSountoryObject KindAt(const std::string& what) {
    if (what == "port") return sntSountoryObjectNodeInput;
    if (what == "frame") return sntSountoryObjectSountory;
    return sntSountoryObjectNode;
  }

  RecordingSink sink;
  TRuntimeEngine engine;
  TUnitSountory* inner = nullptr;
  TUnitSountory* outer = nullptr;
  TSountoryNodeDirect* direct = nullptr;
  TSountoryNodeInput* directPort = nullptr;
  TSountoryNodeBuiltin* plain = nullptr;
  TSountoryRuntimeNodeUseFactory* useNode = nullptr;
  TSountoryRuntime* r = nullptr;
  TSountoryRuntime* c = nullptr;
  TSountoryRuntime* o = nullptr;
};

}  // namespace

TEST_F(NavigateRuntimeTest, FindsTheNodesRuntimeFromTheSelectedItemOn) {
  ASSERT_NE(c, nullptr);
  struct Case {
    const char* name;
    // The tree's items in order: a runtime code, under the item of the runtime
    // after the slash ("C/R": C as a child of R's item).
    std::vector<std::string> tree;
    int selected;     // the item selected (R shown); -1: R shown, nothing selected
    const char* at;   // node, port, builtin or frame
    int navigatedTo;  // the item selected afterwards; -1: nothing found, nothing changes
  };
  const Case cases[] = {
      {"child under the shown runtime", {"R", "C/R"}, 0, "node", 1},
      {"from a port of the node", {"R", "C/R"}, 0, "port", 1},
      {"a later item at the root", {"R", "O", "C"}, 0, "node", 2},
      {"an item before the selected one is not searched", {"C", "R"}, 1, "node", -1},
      {"the first item after the selected one", {"C", "R", "O", "C"}, 1, "node", 3},
      {"not in the tree", {"R", "O"}, 0, "node", -1},
      {"nothing selected: from the first item", {"C", "R"}, -1, "node", 0},
      {"a builtin node made no runtime", {"R", "C/R"}, 0, "builtin", -1},
      {"the frame holds no node", {"R", "C/R"}, 0, "frame", -1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    window->ClearRuntimeTree();
    for (const std::string& entry : k.tree) {
      TSountoryRuntime* parent = entry.size() > 2 ? Runtime(entry[2]) : nullptr;
      window->AddRuntimeToTree(Runtime(entry[0]), nullptr, parent, runtimeImageCustom);
    }
    const std::vector<QTreeWidgetItem*> items = Items();
    QTreeWidget* tree = window->RuntimeTree();
    if (k.selected >= 0) {
      tree->setCurrentItem(items[k.selected]);
    } else {
      tree->setCurrentItem(items[1]);  // shows R
      tree->setCurrentItem(nullptr);
    }
    ASSERT_EQ(window->GetShownRuntime(), r);
    RightClick(PointOn(k.at));
    ASSERT_TRUE(popup->Menu()->isVisible());
    ASSERT_EQ(popup->Fitted().HitKind, KindAt(k.at));
    QAction* navigate = popup->Action(pmuNavigateToRuntimeFactory);
    // Over a node the item shows only when the node's runtime is found; elsewhere in the runtime view it stays.
    const bool onNode = std::string(k.at) == "node" || std::string(k.at) == "port";
    EXPECT_EQ(navigate->isVisible(), onNode ? k.navigatedTo >= 0 : std::string(k.at) == "frame");
    if (navigate->isVisible()) EXPECT_TRUE(navigate->isEnabled());
    popup->Menu()->close();
    popup->Execute(pmuNavigateToRuntimeFactory);
    QApplication::processEvents();
    if (k.navigatedTo >= 0) {
      EXPECT_EQ(tree->currentItem(), items[k.navigatedTo]);
      EXPECT_EQ(window->GetShownRuntime(), c);
    } else {
      EXPECT_EQ(tree->currentItem(), k.selected >= 0 ? items[k.selected] : nullptr);
      EXPECT_EQ(window->GetShownRuntime(), r);
    }
    EXPECT_TRUE(sink.messages().empty()) << sink.messages().front().text;
    // Back to the outer runtime for the next case.
    tree->setCurrentItem(nullptr);
  }
}

TEST_F(NavigateRuntimeTest, ShownOnlyAfterARunAndNeverInTheDesignView) {
  window->AddRuntimeToTree(r, nullptr, nullptr, runtimeImageCustom);
  window->AddRuntimeToTree(c, nullptr, r, runtimeImageCustom);
  window->RuntimeTree()->setCurrentItem(window->RuntimeTree()->topLevelItem(0));
  ASSERT_EQ(window->GetShownRuntime(), r);
  // Idle (a run's runtime on view, no run finished): hidden over the node.
  engine.SetState(engineIdle);
  RightClick(PointOn("node"));
  EXPECT_FALSE(popup->Action(pmuNavigateToRuntimeFactory)->isVisible());
  popup->Menu()->close();
  engine.SetState(engineFinished);
  RightClick(PointOn("node"));
  EXPECT_TRUE(popup->Action(pmuNavigateToRuntimeFactory)->isVisible());
  popup->Menu()->close();
  // The design view.
  window->ShowFactory(outer);
  RightClick(PointOn("node"));
  EXPECT_FALSE(popup->Action(pmuNavigateToRuntimeFactory)->isVisible());
}

// A node run again in the same run replaces its child runtime; the tree keeps
// the first child's item. That item shows nothing, and a shown runtime is let
// go before it goes: the view, back at the design, neither paints it nor
// asks it for its factory on the next idle moment.
TEST_F(NavigateRuntimeTest, ItemsOfRuntimesDestroyedDuringARunShowNothing) {
  ASSERT_NE(useNode, nullptr);
  engine.SetFactoriesWindow(window.get());
  engine.ClearRuntimeTree();
  engine.AddRuntimeToTree(r, nullptr, nullptr, runtimeImageCounterIterator);
  engine.AddRuntimeToTree(c, useNode, r, runtimeImageCustom);
  useNode->SetChildRuntime(std::make_unique<TSountoryRuntime>(inner));
  TSountoryRuntime* next = useNode->GetChildRuntime();
  engine.AddRuntimeToTree(next, useNode, r, runtimeImageCustom);
  const std::vector<QTreeWidgetItem*> items = Items();
  ASSERT_EQ(items.size(), 3u);
  QTreeWidget* tree = window->RuntimeTree();
  tree->setCurrentItem(items[0]);
  ASSERT_EQ(window->GetShownRuntime(), r);
  tree->setCurrentItem(items[1]);  // the replaced child's
  EXPECT_EQ(window->GetShownRuntime(), r);
  tree->setCurrentItem(items[2]);
  EXPECT_EQ(window->GetShownRuntime(), next);

  engine.SetState(engineRunning);
  useNode->SetChildRuntime(std::make_unique<TSountoryRuntime>(inner));
  EXPECT_EQ(window->GetShownRuntime(), nullptr);
  EXPECT_NE(window->GetShownDesign(), nullptr);
  window->InvalidateView();
  window->View()->viewport()->grab();  // a paint now
  Spin(30);                            // and the action states on idle
  engine.SetState(engineFinished);
  for (QTreeWidgetItem* gone : {items[1], items[2]}) EXPECT_EQ(gone->data(0, Qt::UserRole).value<void*>(), nullptr);
  EXPECT_NE(items[0]->data(0, Qt::UserRole).value<void*>(), nullptr);
  engine.SetFactoriesWindow(nullptr);
}
