#include "music/MidiFileReader.h"

#include <climits>
#include <utility>
#include <vector>

#include "foundation/Files/FileSizeBounds.h"
#include "foundation/Files/RegularFile.h"
#include "music/MidiFile.h"

namespace {

const char* const unexpectedEnd = "MIDI file is invalid: unexpected end of file.";

std::string Hex(std::uint8_t b) {
  static const char digits[] = "0123456789ABCDEF";
  return std::string{digits[b >> 4], digits[b & 0x0F]};
}

// A cursor over the bytes; every read fails at the end instead of reading past it.
class TMidiBytes {
 public:
  explicit TMidiBytes(const std::string& bytes) : Bytes(bytes) {}

  bool Byte(std::uint8_t& b, std::string& error) {
    if (Pos >= Bytes.size()) {
      error = unexpectedEnd;
      return false;
    }
    b = static_cast<std::uint8_t>(Bytes[Pos++]);
    return true;
  }

  bool Number(int byteCount, std::uint32_t& v, std::string& error) {
    v = 0;
    for (int i = 0; i < byteCount; ++i) {
      std::uint8_t b = 0;
      if (!Byte(b, error)) return false;
      v = (v << 8) | b;
    }
    return true;
  }

  // Four bytes compared with the chunk's tag.
  bool Tag(const char* tag, const std::string& notFound, std::string& error) {
    if (Bytes.size() - Pos < 4) {
      error = unexpectedEnd;
      return false;
    }
    const bool same = Bytes.compare(Pos, 4, tag) == 0;
    Pos += 4;
    if (!same) error = notFound;
    return same;
  }

  // At most four 7-bit groups; tooLong when the fourth still has bit 7 set.
  bool VariableLength(std::uint32_t& v, const char* tooLong, std::string& error) {
    v = 0;
    for (int i = 0; i < 4; ++i) {
      std::uint8_t b = 0;
      if (!Byte(b, error)) return false;
      v = (v << 7) | (b & 0x7Fu);
      if ((b & 0x80) == 0) return true;
    }
    error = tooLong;
    return false;
  }

  bool Text(std::uint32_t n, std::string& text, std::string& error) {
    if (Bytes.size() - Pos < n) {
      error = unexpectedEnd;
      return false;
    }
    text.assign(Bytes, Pos, n);
    Pos += n;
    return true;
  }

