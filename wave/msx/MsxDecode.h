// The cassette decoder as a command, without its windows: a filtered mono copy
// of a recording goes through the five stages with one of the three file
// operations, and the result is four diagnostic sounds with the settings,
// names and places of the windows that show them, zoomed on the error when
// there was one. The main window opens those windows.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "sound/sound.h"
#include "wave/WaveViewProps.h"
#include "wave/WindowPlace.h"

enum class TMsxOperation {
  typedFiles,  // "Msx Wave To File": ".bas", ".asc", ".bin"
  byteFile,    // "Msx Wave To File Bytes": ".byt"
  casFile,     // "Msx Wave To Cas File": ".cas"
};
// The operation of the command's two flags.
TMsxOperation MsxOperationOf(bool bytes, bool cas);

// The numbers of the decode command: the filter before the level detector,
// its thresholds and the windows of the bit lengths (samples at 44100 Hz).
inline constexpr double MsxFilterSeconds = 0.0006;
inline constexpr double MsxFilterFactor = 0.5;
inline constexpr int MsxFullScale = 32687;
inline constexpr int MsxThreshold = static_cast<int>(0.004 * MsxFullScale);  // 130
inline constexpr int MsxBit0Min = 29, MsxBit0Max = 51, MsxBit1Min = 13, MsxBit1Max = 26;
inline constexpr int MsxValuesPerPixel = 60;

// One of the four windows, in the order they open.
struct TMsxDiagnosticWindow {
  std::string KindText;  // "Filtered of ", "KlikKlak times of ", "KlikKlak log of ", "BitBatByte log of "
  std::string Name;
  std::unique_ptr<Sound> TheSound;  // for the new document to adopt
  int Offset = 0;                   // added to the active window's left and top
  TWindowPlace Place;
  TWaveViewProps WaveViewProps;
  bool SelectError = false;  // the document selects the error range
};

// What the windows show of a decoding error.
struct TMsxErrorView {
  // The error's sample range, each end one beyond what the decoder reported;
  // both 0 after success.
  int ErrorBegin = 0;
  int ErrorEnd = 0;
  // Five error widths around the error, not held inside the wave; only for a range of some width.
  bool Zoomed = false;
  int ZoomBegin = 0;
  int ZoomEnd = 0;
};
TMsxErrorView MsxErrorView(bool decoded, int errorBegin, int errorEnd);

struct TMsxDecodeResult {
  bool Decoded = false;  // the file operation finished without an error box
  // The recording held no block at all (the box said so): the windows would
  // show nothing to look into, and none opens.
  bool NoBlock = false;
  TMsxErrorView View;
  std::array<TMsxDiagnosticWindow, 4> Windows;
};

struct TMsxDecodeRequest {
  const Sound* Recording = nullptr;  // the wave document's sound
  std::string FileName;              // the document's file name ("" when never saved)
  std::string DocumentName;
  TMsxOperation Operation = TMsxOperation::typedFiles;
  TWaveViewProps ActiveWaveViewProps;  // of the active wave window
  TWindowBounds ActiveBounds;
  // The main window's unique document name for a kind text and a suffix.
  std::function<std::string(const std::string& kindText, const std::string& suffix)> MakeName;
};

// Decodes and fills result. False, after the box "Out of memory.", when the
// pool has no room for the filtered sound or a log wave: no window then.
bool DecodeMsxWave(const TMsxDecodeRequest& request, TMsxDecodeResult& result);

// The settings of the four windows: the active window's with "ValuesPerPixel"
// 60, each row's changes on top of the row before; the third draws the
// first window's wave (filteredName) behind its own.
std::array<TWaveViewProps, 4> MsxDiagnosticViewProps(const TWaveViewProps& active, const std::string& filteredName);
