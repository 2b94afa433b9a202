// Staves and note groups. A staff is a line of notation with its own clefs,
// colours, room above and below, transposition and optional processing of its
// sound by a factory; it holds an ordered list of note groups. A note group is
// a voice within a staff: it names the player that sounds its notes, their
// frequency and volume factors, how heads and stems are drawn and whether its
// sound is processed by a factory.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/Values/ValuesAlg.h"
#include "foundation/Values/unitValueLimit.h"
#include "music/MuzStaveLayoutState.h"
#include "music/MuzSymbolKinds.h"

class TClef;
class TMidiFileTrack;
class TMuzCanvas;
class TMuzData;
class TMuzNote;
class TMuzSoundPart;
class TNoteGroup;
class TRest;
class TRuntimeEngine;
class TSinglePartMuz;
class TUnitSountory;
struct TMuzRect;
struct TMuzSoundPartFormat;

// The part of a staff that holds its note groups.
class TStave {
 public:
  TStave() = default;
  explicit TStave(const std::string& name) : Name(name) {}
  TStave(const TStave&) = delete;
  TStave& operator=(const TStave&) = delete;
  // Deletes every note group of the list. Virtual so that a staff is freed
  // whole through this view.
  virtual ~TStave();

  TStave* GetNext() const { return Next; }
  TStave* GetPrev() const { return Prev; }
  TNoteGroup* GetStartNoteGroup() const { return StartNoteGroup; }

  // Links the group in behind `after`, which must be in the list; with a null
  // `after` (or an empty list) the group becomes the first.
  void InsertNoteGroupAfter(TNoteGroup* after, TNoteGroup* group);
  // Unlinks the group without deleting it; it must be in the list and must not
  // be the only one.
  void RemoveNoteGroup(TNoteGroup* group);
  // The group before it, null for the first.
  TNoteGroup* PreviousNoteGroup(const TNoteGroup* group) const;
  TNoteGroup* LastNoteGroup() const;
  // The group's 1-based place (-1 when it is not in the list) and the number of groups.
  void NoteGroupIndex(const TNoteGroup* group, int& index, int& count) const;

  TNoteGroup* GetCursorNoteGroup() const { return CursorNoteGroup; }
  void SetCursorNoteGroup(TNoteGroup* group) { CursorNoteGroup = group; }
  // The stored name; empty when the staff has no name of its own.
  const std::string& GetStoredName() const { return Name; }
  void SetName(const std::string& name) { Name = name; }

 protected:
  friend class TMuzData;
  TStave* Next = nullptr;
  TStave* Prev = nullptr;
  TNoteGroup* StartNoteGroup = nullptr;
  TNoteGroup* CursorNoteGroup = nullptr;
  std::string Name;
};

// The rooms above and below a staff, in pixels: a music file keeps them in
// this range.
constexpr int kMinStaveRoom = 30;
constexpr int kMaxStaveRoom = 32767;
// The reader's words for a room outside that range; empty where it takes the room.
std::string StaveRoomRefusal(double room);

class TNoteStave : public TStave {
 public:
  // Both rooms get the limit 30.0 and limit mode 3, whatever limit they carry.
  TNoteStave(TMuzData* muzData, const std::string& name, int foregroundColor, int backgroundColor,
             const unitValue& roomUp, const unitValue& roomDown, std::uint8_t groupFlags, std::uint8_t extraLines,
             std::uint8_t useFactory, const std::string& soundFactory, std::uint8_t enablePlayAndDraw,
             int pitchShift);

  // The stored name, or "Staff " and the staff's current 1-based place.
  std::string GetName() const;
  TNoteStave* GetNextStave() const { return static_cast<TNoteStave*>(Next); }
  TNoteStave* GetPrevStave() const { return static_cast<TNoteStave*>(Prev); }
  TMuzData* GetMuzData() const { return MuzData; }

  int GetForegroundColor() const { return ForegroundColor; }
  void SetForegroundColor(int color) { ForegroundColor = color; }
  int GetBackgroundColor() const { return BackgroundColor; }
  void SetBackgroundColor(int color) { BackgroundColor = color; }
  unitValueLimit& GetRoomUp() { return RoomUp; }
  const unitValueLimit& GetRoomUp() const { return RoomUp; }
  unitValueLimit& GetRoomDown() { return RoomDown; }
  const unitValueLimit& GetRoomDown() const { return RoomDown; }
  std::uint8_t GetGroupFlags() const { return GroupFlags; }
  void SetGroupFlags(std::uint8_t flags) { GroupFlags = flags; }
  std::uint8_t GetEnablePlayAndDraw() const { return EnablePlayAndDraw; }
  void SetEnablePlayAndDraw(std::uint8_t enable) { EnablePlayAndDraw = enable; }
  std::uint8_t GetExtraLines() const { return ExtraLines; }
  void SetExtraLines(std::uint8_t extraLines) { ExtraLines = extraLines; }
  const std::string& GetSoundFactory() const { return SoundFactory; }
  void SetSoundFactory(const std::string& factory) { SoundFactory = factory; }
  std::uint8_t GetUseFactory() const { return UseFactory; }
  void SetUseFactory(std::uint8_t use) { UseFactory = use; }
  int GetPitchShift() const { return PitchShift; }
  void SetPitchShift(int semitones) { PitchShift = semitones; }

