// Sound handles: a sound lives while a handle needs it, handles that do not
// need it are cleared when it goes, and a shared sound is copied before it is
// changed in place.
#include "sound/SoundContainer.h"

#include "tests/sound/sound_fixture.h"

namespace {

// A mono sound that counts its destruction.
class CountedSound : public MonoSound {
 public:
  // deaths belongs to the test fixture and outlives the sound, so it can be read after the
  // deletion.
  CountedSound(Wave* w, int& deaths) : MonoSound(w, 8000, 2), deaths_(deaths) {}
  ~CountedSound() override { ++deaths_; }

 private:
  int& deaths_;
};

class SoundContainerTest : public SoundTest {
 protected:
  SoundContainerTest() { CreateMainSoundContainer(); }
  // Runs after the test's local handles are gone, so a handle that is still registered shows up as
  // a wrong count.
  ~SoundContainerTest() override { EXPECT_EQ(MainSoundContainer->Count(), handlesBefore); }
  Sound* Counted(const Samples& s) { return new CountedSound(MakeWave(s), deaths); }

  int deaths = 0;
  // This initializer runs before the constructor body creates the container, hence the null check
  // for the first test of a run.
  int handlesBefore = MainSoundContainer != nullptr ? MainSoundContainer->Count() : 0;
};

TEST_F(SoundContainerTest, TheLastNeedingHandleDeletesTheSoundOnce) {
  {
    TSountorySound only(Counted({1, 2}));
    // A new handle registers itself at the end of the list, right behind those that were there
    // before.
    EXPECT_EQ(MainSoundContainer->IndexOf(&only), handlesBefore);
  }
  EXPECT_EQ(deaths, 1);

  Sound* s = Counted({1});
  auto* a = new TSountorySound(s);
  // Copying a handle shares the sound. Both handles now need it, so deleting a leaves it alive and
  // deleting b destroys it.
  auto* b = new TSountorySound(*a);
  EXPECT_EQ(b->GetContentSound(), s);
  EXPECT_EQ(MainSoundContainer->CountHandles(s), 2);
  delete a;
  EXPECT_EQ(deaths, 1);
  EXPECT_EQ(b->GetContentSound()->GetValues(), 1);
  delete b;
  EXPECT_EQ(deaths, 2);
  EXPECT_EQ(MainSoundContainer->IndexOf(b), -1);
}

TEST_F(SoundContainerTest, HandlesThatDoNotNeedTheSoundAreCleared) {
  Sound* s = Counted({1, 2, 3});
  auto* needed = new TSountorySound(s);
  TSountorySound loose(*needed);
  // loose gives up its claim but keeps its pointer. When the last needing handle goes, the
  // container has to clear that pointer, or it would dangle.
  loose.SetCanRemove();
  EXPECT_EQ(deaths, 0);
  EXPECT_EQ(MainSoundContainer->CountNeeded(s), 1);
  delete needed;
  EXPECT_EQ(deaths, 1);
  EXPECT_EQ(loose.GetContentSound(), nullptr);
  EXPECT_EQ(loose.GetMonoStereo(), 1);  // no sound
}

TEST_F(SoundContainerTest, SetCanRemoveOnTheOnlyHandleDeletesAtOnce) {
  TSountorySound h(Counted({5}));
  h.SetCanRemove();
  EXPECT_EQ(deaths, 1);
  EXPECT_EQ(h.GetContentSound(), nullptr);
  // The sound pointer is null by now; the call is allowed because the handle is already marked as
  // removable.
  h.SetCanRemove();  // a second call does nothing
  EXPECT_EQ(deaths, 1);
  EXPECT_TRUE(h.GetCanRemove());
}

TEST_F(SoundContainerTest, ANullHandleHoldsNothing) {
  {
    TSountorySound none(nullptr);
    EXPECT_EQ(none.GetMonoStereo(), 1);
  }
  EXPECT_EQ(deaths, 0);
}

TEST_F(SoundContainerTest, EditingASharedSoundCopiesItFirst) {
  Wave* w = nullptr;
  {
    // A new wave takes its Creator text from this global, so it is cleared right after, or later
    // waves would carry the name too.
    WaveCreator = "original";
    w = MakeWave({10, 20, 30});
    WaveCreator.clear();
  }
  Sound* s = new CountedSound(w, deaths);
  TSountorySound a(s);
  // Alone, the handle edits its own sound.
  EXPECT_EQ(a.GetEditSound(), s);

  TSountorySound b(a);
  // With b on the same sound, a moves to a copy while b keeps the old one. Pointers fetched from a
  // earlier therefore still lead to the sound of b.
  Sound* edit = a.GetEditSound();
  ASSERT_NE(edit, s);
  EXPECT_EQ(edit->GetLeftWave()->Creator, "EditCopy of: original");
  // The copy sets the global for its own waves and must put the previous text back.
  EXPECT_EQ(WaveCreator, "");
  edit->DrawLine(0, 1, 3, 1);
  EXPECT_EQ(Left(*edit), (Samples{1, 1, 1}));
  EXPECT_EQ(b.GetContentSound(), s);
  EXPECT_EQ(Left(*s), (Samples{10, 20, 30}));
  EXPECT_EQ(a.GetContentSound(), edit);
  EXPECT_EQ(deaths, 0);
}

TEST_F(SoundContainerTest, EditingAStereoSoundNamesBothCreators) {
  WaveCreator = "L";
  Wave* l = MakeWave({1, 2});
  WaveCreator = "R";
  Wave* r = MakeWave({3, 4});
  WaveCreator.clear();
  TSountorySound a(new StereoSound(l, r, 44100, 2));
  TSountorySound loose(a);
  // loose no longer keeps the sound alive, but it still shows it, so editing in place would change
  // what it sees.
  loose.SetCanRemove();  // handles of either kind count
  Sound* edit = a.GetEditSound();
  ASSERT_NE(edit, loose.GetContentSound());
  EXPECT_EQ(edit->MonoStereo, 2);
  EXPECT_EQ(edit->GetLeftWave()->Creator, "EditCopy of: L and R");
  EXPECT_EQ(edit->GetRightWave()->Creator, "EditCopy of: L and R");
  EXPECT_EQ(Right(*edit), (Samples{3, 4}));
  EXPECT_EQ(a.GetSampleFreq(), 44100);
}

TEST_F(SoundContainerTest, RepeatedEditsKeepTheCreatorTextBounded) {
  WaveCreator = "S";
  Wave* l = MakeWave({1});
  Wave* r = MakeWave({2});
  WaveCreator.clear();
  TSountorySound a(new StereoSound(l, r, 8000, 2));
  a.GetEditSound();  // alone: no copy
  // The snapshot shares the sound, which forces a copy in each round and puts another 13
  // characters in front. After 200 rounds that would be 2600, so the text is cut at 1000 and its
  // newest part is kept.
  for (int i = 0; i < 200; ++i) {
    TSountorySound snapshot(a);
    a.GetEditSound();
  }
  const std::string& creator = a.GetContentSound()->GetLeftWave()->Creator;
  EXPECT_EQ(creator.substr(0, 26), "EditCopy of: EditCopy of: ");
  EXPECT_EQ(creator.size(), 1000u);
  EXPECT_EQ(creator.find(" and "), std::string::npos);  // both channels named the same "S"
}

TEST_F(SoundContainerTest, CopiesAndForwarders) {
  // release() hands the sound to the handle, which deletes it with the last needing handle.
  TSountorySound a(Stereo({1, 2, 3}, {4, 5, 6}, 22050, 1).release());
  a.SetName("input");
  EXPECT_EQ(a.GetName(), "input");
  std::unique_ptr<TSountorySound> copy(a.NewHandleOnCopy());
  EXPECT_NE(copy->GetContentSound(), a.GetContentSound());
  EXPECT_EQ(copy->GetMonoStereo(), 2);
  EXPECT_EQ(copy->GetSampleFreq(), 22050);
  EXPECT_EQ(copy->GetBytesPerSample(), 1);
  EXPECT_EQ(copy->GetValues(), 3);
  EXPECT_EQ(Right(*copy->GetContentSoundConst()), (Samples{4, 5, 6}));
  // The samples and format are copied, but the name is not.
  EXPECT_EQ(copy->GetName(), "");
}

TEST_F(SoundContainerTest, RegistrationAndRemovalRules) {
  TSoundContainer container;
  TSountorySound h(nullptr);
  container.AddSS(&h);
  container.AddSS(&h);  // stands twice
  EXPECT_EQ(container.Count(), 2);
  // One call takes out one entry, so a handle added twice has to be removed twice.
  container.RemoveSS(&h);
  EXPECT_EQ(container.Count(), 1);
  TSountorySound other(nullptr);
  container.RemoveSS(&other);  // not registered: nothing changes
  EXPECT_EQ(container.Count(), 1);
  container.RemoveSS(&h);
  EXPECT_EQ(container.IndexOf(&h), -1);
}

using SoundContainerDeathTest = SoundContainerTest;

// GoogleTest runs suites whose names end in DeathTest first. EXPECT_DEATH runs its statement in a
// child process, so needed is unchanged for the second check.
TEST_F(SoundContainerDeathTest, BrokenInvariantsEndTheProgram) {
  TSountorySound needed(nullptr);
  // Clearing is reserved for handles marked as removable, and marking requires a sound. This
  // handle has neither.
  EXPECT_DEATH(needed.ClearContentSound(), "CanRemove, file SoundContainer");
  EXPECT_DEATH(needed.SetCanRemove(), "ContentSound, file SoundContainer");
}

}  // namespace
