// Deleting owned chains: every item goes once, in chain order, and a long
// chain does not recurse once per item.
#include "foundation/Fundamenteel/DeleteChain.h"

#include <vector>

#include <gtest/gtest.h>

namespace {

struct Link {
  Link(int id, std::vector<int>& gone) : Id(id), Gone(gone) {}
  ~Link() { Gone.push_back(Id); }
  Link* GetNext() const { return Next; }

  int Id;
  std::vector<int>& Gone;
  Link* Next = nullptr;
};

// An item that owns the items after it, as a node owns its later siblings.
struct OwningLink {
  explicit OwningLink(int& gone) : Gone(gone) {}
  ~OwningLink() {
    ++Gone;
    DeleteChainCut(Next, &OwningLink::Next);
  }

  int& Gone;
  OwningLink* Next = nullptr;
};

Link* MakeChain(int count, std::vector<int>& gone) {
  Link* first = nullptr;
  for (int id = count; id > 0; --id) {
    auto* link = new Link(id, gone);
    link->Next = first;
    first = link;
  }
  return first;
}

}  // namespace

TEST(DeleteChainTest, EveryItemGoesOnceInChainOrderWhicheverWayTheNextIsRead) {
  const std::vector<int> none;
  const std::vector<int> three = {1, 2, 3};
  std::vector<int> gone;
  DeleteChain(MakeChain(3, gone), &Link::Next);
  EXPECT_EQ(gone, three);
  gone.clear();
  DeleteChain(MakeChain(3, gone), &Link::GetNext);
  EXPECT_EQ(gone, three);
  gone.clear();
  DeleteChain(MakeChain(3, gone), [](const Link* link) { return link->Next; });
  EXPECT_EQ(gone, three);
  gone.clear();
  DeleteChain(static_cast<Link*>(nullptr), &Link::Next);
  EXPECT_EQ(gone, none);
}

TEST(DeleteChainTest, ALongChainOfItemsThatOwnTheirRestGoesWithoutDeepRecursion) {
  constexpr int count = 300000;
  int gone = 0;
  auto* first = new OwningLink(gone);
  OwningLink* last = first;
  for (int i = 1; i < count; ++i) last = last->Next = new OwningLink(gone);
  delete first;
  EXPECT_EQ(gone, count);
}