  // The group that receives new notes; never null once the staff has a group.
  TNoteGroup* GetSelectedNoteGroup() const { return SelectedNoteGroup; }
  void SetSelectedNoteGroup(TNoteGroup* group);

  // The y pixel of the middle line in the current paint.
  int MiddleY = 0;
  // The staff's track while the music is exported as MIDI; null otherwise.
  TMidiFileTrack* MidiTrack = nullptr;

  // ---- Layout and drawing of a paint (MuzStaveLayout.cpp, MuzStaveDraw.cpp) ----
  // The middle line for this paint; the layout state starts empty.
  void SetMiddleY(int y);
  // Top and bottom of the staff's band in the current paint.
  int BandTop() const;
  int BandBottom() const;
  void AddNoteToLayout(TMuzNote* note, std::uint8_t selected, std::uint8_t hotspot);
  void AddRestToLayout(TRest* rest, std::uint8_t selected, std::uint8_t hotspot);
  void AddClefToLayout(TClef* clef, std::uint8_t selected, std::uint8_t hotspot);
  void SetCurrentClef(TClef* clef);
  // Finishes this staff's items before barEnd: split at the bar line, tied
  // written lengths, beam groups, accidentals, rests as drawn, stems,
  // displaced heads and accidental items (drawAccidentals of the music
  // preferences). barStart is the bar's opening bar line.
  void FinishLayout(double barEnd, double barStart, TSinglePartMuz* part, int drawAccidentals);
  // Draws the finished bar and deletes its items.
  void DrawLayoutBar(double barEnd, TMuzCanvas& canvas);
  // The band; below it a hatch down to the next band's top (the client's
  // bottom for the last staff), and above it too for the first staff.
  void DrawBackground(TMuzCanvas& canvas, const TMuzRect& client, bool firstStaff, int nextBandTop);
  void DrawLines(TMuzCanvas& canvas, const TMuzRect& client);
  void DrawBarLine(TMuzCanvas& canvas, int x);
  void DrawEndBar(TMuzCanvas& canvas, int x);
  // A filled curved band from (x1, y1) to (x2, y2), height pixels above (below for negative).
  void DrawArc(TMuzCanvas& canvas, int x1, int y1, int x2, int y2, int height);
  TStaveLayoutState Layout;

  // ---- Sound of a music-to-sound job (MuzStaveSound.cpp); on the job's
  // worker. The walks go from this staff through the rest of the list. ----
  // The staff plays in a job restricted to the staff or note group given
  // (none: those that play and draw).
  bool TakesPart(const TNoteStave* staffFilter, const TNoteGroup* groupFilter) const;
  // The music processor factory of every staff (and of its note groups) whose
  // sound goes through one; false with the text at the first name not open.
  bool ResolveProcessFactories(std::string& error, bool useGroupFactories, bool useStaffFactories,
                               const TNoteStave* staffFilter, const TNoteGroup* groupFilter);
  // A sound part of its own for each staff and note group that plays and
  // whose sound goes through a factory.
  void CreateSoundParts(const TMuzSoundPartFormat& format, const TNoteStave* staffFilter,
                        const TNoteGroup* groupFilter, bool useGroupFactories, bool useStaffFactories);
  // Its own sound part, else the music's.
  TMuzSoundPart* GetEffectiveSoundPart() const;
  TMuzSoundPart* GetSoundPart() const { return SoundPart; }
  // Processes every note group's and staff's own part (while ok stays true)
  // and merges it upward into the staff's part or the target. Every own part
  // is deleted afterwards, also after a failure.
  void RunProcessFactories(TRuntimeEngine& engine, int maxDepth, TMuzSoundPart& target, bool& ok,
                           std::string& error);
  // Deletes the own parts of the staves and groups.
  void DeleteSoundParts();

 private:
  TMuzSoundPart* SoundPart = nullptr;
  TUnitSountory* ProcessFactory = nullptr;
  int ForegroundColor;
  int BackgroundColor;
  unitValueLimit RoomUp;
  unitValueLimit RoomDown;
  std::uint8_t GroupFlags;
  std::uint8_t EnablePlayAndDraw;
  std::uint8_t ExtraLines;
  std::string SoundFactory;
  std::uint8_t UseFactory;
  int PitchShift;
  TMuzData* MuzData;
  TNoteGroup* SelectedNoteGroup = nullptr;
};

