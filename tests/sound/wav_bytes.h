// Test helpers for WAV files: hand-made chunks and a private temporary folder.
#pragma once

#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>

namespace wavbytes {

inline std::string U16(std::uint16_t v) { return {char(v & 0xFF), char(v >> 8)}; }
inline std::string U32(std::uint32_t v) { return U16(std::uint16_t(v)) + U16(std::uint16_t(v >> 16)); }

// A chunk: id, size (the body's length unless given) and the body, padded to even length when asked.
inline std::string Chunk(const std::string& id, const std::string& body, bool pad = true, std::int64_t size = -1) {
  std::string c = id + U32(size < 0 ? std::uint32_t(body.size()) : std::uint32_t(size)) + body;
  if (pad && body.size() % 2 == 1) c += '\0';
  return c;
}
// The 16 bytes of a fmt chunk's body.
inline std::string FmtBody(std::uint16_t tag, std::uint16_t channels, std::uint32_t rate, std::uint16_t bits,
                           std::uint16_t blockAlign = 0xFFFF) {
  std::uint16_t align = blockAlign != 0xFFFF ? blockAlign : std::uint16_t(channels * ((bits + 7) / 8));
  return U16(tag) + U16(channels) + U32(rate) + U32(rate * align) + U16(align) + U16(bits);
}
inline std::string Fmt(std::uint16_t channels, std::uint32_t rate, std::uint16_t bits) {
  return Chunk("fmt ", FmtBody(1, channels, rate, bits));
}
inline std::string Riff(const std::string& chunks) {
  return "RIFF" + U32(std::uint32_t(4 + chunks.size())) + "WAVE" + chunks;
}

// 16-bit little-endian samples.
inline std::string Pcm16(std::initializer_list<int> samples) {
  std::string s;
  for (int v : samples) s += U16(std::uint16_t(v));
  return s;
}

inline std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
inline void WriteAll(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

// A private folder, removed with everything in it.
class TempDir {
 public:
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "brumaphon-XXXXXX").string();
    path_ = ::mkdtemp(pattern.data());
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  std::string File(const std::string& name) const { return path_ + "/" + name; }
  const std::string& Path() const { return path_; }
  // Names of the entries, for checks that no temporary file is left.
  int Count() const {
    int n = 0;
    for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(path_)) ++n;
    return n;
  }

 private:
  std::string path_;
};

}  // namespace wavbytes
