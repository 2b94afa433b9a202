// The road every direct wave operation takes on the main thread, from before
// its sound-core call to the refreshed views, and small helpers the commands
// share. Made before the call (it opens the edit bracket and starts watching
// the sample pool), finished with what the call gave.
#pragma once

#include <cstdint>
#include <functional>

#include "sound/OutOfMemoryWatch.h"

class Sound;
class TDrawNode;
class TEnvelope;
class TUnitWave;
class unitUnitWave;
class unitValue;

class TWaveOperation {
 public:
  // bracket: the result may have another length, so the edit bracket is
  // opened on [begin, end) now.
  TWaveOperation(TUnitWave& document, bool bracket, int begin, int end);
  TWaveOperation(const TWaveOperation&) = delete;
  TWaveOperation& operator=(const TWaveOperation&) = delete;

  // Stops the volume writer, then installs the result in a new handle unless
  // the operation failed: a stop request, a pool without room on this thread,
  // no result, or (unless emptyAllowed) a result without samples from a sound
  // that had some. A failed result is deleted and the old sound kept. The
  // bracket ends on [newBegin, newEnd) after an install, on [stopBegin,
  // stopEnd) after a stop request, and on the range it was opened with
  // otherwise. Shows "Out of memory." when the pool refused, and refreshes the
  // views. True when the result was installed.
  bool Finish(Sound* result, int newBegin, int newEnd, int stopBegin, int stopEnd, bool emptyAllowed = false);
  // Finish for an operation without a bracket.
  bool Finish(Sound* result) { return Finish(result, begin, end, begin, end); }
  // Ends without a result, as after a stop (the old sound stays, the bracket
  // ends on its opening range, the views refresh); a refusal is not reported again.
  void Abandon();

 private:
  TUnitWave& document;
  bool bracket;
  int begin;
  int end;
  TOutOfMemoryWatch watch;
};

// While drawing: change the nodes, render the drawing again and refresh the
// views. Without nodes nothing happens at all; a single node has nothing to
// render between. change answers whether anything changed that needs rendering.
void ChangeDrawing(TUnitWave& document, const std::function<bool()>& change);
// Every node's value becomes map(value), truncated and held to -32767..32767.
void MapNodeValues(TDrawNode* first, const std::function<double(double)>& map);

// A Wave Value as the sound core takes it: truncated toward zero, held to 16 bits.
std::int16_t WaveValueArg(const unitValue& value);
std::int16_t WaveValueArg(double value);
// A draw node's value: truncated toward zero and held to -32767..32767.
std::int16_t NodeValue(double value);

// The sound of an envelope wave, or null when it is not open.
const Sound* EnvelopeSound(const unitUnitWave& wave);
// The mapping that goes with an envelope wave: that document's own envelope
// settings for "Use Envelope Settings" (0), none for "Default Fast Envelope"
// (1), when the sound core then takes its fixed mapping.
const TEnvelope* EnvelopeMapping(const unitUnitWave& wave, std::uint8_t useEnvelop);