// The beam grouping of a staff: "NoGroups" .. "GroupAll".
enum GroupFlagsKind : std::uint8_t {
  groupFlagsNone = 0,
  groupFlags1_8 = 1,
  groupFlags1_4 = 2,
  groupFlags3_8 = 3,
  groupFlags1_2 = 4,
  groupFlagsAll = 5,
};

// The length of a beam group under the setting; 0 when groups have no limit.
double GroupFlagsLength(std::uint8_t groupFlags);

// The head shapes of a note group.
enum NoteShapeKind : std::uint8_t {
  noteShapeNormal = 0,
  noteShapeRectangle = 1,
  noteShapeTriangle = 2,
  noteShapeDiagonalCross = 3,
};

class TNoteGroup {
 public:
  // No name, no player, factors 1.0 (percent) / 1.0 / 0.5, factory "Factory 1"
  // not in use, colour 0, normal heads, automatic stems, playing.
  explicit TNoteGroup(TNoteStave* noteStave);
  // Every field, as the music file stores them.
  TNoteGroup(TNoteStave* noteStave, const std::string& name, const std::string& player, const std::string& playerSet,
             const unitValue& freqFactor, const unitValue& outputVolumeFactor, const unitValue& inputVolumeFactor,
             const std::string& soundFactory, std::uint8_t useFactory, int noteColor, std::uint8_t noteShape,
             DrawStickKind drawStick, std::uint8_t enablePlay);
  TNoteGroup(const TNoteGroup&) = delete;
  TNoteGroup& operator=(const TNoteGroup&) = delete;

  // The stored name, or "Note Group " and the group's current 1-based place.
  std::string GetName() const;
  TNoteGroup* GetNext() const { return Next; }
  TNoteStave* GetNoteStave() const { return NoteStave; }

  const std::string& GetStoredName() const { return Name; }
  void SetName(const std::string& name) { Name = name; }
  const std::string& GetPlayer() const { return Player; }
  void SetPlayer(const std::string& player) { Player = player; }
  const std::string& GetPlayerSet() const { return PlayerSet; }
  void SetPlayerSet(const std::string& playerSet) { PlayerSet = playerSet; }
  const unitValue& GetFreqFactor() const { return FreqFactor; }
  void SetFreqFactor(const unitValue& factor) { FreqFactor = factor; }
  const unitValue& GetOutputVolumeFactor() const { return OutputVolumeFactor; }
  void SetOutputVolumeFactor(const unitValue& factor) { OutputVolumeFactor = factor; }
  const unitValue& GetInputVolumeFactor() const { return InputVolumeFactor; }
  void SetInputVolumeFactor(const unitValue& factor) { InputVolumeFactor = factor; }
  const std::string& GetSoundFactory() const { return SoundFactory; }
  void SetSoundFactory(const std::string& factory) { SoundFactory = factory; }
  std::uint8_t GetUseFactory() const { return UseFactory; }
  void SetUseFactory(std::uint8_t use) { UseFactory = use; }
  int GetNoteColor() const { return NoteColor; }
  void SetNoteColor(int color) { NoteColor = color; }
  std::uint8_t GetNoteShape() const { return NoteShape; }
  void SetNoteShape(std::uint8_t shape) { NoteShape = shape; }
  DrawStickKind GetDrawStick() const { return DrawStick; }
  // The group's own setting only; the music data makes the notes follow.
  void SetDrawStick(DrawStickKind kind) { DrawStick = kind; }
  std::uint8_t GetEnablePlay() const { return EnablePlay; }
  void SetEnablePlay(std::uint8_t enable) { EnablePlay = enable; }

  // The group plays in a job restricted to the note group given (none: those that play).
  bool TakesPart(const TNoteGroup* groupFilter) const {
    return groupFilter != nullptr ? groupFilter == this : EnablePlay != 0;
  }
  // While a music-to-sound job renders: its own sound part, else its staff's effective one.
  TMuzSoundPart* GetEffectiveSoundPart() const;
  TMuzSoundPart* GetSoundPart() const { return SoundPart; }

 private:
  friend class TStave;
  friend class TNoteStave;
  TMuzSoundPart* SoundPart = nullptr;
  TUnitSountory* ProcessFactory = nullptr;
  TNoteGroup* Next = nullptr;
  std::string Name;
  std::string Player;
  std::string PlayerSet;
  unitValue FreqFactor;
  unitValue OutputVolumeFactor;
  unitValue InputVolumeFactor;
  std::string SoundFactory;
  std::uint8_t UseFactory;
  int NoteColor;
  std::uint8_t NoteShape;
  DrawStickKind DrawStick;
  TNoteStave* NoteStave;
  std::uint8_t EnablePlay;
};
