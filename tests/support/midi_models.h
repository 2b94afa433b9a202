// What the MIDI tests and the MIDI fuzz target share: a comparison of two
// MIDI models event by event (a track name as the file holds it, cut to 127
// characters), and a small encoder of Standard MIDI Files as other programs
// write them (any format and division, chunk lengths worked out).
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

#include "music/MidiFile.h"

// The event as its own bytes (with its status byte), for comparing and for messages.
inline std::string MidiEventBytes(const TMidiFileCommand& c) {
  TMidiByteOutput out;
  std::string error;
  c.Write(out, false, error);
  return out.Bytes;
}

// The bytes in upper-case hexadecimal, separated by blanks: "FF 2F 00".
inline std::string MidiHex(const std::string& bytes) {
  static const char digits[] = "0123456789ABCDEF";
  std::string s;
  for (unsigned char c : bytes) {
    if (!s.empty()) s += ' ';
    s += digits[c >> 4];
    s += digits[c & 0x0F];
  }
  return s;
}

// Equal tracks with equal events at equal times; why not in why.
inline bool SameMidiModels(const TMidiFile& a, const TMidiFile& b, std::string* why = nullptr) {
  auto differ = [&](const std::string& text) {
    if (why != nullptr) *why = text;
    return false;
  };
  if (a.TrackCount != b.TrackCount) return differ("track counts differ");
  for (int t = 0; t < a.TrackCount; ++t) {
    const TMidiFileCommand* x = a.GetTrack(t)->GetFirstCommand();
    const TMidiFileCommand* y = b.GetTrack(t)->GetFirstCommand();
    for (int i = 0; x != nullptr || y != nullptr; ++i, x = x->Next, y = y->Next) {
      const std::string where = "track " + std::to_string(t) + " event " + std::to_string(i);
      if (x == nullptr || y == nullptr) return differ(where + ": one track ends early");
      if (x->Kind != y->Kind || x->Time != y->Time || MidiEventBytes(*x) != MidiEventBytes(*y))
        return differ(where + " differs");
    }
  }
  return true;
}

// Encodes files byte by byte.
struct RawMidi {
  static std::string Bytes(std::initializer_list<int> bytes) {
    std::string s;
    for (int b : bytes) s.push_back(static_cast<char>(b));
    return s;
  }
  static std::string Be(std::uint32_t v, int n) {
    std::string s;
    for (int i = n - 1; i >= 0; --i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    return s;
  }
  static std::string Vlq(std::uint32_t v) {
    std::string s(1, static_cast<char>(v & 0x7F));
    while ((v >>= 7) != 0) s.insert(s.begin(), static_cast<char>(0x80 | (v & 0x7F)));
    return s;
  }
  static std::string Header(int format, int tracks, int division) {
    return "MThd" + Be(6, 4) + Be(format, 2) + Be(tracks, 2) + Be(division, 2);
  }
  // A track chunk of the events (each a delta time and its bytes).
  static std::string Track(const std::string& events) {
    return "MTrk" + Be(static_cast<std::uint32_t>(events.size()), 4) + events;
  }
  static std::string EndOfTrack(std::uint32_t delta = 0) { return Vlq(delta) + Bytes({0xFF, 0x2F, 0x00}); }
  static std::string Tempo(std::uint32_t delta, std::uint32_t microseconds) {
    return Vlq(delta) + Bytes({0xFF, 0x51, 0x03}) + Be(microseconds, 3);
  }
  static std::string Name(std::uint32_t delta, const std::string& name) {
    return Vlq(delta) + Bytes({0xFF, 0x03}) + Vlq(static_cast<std::uint32_t>(name.size())) + name;
  }
};