 private:
  const std::string& Bytes;
  std::size_t Pos = 0;
};

// A data byte of a channel message: below 128, else it would be taken for a status byte when written again.
bool DataByte(TMidiBytes& in, std::uint8_t& b, std::string& error) {
  if (!in.Byte(b, error)) return false;
  if (b < 0x80) return true;
  error = "MIDI file is invalid: data byte " + Hex(b) + " has bit 7 set.";
  return false;
}

bool CheckedData(std::uint8_t b, std::string& error) {
  if (b < 0x80) return true;
  error = "MIDI file is invalid: data byte " + Hex(b) + " has bit 7 set.";
  return false;
}

// The meta event after FF; d1 its type byte.
TMidiFileCommand* ReadMetaEvent(TMidiBytes& in, std::uint8_t d1, int time, std::string& error) {
  // The fixed-length events: their length byte must be the one their form has.
  auto length = [&](std::uint8_t expected, const char* message) {
    std::uint8_t n = 0;
    if (!in.Byte(n, error)) return false;
    if (n != expected) error = message;
    return n == expected;
  };
  switch (d1) {
    case 0x03: {
      std::uint32_t n = 0;
      std::string name;
      if (!in.VariableLength(n, "MIDI file is invalid: the length of a track name has more than 4 bytes.", error) ||
          !in.Text(n, name, error))
        return nullptr;
      return new TMidiSeqTrackName(time, name);
    }
    case 0x2F:
      if (!length(0, "00 expected after FF, 2F (end of track)")) return nullptr;
      return new TMidiFileEndOfTrack(time);
    case 0x51: {
      std::uint32_t tempo = 0;
      if (!length(3, "03 expected after FF, 51 (tempo)") || !in.Number(3, tempo, error)) return nullptr;
      return new TMidiTempo(time, static_cast<int>(tempo));
    }
    case 0x58: {
      std::uint8_t b[4] = {};
      if (!length(4, "04 expected after FF, 58 (bar)")) return nullptr;
      for (auto& x : b)
        if (!in.Byte(x, error)) return nullptr;
      return new TMidiFileComBar(time, b[0], b[1], b[2], b[3]);
    }
    case 0x59: {
      std::uint8_t sf = 0, mi = 0;
      if (!length(2, "02 expected after FF, 59 (key signature)") || !in.Byte(sf, error) || !in.Byte(mi, error))
        return nullptr;
      return new TMidiKeySignature(time, sf, mi);
    }
    default:
      error = "Unknown byte after FFh: " + Hex(d1);
      return nullptr;
  }
}

// The channel message of status with its first data byte d1.
TMidiFileCommand* ReadChannelMessage(TMidiBytes& in, std::uint8_t status, std::uint8_t d1, int time,
                                     std::string& error) {
  const auto channel = static_cast<std::uint8_t>(status & 0x0F);
  const auto high = static_cast<std::uint8_t>(status >> 4);
  if (high == 0x0D) {
    error = "Unknown hipart: " + Hex(high);
    return nullptr;
  }
  if (!CheckedData(d1, error)) return nullptr;
  if (high == 0x0C) return new TMidiFileProgram(time, channel, d1);
  std::uint8_t d2 = 0;
  if (!DataByte(in, d2, error)) return nullptr;
  switch (high) {
    case 0x08: return new TMidiFileNoteOnOff(time, 0, channel, d1, d2);
    case 0x09: return new TMidiFileNoteOnOff(time, 1, channel, d1, d2);
    case 0x0A: return new TMidiKeyPressure(time, channel, d1, d2);
    case 0x0B: return new TMidiParameter(time, channel, d1, d2);
    default: return new TMidiPitchWheel(time, channel, static_cast<std::uint16_t>(d1 + 128 * d2));
  }
}

std::unique_ptr<TMidiFileTrack> ReadTrack(TMidiBytes& in, std::string& error) {
  std::uint32_t unusedLength = 0;
  if (!in.Tag("MTrk", "MIDI file is invalid: \"MTrk\" not found.", error) || !in.Number(4, unusedLength, error))
    return nullptr;
  auto track = std::make_unique<TMidiFileTrack>();
  // Only channel messages set the running status: a meta event between two
  // notes leaves the first note's status for the second.
  std::uint8_t runningStatus = 0;
  long long time = 0;
  for (;;) {
    std::uint32_t delta = 0;
    if (!in.VariableLength(delta, "Meer dan 4 bytes voor delta-time", error)) return nullptr;
    time += delta;
    if (time > INT_MAX) {
      error = "MIDI file is invalid: a track lasts beyond " + std::to_string(INT_MAX) + " ticks.";
      return nullptr;
    }
    std::uint8_t b = 0, d1 = 0, status = runningStatus;
    if (!in.Byte(b, error)) return nullptr;
    if (b & 0x80) {
      status = b;
      if (status >= 0xF0 && status != midiMetaStatus) {
        error = "Unknown byte: " + Hex(status);
        return nullptr;
      }
      if (!in.Byte(d1, error)) return nullptr;
    } else {
      d1 = b;
    }
    if (status < 0x80) {
      error = "Unknown byte: " + Hex(status);
      return nullptr;
    }
    TMidiFileCommand* command = nullptr;
    if (status == midiMetaStatus) {
      command = ReadMetaEvent(in, d1, static_cast<int>(time), error);
    } else {
      runningStatus = status;
      command = ReadChannelMessage(in, status, d1, static_cast<int>(time), error);
    }
    if (command == nullptr) return nullptr;
    track->Append(command);
    if (command->Kind == midiEndOfTrack) return track;
  }
}

}  // namespace

std::unique_ptr<TMidiFile> ReadMidiFileBytes(const std::string& bytes, std::string& error) {
  TMidiBytes in(bytes);
  std::uint32_t headerLength = 0, format = 0, trackCount = 0, division = 0;
  if (!in.Tag("MThd", "MIDI file is invalid: \"MThd\" not found.", error) || !in.Number(4, headerLength, error))
    return nullptr;
  if (headerLength != 6) {
    error = "Length of header != 6";
    return nullptr;
  }
  // Format and division are not used: the ticks stay as the file has them.
  if (!in.Number(2, format, error) || !in.Number(2, trackCount, error) || !in.Number(2, division, error))
    return nullptr;
  std::vector<std::unique_ptr<TMidiFileTrack>> tracks;
  for (std::uint32_t i = 0; i < trackCount; ++i) {
    auto track = ReadTrack(in, error);
    if (!track) return nullptr;
    tracks.push_back(std::move(track));
  }
  return std::make_unique<TMidiFile>(std::move(tracks));
}

bool TMidiFileReader::Read(std::string& error, std::unique_ptr<TMidiFile>& model) {
  model.reset();
  TRegularFile file;
  const auto cannotOpen = [&] {
    error = file.Refusal().empty() ? "Cannot open File." : "Cannot open File: " + file.Refusal();
    return false;
  };
  if (!file.Open(FileName)) return cannotOpen();
  // A file that does not start as a MIDI file is not read on (a wave of
  // gigabytes chosen by mistake); one that does is read up to the bound.
  char start[4];
  std::string bytes(start, file.Read(start, sizeof start));
  if ((bytes == "MThd" && !file.ReadRest(bytes, midiFileMaxBytes)) || file.error != 0) return cannotOpen();
  model = ReadMidiFileBytes(bytes, error);
  return model != nullptr;
}
