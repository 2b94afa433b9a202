/*
 * Turns a MIDI model into the bytes of a format 1 file and puts them on disk. The header comes
 * first, then a chunk for each track, whose events are measured in one pass and written in a
 * second. All bytes are built in memory, so a refused model leaves the target file untouched.
 */
#include "music/MidiFileWriter.h"

#include "foundation/Files/ReplaceFile.h"
#include "music/MidiFile.h"

namespace {

// Written as the header's division; times go out unscaled, so tick 128 lies two quarters in.
constexpr int ticksPerQuarter = 64;

// The delta time of the command after previous (the first command counts from 0).
bool DeltaOf(const TMidiFileCommand* command, const TMidiFileCommand* previous, std::uint32_t& delta,
             std::string& error) {
  // Widened first, since the difference of two ints can overflow. Append permits a command earlier
  // than its predecessor; its negative delta is refused here.
  const long long d = static_cast<long long>(command->Time) - (previous != nullptr ? previous->Time : 0);
  if (d < 0 || d > static_cast<long long>(midiMaxVariableLength)) {
    error = "MIDI delta time " + std::to_string(d) + " is outside 0 to " + std::to_string(midiMaxVariableLength) + ".";
    return false;
  }
  delta = static_cast<std::uint32_t>(d);
  return true;
}

bool WriteTrack(const TMidiFileTrack& track, TMidiByteOutput& out, std::string& error) {
  // The chunk length is worked out before the events are written.
  std::uint32_t length = 0;
  const TMidiFileCommand* previous = nullptr;
  for (const TMidiFileCommand* c = track.GetFirstCommand(); c != nullptr; previous = c, c = c->Next) {
    std::uint32_t delta = 0;
    if (!DeltaOf(c, previous, delta, error)) return false;
    // A delta of 200 (two bytes) before a note-on under running status (two bytes) adds 4.
    length += static_cast<std::uint32_t>(VariableLengthSize(delta) + c->GetSize(IsSameRunningStatus(c, previous)));
  }
  out.Bytes += "MTrk";
  out.Bits32(length);
  previous = nullptr;
  for (const TMidiFileCommand* c = track.GetFirstCommand(); c != nullptr; previous = c, c = c->Next) {
    std::uint32_t delta = 0;
    // Cannot fail here: the first pass accepted the same pairs.
    DeltaOf(c, previous, delta, error);
    out.VariableLength(delta);
    if (!c->Write(out, IsSameRunningStatus(c, previous), error)) return false;
  }
  return true;
}

}  // namespace

bool WriteMidiFileBytes(const TMidiFile& model, std::string& bytes, std::string& error) {
  TMidiByteOutput out;
  out.Bytes += "MThd";
  out.Bits32(6);
  out.Bits16(1);
  out.Bits16(static_cast<std::uint32_t>(model.TrackCount));
  out.Bits16(ticksPerQuarter);
  for (const auto& track : model.Tracks) {
    if (!WriteTrack(*track, out, error)) return false;
  }
  bytes = std::move(out.Bytes);
  return true;
}

bool TMidiFileWriter::Write(std::string& error, const TMidiFile& model) {
  std::string bytes;
  if (!WriteMidiFileBytes(model, bytes, error)) return false;
  return ReplaceFileContents(FileName, bytes.data(), bytes.size(), "Cannot write Midi File \"" + FileName + "\": ",
                             error);
}
