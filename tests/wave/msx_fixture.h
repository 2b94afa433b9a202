// Shared fixture of the cassette-decoder tests: a sample pool, recorded boxes,
// a fake save dialog that writes into a fresh folder, and helpers that run a
// recording made by the tape encoder through the stages or the whole command.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "tests/sound/sound_fixture.h"
#include "tests/support/msx_tape.h"
#include "wave/Msx2.h"

using Bytes = std::vector<std::uint8_t>;

// Answers every save dialog with the proposed name inside its folder (or
// Cancel), and remembers what it was asked.
class FakeMsxChooser : public TMsxFileChooser {
 public:
  struct Ask {
    TMsxSaveDialog dialog;
    std::string proposed;
    int filterIndex;
  };
  explicit FakeMsxChooser(std::string folder) : folder(std::move(folder)), previous(SetMsxFileChooser(this)) {}
  ~FakeMsxChooser() override { SetMsxFileChooser(previous); }
  FakeMsxChooser(const FakeMsxChooser&) = delete;
  FakeMsxChooser& operator=(const FakeMsxChooser&) = delete;

  bool ChooseFile(TMsxSaveDialog dialog, std::string& fileName, int filterIndex) override {
    asks.push_back({dialog, fileName, filterIndex});
    if (cancel) return false;
    fileName = folder + "/" + (answer.empty() ? fileName : answer);
    return true;
  }

  std::string folder;
  std::string answer;  // a name of the test's choosing instead of the proposal
  bool cancel = false;
  std::vector<Ask> asks;

 private:
  TMsxFileChooser* previous;
};

class MsxTest : public SoundTest {
 protected:
  MsxTest() : folder(MakeFolder()), chooser(folder) {}
  ~MsxTest() override {
    std::error_code ec;
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all, ec);
    std::filesystem::remove_all(folder, ec);
  }

  // A fresh folder of the test's own (removed with everything in it afterwards).
  static std::string MakeFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "brumaphon_msx_XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    return pattern;
  }

  static SoundPtr Recording(const std::vector<std::int16_t>& samples, int freq = 44100) {
    Samples s(samples.begin(), samples.end());
    return Mono(s, freq);
  }

  // The command's model path over the recording; the file name gives the base name.
  bool Decode(const Sound& recording, TMsxOperation operation, TMsxDecodeResult& result,
              const std::string& fileName = "/tapes/game.wav") {
    TMsxDecodeRequest request;
    request.Recording = &recording;
    request.FileName = fileName;
    request.DocumentName = "Wave 1";
    request.Operation = operation;
    request.MakeName = [](const std::string& kind, const std::string& suffix) { return kind + " 1 " + suffix; };
    return DecodeMsxWave(request, result);
  }

  std::vector<std::string> Files() const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  Bytes FileBytes(const std::string& name) const {
    std::ifstream in(folder + "/" + name, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  std::vector<std::string> Captions() const {
    std::vector<std::string> captions;
    for (const auto& m : sink.messages()) captions.push_back(m.caption);
    return captions;
  }

  std::string folder;
  FakeMsxChooser chooser;
};
