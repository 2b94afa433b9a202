// Playing the result tree: every note of its single parts through the
// resolved player of its note group, at the node's times and ramps.
#include "jobs/RuntimeState.h"
#include "music/MuzAssert.h"
#include "music/MuzData.h"
#include "music/MuzResultTree.h"
#include "music/MuzStaveSymbol.h"
#include "music/MuzTreePart.h"

namespace {

// A ramp from start to end at the fraction x of the node's positions.
double Between(double start, double end, double x) { return start + x * (end - start); }

}  // namespace

bool TTreeDataResult::PlayNotes(std::string& error, double totalMusicBars,
                                const std::function<void(double)>* progress) {
  for (TTreeDataResult* node = this; node; node = node->NextSibling) {
    if (node->FirstChild && !node->FirstChild->PlayNotes(error, totalMusicBars, progress)) return false;
    const TSinglePartMuz* single = node->GetSinglePart();
    if (!single) continue;
    const double span = node->PositionEnd - node->PositionStart;
    const int channels = MuzData->GetMonoStereo();
    for (TStaveSymbol* s = single->GetFirstSymbol(); s; s = s->GetNext()) {
      TMuzNote* note = AsNote(s);
      if (!note) continue;
      const TTreeDataResultNoteGroupItem* item = node->FindNoteGroupItem(note->GetNoteGroup());
      if (!item) continue;
      // What a stopped job has rendered so far is its result; the sound
      // operations would not add anything more.
      if (StopRequested()) return true;
      MUZ_ASSERT(item->CompoundPlayer != nullptr);
      const double x = span != 0.0 ? note->GetPosition() / span : 0.0;
      const double input = Between(item->InputVolumeFactorStart, item->InputVolumeFactorEnd, x);
      const double output = Between(item->OutputVolumeFactorStart, item->OutputVolumeFactorEnd, x);
      // The tempo halfway between the part's start and the note.
      const double tempo = Between(node->TempoStart, node->TempoEnd, 0.5 * x);
      if (!note->RenderIntoSoundPart(item->CompoundPlayer, input, output, node->PositionStart, node->TimeStart,
                                     totalMusicBars, error, node->PitchOffset, tempo, channels))
        return StopRequested();
      if (progress) (*progress)(node->PositionStart + note->GetPosition());
    }
  }
  return true;
}

TTreeDataResult* TTreeDataResult::CopyNode(TTreeDataResult* parent) const {
  auto* copy = new TTreeDataResult(MuzData, Part, parent, PitchOffset, Count);
  copy->TurnLabel = TurnLabel;
  copy->PositionStart = PositionStart;
  copy->PositionEnd = PositionEnd;
  copy->TempoStart = TempoStart;
  copy->TempoEnd = TempoEnd;
  copy->TimeStart = TimeStart;
  copy->TimeEnd = TimeEnd;
  TTreeDataResultNoteGroupItem** link = &copy->Items;
  for (const TTreeDataResultNoteGroupItem* item = Items; item; item = item->Next) {
    auto* own = new TTreeDataResultNoteGroupItem(*item);
    own->Next = nullptr;
    own->CompoundPlayer = nullptr;
    *link = own;
    link = &own->Next;
  }
  for (const TTreeDataResult* child = FirstChild; child; child = child->NextSibling) child->CopyNode(copy);
  return copy;
}

std::unique_ptr<TTreeDataResult> TTreeDataResult::CopySubtree() const {
  return std::unique_ptr<TTreeDataResult>(CopyNode(nullptr));
}
