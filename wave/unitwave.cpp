// Construction, the document base, the sound and the selection.
#include "wave/unitwave.h"

#include <algorithm>
#include <tuple>

#include "sound/OutOfMemoryWatch.h"
#include "sound/SoundContainer.h"
#include "sound/sound.h"
#include "wave/WaveDocAssert.h"

namespace {
const char creatorOfNewWave[] =
    "TUnitWave::TUnitWave(const TWaveFileProps &waveFileProps, AnsiString name, AnsiString fileName)";

// The selection as the shadow file keeps it: a cursor, or a range whichever
// end the cursor line stands at.
std::tuple<bool, int, int> SavedSelection(const TUnitWave& document) {
  // Anchor 7 with OtherEnd 3 and Anchor 3 with OtherEnd 7 both give (false, 3, 7), so swapping the
  // ends does not count as a change.
  return {document.Anchor == document.OtherEnd, document.GetSelMin(), document.GetSelMax()};
}
}  // namespace

TUnitWave::TUnitWave(const TWaveFileProps& waveFileProps, const std::string& name, const std::string& fileName)
    : TSoundUnit(DocumentKindWave) {
  GUI_ASSERT(waveFileProps.MonoStereo == 1 || waveFileProps.MonoStereo == 2);
  GUI_ASSERT(waveFileProps.BytesPSample == 1 || waveFileProps.BytesPSample == 2);
  // WaveCreator carries this text only while the sound is being created; it is emptied again
  // before the document is set up.
  WaveCreator = creatorOfNewWave;
  Sound* sound;
  if (waveFileProps.MonoStereo == 1) {
    sound = new MonoSound(waveFileProps.SampleFreq, waveFileProps.BytesPSample);
  } else {
    sound = new StereoSound(waveFileProps.SampleFreq, waveFileProps.BytesPSample);
  }
  WaveCreator = "";
  InitNewDocument(sound, name, fileName);
}

TUnitWave::TUnitWave(Sound* sound, const std::string& name, const std::string& fileName)
    : TSoundUnit(DocumentKindWave) {
  WAVE_DOC_ASSERT(sound != nullptr, "sound != NULL");
  // The document's sound is never missing: an empty mono sound stands in.
  InitNewDocument(sound != nullptr ? sound : new MonoSound(44100, 2), name, fileName);
}

// For constructors only: TheSound is overwritten without deleting an earlier handle.
void TUnitWave::InitNewDocument(Sound* sound, const std::string& name, const std::string& fileName) {
  Name = name;
  FileName = fileName;
  TheSound = new TSountorySound(sound);
}

TUnitWave::~TUnitWave() {
  // References to this document see it gone from here on.
  lifeToken.reset();
  Life.End();
  WaveMainWindow().DropUndoOfDocument(this);
  delete TheSound;
  delete JobSound;
  DeleteDrawNodes(DrawNodes);
}

// ---- the document base ----------------------------------------------------------

bool TUnitWave::SetName(const std::string& newName) {
  ShadowChanged = true;
  return TFileUnit::SetName(newName);
}

int TUnitWave::GetSampleFreq() { return TheSound->GetSampleFreq(); }

int TUnitWave::GetMonoStereo() { return TheSound->GetMonoStereo(); }

int TUnitWave::GetBytesPerSample() {
  WAVE_DOC_ASSERT(TheSound != nullptr, "TheSound != NULL");
  return TheSound != nullptr ? TheSound->GetBytesPerSample() : 2;
}

// ---- sound and range -----------------------------------------------------------------

int TUnitWave::GetValues() const { return TheSound->GetValues(); }

Sound* TUnitWave::GetSound() const { return TheSound->GetContentSound(); }

int TUnitWave::GetSelMin() const { return std::min(Anchor, OtherEnd); }
int TUnitWave::GetSelMax() const { return std::max(Anchor, OtherEnd); }
// With only a cursor at 5 in a wave of 100 values, GetSelBegin and GetSelEnd give 0 and 100, while
// GetSelMin and GetSelMax both give 5.
int TUnitWave::GetSelBegin() const { return Anchor == OtherEnd ? 0 : GetSelMin(); }
int TUnitWave::GetSelEnd() const { return Anchor == OtherEnd ? GetValues() : GetSelMax(); }

double TUnitWave::GetSelSeconds() const {
  // A frequency of 0 gives 0 seconds instead of a division by zero; 22050 selected values at 44100
  // give 0.5.
  const int freq = TheSound->GetSampleFreq();
  return freq > 0 ? static_cast<double>(GetSelEnd() - GetSelBegin()) / freq : 0;
}

void TUnitWave::SetTheSound(TSountorySound* handle) {
  // Without this test, passing the installed handle would delete it and leave TheSound dangling.
  if (handle == TheSound) return;
  delete TheSound;
  TheSound = handle;
}

bool TUnitWave::CopyToClipboard(int begin, int end) {
  TOutOfMemoryWatch watch;
  Sound* part = GetSound()->Extract(begin, end);
  // A failed watch can come with a part that is not null, so both are tested and the part is freed
  // here.
  if (part == nullptr || watch.Failed()) {
    // The clipboard keeps what it held.
    delete part;
    watch.ReportIfRefused();
    return false;
  }
  WaveMainWindow().SetClipBoardSound(new TSountorySound(part));
  return true;
}

// ---- selection -------------------------------------------------------------------------

