/*
 * Carries a direct wave edit from the bracket opened before the sound-core call to the refreshed
 * views. A TWaveOperation is made first and then ended by Finish or Abandon, which close the
 * bracket on a range that fits the outcome. The free functions change draw nodes and turn settings
 * into sound-core arguments.
 */
#include "wave/WaveOperation.h"

#include <algorithm>
#include <cmath>

#include "foundation/Values/NumericAlg.h"
#include "foundation/Values/ValuesAlg.h"
#include "jobs/RuntimeState.h"
#include "sound/SoundContainer.h"
#include "sound/sound.h"
#include "wave/unitwave.h"

TWaveOperation::TWaveOperation(TUnitWave& doc, bool withBracket, int rangeBegin, int rangeEnd)
    : document(doc), bracket(withBracket), begin(rangeBegin), end(rangeEnd) {
  if (bracket) document.BeginEdit(begin, end);
}

bool TWaveOperation::Finish(Sound* result, int newBegin, int newEnd, int stopBegin, int stopEnd, bool emptyAllowed) {
  // The volume writer reads the samples of the sound, so it is stopped before SetTheSound replaces
  // that sound.
  if (document.Form != nullptr) document.Form->StopVolumeWriter();
  const bool stopped = StopRequested();
  const bool refused = watch.Refused();
  // A call that gave up returns nothing, or (through the channel wrappers) a
  // sound whose channels came back empty.
  const bool emptied = result != nullptr && !emptyAllowed && result->GetValues() == 0 && document.GetValues() > 0;
  const bool install = !stopped && !refused && result != nullptr && !emptied;
  if (install) {
    document.SetTheSound(new TSountorySound(result));
  } else {
    delete result;
  }
  if (bracket) {
    if (install) {
      document.EndEdit(newBegin, newEnd);
    } else if (stopped && !refused) {
      // A refusal outranks a stop: with both, the bracket ends on its opening range.
      document.EndEdit(stopBegin, stopEnd);
    } else {
      document.EndEdit(begin, end);
    }
  }
  if (document.Form != nullptr) document.Form->RefreshViews();
  // Comes last, so the bracket is closed and the views are refreshed before the message.
  watch.ReportIfRefused();
  return install;
}

void TWaveOperation::Abandon() {
  if (document.Form != nullptr) document.Form->StopVolumeWriter();
  if (bracket) document.EndEdit(begin, end);
  if (document.Form != nullptr) document.Form->RefreshViews();
}

void ChangeDrawing(TUnitWave& document, const std::function<bool()>& change) {
  if (document.DrawNodes == nullptr) return;
  // change() runs before Next is read, so a second node that it adds already counts and is
  // rendered.
  if (change() && document.DrawNodes->Next != nullptr) {
    if (document.Form != nullptr) document.Form->StopVolumeWriter();
    document.RenderDrawNodes();
  }
  if (document.Form != nullptr) document.Form->RefreshViews();
}

void MapNodeValues(TDrawNode* first, const std::function<double(double)>& map) {
  for (TDrawNode* node = first; node != nullptr; node = node->Next) node->WaveValue = NodeValue(map(node->WaveValue));
}

std::int16_t WaveValueArg(double value) {
  // Truncation comes before the clamp: -1.9 gives -1, and 40000.7 gives 40000 and then 32767.
  return static_cast<std::int16_t>(std::clamp(TruncToInt(value), -32768, 32767));
}

std::int16_t WaveValueArg(const unitValue& value) { return WaveValueArg(value.GetValue()); }

// The lower bound is -32767, so negating a node's value stays within 16 bits; -32768 becomes
// -32767.
std::int16_t NodeValue(double value) { return static_cast<std::int16_t>(std::clamp(TruncToInt(value), -32767, 32767)); }

const Sound* EnvelopeSound(const unitUnitWave& wave) { return wave.GetSound(); }

const TEnvelope* EnvelopeMapping(const unitUnitWave& wave, std::uint8_t useEnvelop) {
  if (useEnvelop != 0) return nullptr;
  TUnitWave* document = wave.GetDocument();
  return document != nullptr ? &document->Envelope : nullptr;
}
