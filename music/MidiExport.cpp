#include "music/MidiExport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <utility>
#include <vector>

#include "foundation/Fundamenteel/installed.h"
#include "music/MidiFile.h"
#include "music/MuzData.h"
#include "music/MuzIterators.h"
#include "music/MuzStave.h"
#include "music/MuzStaveSymbol.h"

namespace {

constinit TInstalled<TMidiResultTrees> resultTrees;

// A chain of references deeper than this can only be a cycle that resolving missed.
constexpr int maxReferenceDepth = 64;
// Steps of one tempo ramp; a ratio of tempos this far from 1 gains nothing from more.
constexpr double maxTempoSteps = 1000000.0;

// Whole values in full, others as short as they go.
std::string Number(double v) {
  if (std::trunc(v) == v && std::fabs(v) < 1e15) return std::to_string(static_cast<long long>(v));
  char text[32];
  std::snprintf(text, sizeof text, "%g", v);
  return text;
}

// A whole number of ticks that must fit a delta time.
bool FitTick(double t, int& tick, std::string& error) {
  if (!(t >= 0.0 && t <= static_cast<double>(midiMaxVariableLength))) {
    error = "MIDI time " + Number(t) + " is outside 0 to " + std::to_string(midiMaxVariableLength) + ".";
    return false;
  }
  tick = static_cast<int>(t);
  return true;
}

// The tick of a position in whole notes, cut toward zero; it must fit a delta time.
bool TickOf(double position, int& tick, std::string& error) {
  return FitTick(std::trunc(position * midiTicksPerWholeNote), tick, error);
}

// Bits below a tick that the ticks of notes keep: times that sum note
// lengths are exact far below the shortest note.
constexpr int exactTickBits = 28;

// The tick of p0 + Position + Tuplet * members / Count, cut toward zero, the
// sum and the division worked out exactly (each term in fixed point): a
// note that ends where the music starts the next one ends on the tick where
// that one starts. Terms out of the fixed point's reach (a negative one, or
// one beyond every tick a file holds) take the sum of the doubles.
bool TickOfNote(double p0, const TNoteSpan& span, double members, int& tick, std::string& error) {
  const double terms[] = {p0 * midiTicksPerWholeNote, span.Position * midiTicksPerWholeNote,
                          span.Tuplet * members * midiTicksPerWholeNote};
  const double reach = 2.0 * (static_cast<double>(midiMaxVariableLength) + 1.0);
  bool exact = span.Count >= 1 && span.Count <= 16;
  for (double t : terms) exact = exact && t >= 0.0 && t <= reach;
  if (!exact) return TickOf(p0 + span.Position + span.Tuplet * members / span.Count, tick, error);
  const auto fixed = [](double t) { return std::llround(std::ldexp(t, exactTickBits)); };
  const long long count = span.Count;
  const long long sum = count * (fixed(terms[0]) + fixed(terms[1])) + fixed(terms[2]);
  return FitTick(static_cast<double>(sum / (count << exactTickBits)), tick, error);
}

bool ByteValue(const char* what, long long v, std::string& error) {
  if (v >= 0 && v <= 127) return true;
  error = std::string("MIDI ") + what + " " + std::to_string(v) + " is outside 0 to 127.";
  return false;
}

bool WriteMidiDepth(const TMidiExportPlayer& player, TMidiFile& model, TMidiFileTrack* track, const TNote& note,
                    double p0, int pitchOffset, double volumeFactor, double freqFactor, int depth,
                    std::string& error);

bool WriteMidiNoteDepth(const TMidiOnePlayerView& onePlayer, TMidiFile& model, TMidiFileTrack* track,
                        const TNote& note, double p0, int pitchOffset, double volumeFactor, double freqFactor,
                        int depth, std::string& error) {
  if (onePlayer.Kind == TMidiOnePlayerView::kindReference) {
    if (onePlayer.Referenced == nullptr) {
      error = onePlayer.ReferenceError;
      return false;
    }
    if (depth >= maxReferenceDepth) {
      error = "Players refer to each other more than " + std::to_string(maxReferenceDepth) + " deep.";
      return false;
    }
    return WriteMidiDepth(*onePlayer.Referenced, model, track, note, p0, pitchOffset,
                          onePlayer.VolumeFactor * volumeFactor, onePlayer.FreqFactor * freqFactor, depth + 1, error);
  }
  if (onePlayer.Kind != TMidiOnePlayerView::kindMidi) return true;

  const double program = std::trunc(onePlayer.MidiProgram);
  if (!(program >= 0.0 && program <= 127.0)) {
    error = "MIDI program " + Number(program) + " is outside 0 to 127.";
    return false;
  }
  // The start and the end each from the note's own exact time.
  const TNoteSpan span = note.GetSpan();
  int startTick = 0, endTick = 0;
  if (!TickOfNote(p0, span, span.From, startTick, error) || !TickOfNote(p0, span, span.To, endTick, error))
    return false;
  const double q = onePlayer.FreqFactor * freqFactor;
  if (!(q > 0.0) || !std::isfinite(q)) {
    error = "MIDI frequency factor " + Number(q) + " is not above 0.";
    return false;
  }
  // Semitones of the frequency factor, rounded half away from zero.
  const long long shift = std::llround(12.0 * std::log(q) / std::log(2.0));
  const long long key = static_cast<long long>(note.GetSemitonesFromA4()) + 69 + pitchOffset + shift;
  if (!ByteValue("key", key, error)) return false;
  const double volume = std::min(std::max(onePlayer.VolumeFactor * volumeFactor, 0.0), 1.0);
  // NaN volumes give 0 as well.
  const auto velocity = static_cast<std::uint8_t>(volume > 0.0 ? std::trunc(std::sqrt(volume) * 127.0) : 0.0);

  model.QueueNote(track, static_cast<int>(program), startTick, endTick, static_cast<std::uint8_t>(key), velocity);
  return true;
}

bool WriteMidiDepth(const TMidiExportPlayer& player, TMidiFile& model, TMidiFileTrack* track, const TNote& note,
                    double p0, int pitchOffset, double volumeFactor, double freqFactor, int depth,
                    std::string& error) {
  const double volume = volumeFactor * player.GetInputVolumeFactor();
  const int count = player.CountOnePlayers();
  for (int i = 0; i < count; ++i) {
    if (!WriteMidiNoteDepth(player.GetOnePlayer(i), model, track, note, p0, pitchOffset, volume, freqFactor, depth,
                            error))
      return false;
  }
  return true;
}

}  // namespace