void TUnitWave::SetAnchor(int position) { Anchor = std::clamp(position, 0, GetValues()); }

// GetValues() itself is a valid position, the one behind the last value, so that a selection can
// reach the end of the wave.
void TUnitWave::SetOtherEnd(int position) { OtherEnd = std::clamp(position, 0, GetValues()); }

void TUnitWave::SetCursorPos(int position) {
  SetAnchor(position);
  // Copies the clamped Anchor rather than position, so both ends stay equal and mean a cursor.
  OtherEnd = Anchor;
}

void TUnitWave::SetSelection(int begin, int end) {
  GUI_ASSERT(begin <= end);
  const int values = GetValues();
  begin = std::clamp(begin, 0, values);
  end = std::clamp(end, 0, values);
  // From Anchor 8 and OtherEnd 3, selecting 10 to 20 puts Anchor at 20 and OtherEnd at 10. A bare
  // cursor has equal ends and takes this branch too, so its cursor line goes to the end of the new
  // range.
  if (Anchor >= OtherEnd) {
    Anchor = end;
    OtherEnd = begin;
  } else {
    Anchor = begin;
    OtherEnd = end;
  }
}

// Takes the saved form of the selection before and after the change and compares the two. The
// first move away from an unchanged shadow records the old text and selection; a later move that
// restores both clears ShadowChanged again.
template <class TChange>
void TUnitWave::ChangeSelection(TChange change) {
  const int oldCursor = Anchor, oldOtherEnd = OtherEnd, oldMin = GetSelMin(), oldMax = GetSelMax();
  const auto saved = SavedSelection(*this);
  // Must be read before the flag is set below: only a move that starts from an unchanged shadow
  // may record the text to return to.
  const bool first = TrackChanges && !ShadowChanged;
  change();
  const auto now = SavedSelection(*this);
  if (now != saved) {
    if (first) {
      // The shadow as it stood unchanged: the selection it held, which alone
      // the move changed.
      const int newAnchor = Anchor, newOtherEnd = OtherEnd;
      // ShadowText writes the current selection, so the old ends are put back while it runs and
      // the new ones restored afterwards.
      Anchor = oldCursor;
      OtherEnd = oldOtherEnd;
      std::string unchanged = ShadowText();
      Anchor = newAnchor;
      OtherEnd = newOtherEnd;
      UnchangedShadow = TUnchangedShadow{std::move(unchanged), saved};
      SetShadowChanged();
    } else if (TrackChanges && UnchangedShadow && !WaveChanged && now == UnchangedShadow->selection &&
               ShadowText() == UnchangedShadow->text) {
      // Back at the selection saved, with nothing else changed: no save needs it.
      ShadowChanged = false;
    } else {
      SetShadowChanged();
    }
  }
  // Runs even when the saved selection is equal, because the cursor line may have moved to the
  // other end of the same range.
  RedrawSelectionChange(oldCursor, Anchor, oldMin, oldMax, GetSelMin(), GetSelMax());
}

void TUnitWave::MoveAnchor(int position) {
  ChangeSelection([&] { SetAnchor(position); });
}

void TUnitWave::MoveCursor(int position) {
  ChangeSelection([&] { SetCursorPos(position); });
}

void TUnitWave::MoveSelection(int begin, int end) {
  ChangeSelection([&] { SetSelection(begin, end); });
}

void TUnitWave::MoveAnchorAndOtherEnd(int anchor, int otherEnd) {
  // Both ends move within one change, so the shadow is compared and the window repainted once,
  // with no intermediate selection seen.
  ChangeSelection([&] {
    SetAnchor(anchor);
    SetOtherEnd(otherEnd);
  });
}

void TUnitWave::RedrawSelectionChange(int oldCursor, int newCursor, int oldMin, int oldMax, int newMin, int newMax) {
  // An empty wave or a document without a window returns here, before the main window is told
  // anything.
  if (GetValues() == 0 || Form == nullptr) return;
  const bool cursorMoved = oldCursor != newCursor;
  // The old cursor place is invalidated before the ranges, and the line at the new place is drawn
  // last.
  if (cursorMoved) Form->InvalidateAtPosition(oldCursor);
  InvalidateSelectionChange(oldMin, oldMax, newMin, newMax);
  if (cursorMoved) Form->DrawCursorLine();
}

// Needs a Form that is not null, which RedrawSelectionChange has checked. Going from 10..50 to
// 30..70 invalidates 10..30 and 50..70 and leaves the shared 30..50 alone. For ranges apart,
// 10..20 to 40..60, the min and max limit the calls to 10..20 and 40..60, so the gap is not
// repainted.
void TUnitWave::InvalidateSelectionChange(int oldMin, int oldMax, int newMin, int newMax) {
  // Only the parts that changed, each only when it is not empty.
  if (oldMin < newMin && oldMin < oldMax) Form->InvalidateRange(oldMin, std::min(oldMax, newMin));
  if (newMax < oldMax && oldMin < oldMax) Form->InvalidateRange(std::max(oldMin, newMax), oldMax);
  if (newMin < oldMin && newMin < newMax) Form->InvalidateRange(newMin, std::min(oldMin, newMax));
  if (oldMax < newMax && newMin < newMax) Form->InvalidateRange(std::max(newMin, oldMax), newMax);
  WaveMainWindow().WaveSelectionChanged(Form);
}
