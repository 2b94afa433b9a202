// The frame finds compound players in the open players documents, lists
// their names, and answers the players' finders on the main thread.
#include <atomic>
#include <thread>

#include "app/MainWindowAccess.h"
#include "music/PlayersFrame.h"
#include "music/unitplay.h"
#include "tests/app/testdocs.h"
#include "tests/app/wave_documents_fixture.h"

namespace {

TEST_F(WaveDocumentsTest, PlayersAreFoundInTheOpenPlayersDocuments) {
  QuestionRecorder questions;  // the never-saved document asks before its window closes
  // The windows own their documents.
  auto* players = new TUnitPlayers("Strings", "");
  TUnitPlayers& set = *players;
  set.AddDefaultPlayer();
  set.InsertNewPlayerAfter(set.GetFirstPlayer());
  TestDocChild* setWindow = OpenTestWindow(form.MdiArea, players);
  TestDocChild* tableWindow = OpenTestWindow(form.MdiArea, new TestListDoc(DocumentKindTable, "Tables"));
  TMainWindowAccess& access = *form.GetWindowAccess();

  EXPECT_EQ(access.FindPlayer("Strings", "Player 2"), set.GetFirstPlayer()->GetNext());
  EXPECT_EQ(access.FindPlayer("Strings", "Player 3"), nullptr);
  EXPECT_EQ(access.FindPlayer("Tables", "Player 1"), nullptr);  // not a players document
  std::vector<std::string> names;
  EXPECT_EQ(access.FillWithPlayerNames([&](const std::string& name, void*) { names.push_back(name); }, "Strings",
                                       "Player 1"),
            1);
  EXPECT_EQ(names, std::vector<std::string>{"Player 2"});

  // Music to sound resolves on the job engine's worker: the answers come from the main thread.
  TCompoundPlayer* found = nullptr;
  TUnitSountory* factory = reinterpret_cast<TUnitSountory*>(1);
  std::atomic<bool> done{false};
  std::thread worker([&] {
    found = PlayersFrame().FindPlayer("Strings", "Player 1");
    factory = PlayersFrame().FindFactoryDocument("Strings");
    done = true;
  });
  SpinUntil([&] { return done.load(); });
  worker.join();
  EXPECT_EQ(found, set.GetFirstPlayer());
  EXPECT_EQ(factory, nullptr);  // a players document is no factory

  CloseTestWindow(form.MdiArea, tableWindow);
  CloseTestWindow(form.MdiArea, setWindow);
  Spin(5);
}

}  // namespace