TMidiResultTrees* SetMidiResultTrees(TMidiResultTrees* trees) { return resultTrees.Install(trees); }
TMidiResultTrees* GetMidiResultTrees() { return resultTrees.Installed(); }

bool WriteMidi(const TMidiExportPlayer& player, TMidiFile& model, TMidiFileTrack* track, const TNote& note,
               double positionStart, int pitchOffset, double volumeFactor, double freqFactor, std::string& error) {
  return WriteMidiDepth(player, model, track, note, positionStart, pitchOffset, volumeFactor, freqFactor, 0, error);
}

bool WriteMidiNote(const TMidiOnePlayerView& onePlayer, TMidiFile& model, TMidiFileTrack* track, const TNote& note,
                   double positionStart, int pitchOffset, double volumeFactor, double freqFactor, std::string& error) {
  return WriteMidiNoteDepth(onePlayer, model, track, note, positionStart, pitchOffset, volumeFactor, freqFactor, 0,
                            error);
}

bool AddTempoSteps(const TMidiExportNode& node, TMidiFile& model, std::string& error) {
  const double p0 = node.GetPositionStart();
  const double length = node.GetPositionEnd() - p0;
  const double t0 = node.GetTempoStart();
  const double t1 = node.GetTempoEnd();
  const double r = t1 / t0;
  double steps = 1.0;
  if (r > 0.0 && std::isfinite(r))
    steps = std::clamp(std::trunc((std::max(r, 1.0 / r) - 1.0) * 100.0), 1.0, maxTempoSteps);
  const double step = length / steps;
  TMidiFileTrack* conductor = model.GetTrack(0);
  for (int i = 0; (i + 0.5) * step < length; ++i) {
    const double x = (i + 0.5) * step;
    const double tempo = std::trunc((t0 + x / length * (t1 - t0)) * 250000.0);
    // A tempo of 0 microseconds a quarter note has no time between its beats.
    if (!(tempo >= 1.0 && tempo <= 16777215.0)) {
      error = "MIDI tempo " + Number(tempo) + " is outside 1 to 16777215 microseconds a quarter note.";
      return false;
    }
    int tick = 0;
    if (!TickOf(p0 + i * step, tick, error)) return false;
    conductor->Insert(new TMidiTempo(tick, static_cast<int>(tempo)));
  }
  return true;
}

bool WriteNodeNotes(const TMidiExportNode& node, TMidiFile& model, std::string& error) {
  TSinglePartMuz* part = node.GetSinglePart();
  const double p0 = node.GetPositionStart();
  const double length = node.GetPositionEnd() - p0;
  TStaveSymbolIterator it(part, nullptr);
  while (TMuzNote* note = it.NextNote()) {
    TMidiExportGroupItem item;
    if (!node.FindNoteGroupItem(note->GetNoteGroup(), item) || item.Player == nullptr) continue;
    // A staff that is not exported has no track.
    TMidiFileTrack* track = note->GetNoteStave() != nullptr ? note->GetNoteStave()->MidiTrack : nullptr;
    if (track == nullptr) continue;
    const double at = length > 0.0 ? std::clamp(note->GetStartTime(), 0.0, length) / length : 0.0;
    const double f = item.InputVolumeFactorStart + at * (item.InputVolumeFactorEnd - item.InputVolumeFactorStart);
    if (!WriteMidi(*item.Player, model, track, *note, p0, node.GetPitchOffset(), f, 1.0, error)) return false;
  }
  return true;
}

bool ExportMidiNode(const TMidiExportNode& node, TMidiFile& model, std::string& error) {
  for (const TMidiExportNode* child = node.GetFirstChild(); child != nullptr; child = child->GetNextSibling()) {
    if (!ExportMidiNode(*child, model, error)) return false;
  }
  if (node.GetSinglePart() == nullptr) return true;
  return AddTempoSteps(node, model, error) && WriteNodeNotes(node, model, error);
}

std::unique_ptr<TMidiFile> TMuzData::BuildMidiFile(const TMidiExportNode& node, std::string& error,
                                                   TNoteStave* staff, TNoteGroup* /*group*/, TPartMuz* /*part*/) {
  // The note group and the part have already restricted the result tree;
  // only the staff decides the tracks.
  std::vector<TNoteStave*> staves;
  if (staff != nullptr) {
    staves.push_back(staff);
  } else {
    TNoteStaveIterator it(this);
    while (TNoteStave* s = it.NextEnabled()) staves.push_back(s);
  }
  if (staves.empty()) {
    error = "Geen Staves to play.";
    return nullptr;
  }
  std::vector<std::unique_ptr<TMidiFileTrack>> tracks;
  tracks.push_back(std::make_unique<TMidiFileTrack>());
  for (TNoteStave* s : staves) {
    tracks.push_back(std::make_unique<TMidiFileTrack>());
    tracks.back()->AddTrackName(s->GetName());
    s->MidiTrack = tracks.back().get();
  }
  tracks.front()->InitWithBar(4, 2, 32, 8);
  auto model = std::make_unique<TMidiFile>(std::move(tracks));
  std::string reason;
  const bool exported = ExportMidiNode(node, *model, reason);
  // The tracks live only as long as the export: no staff keeps pointing at one.
  for (TNoteStave* s : staves) s->MidiTrack = nullptr;
  if (!exported) {
    error = "Cannot create music: " + reason;
    return nullptr;
  }
  model->WriteQueuedNotes();
  model->GiveSharingTracksOwnChannels();
  model->EndNotesBeforeTheirKeyAgain();
  for (auto& track : model->Tracks) track->AppendEndOfTrack();
  return model;
}
