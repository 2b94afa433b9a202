// TUnitWave: the wave document. One mono or stereo sound on a shared handle,
// the cursor and selection on it, the wave's own envelope settings, the state
// of hand drawing and the last-used settings of the wave commands. The
// document never changes a sound that another handle shares: it installs a
// new handle on a new sound, or changes a private copy. It reaches its window
// and the main window only through TWaveWindow and TWaveMainWindow.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <tuple>

#include "document/ActionSources.h"
#include "document/WaveFileProps.h"
#include "document/unitFile.h"
#include "jobs/RuntimeJobs.h"
#include "sound/Envelope.h"
#include "wave/DrawCurve.h"
#include "wave/DrawNode.h"
#include "wave/WaveCommandSettings.h"
#include "wave/WaveMainWindow.h"
#include "wave/WaveWindow.h"
#include "wave/unitUnitWave.h"

class Sound;
class TOutOfMemoryWatch;
class TSountorySound;
class TXMLComplexElement;
class TXMLItem;
class TXMLToken;
class TUndoUnit;

// The texts of panels 2 to 7 of the main window's wave status bar.
struct TWaveStatusTexts {
  static constexpr int FirstPanel = 2;
  std::array<std::string, 6> Text;  // Text[i] is panel FirstPanel + i
  const std::string& Panel(int panel) const { return Text[static_cast<std::size_t>(panel - FirstPanel)]; }
};

class TUnitWave : public TSoundUnit, public TWaveActionSource, public TWaveJobDocument {
 public:
  // A new empty wave of the format (the New Wave command).
  TUnitWave(const TWaveFileProps& waveFileProps, const std::string& name, const std::string& fileName);
  // A document that adopts the sound (opened, duplicated, split, computed waves).
  TUnitWave(Sound* sound, const std::string& name, const std::string& fileName);
  // Lets the main window empty the undo slot first, then frees the handle, the nodes and the rest.
  ~TUnitWave() override;

  // The owning window; the main window sets it right after creating the window.
  void SetForm(TWaveWindow* form) { Form = form; }
  // Copies all 27 last-used settings into the document.
  void CopyAllProps(const TWaveCommandSettings& settings) { Settings = settings; }

  // ---- the document base ----
  // Marks the shadow settings changed (even with change tracking off), then renames.
  bool SetName(const std::string& newName) override;
  int GetSampleFreq() override;
  int GetMonoStereo() override;
  int GetBytesPerSample() override;
  // Converts the sound to the new format (channels, bytes per sample, frequency).
  void SetWaveFileProps(const TWaveFileProps& oldProps, const TWaveFileProps& newProps) override;

  // ---- sound and range ----
  int GetValues() const;
  Sound* GetSound() const;
  int GetSelMin() const;
  int GetSelMax() const;
  // The selection, or the whole wave when only a cursor is set.
  int GetSelBegin() const;
  int GetSelEnd() const;
  double GetSelSeconds() const;
  // Installs the handle and deletes the old one; nothing when it is the one installed.
  void SetTheSound(TSountorySound* handle);
  // A new handle on the extract of [begin, end) becomes the main window's
  // clipboard sound; false (the clipboard unchanged) when the copy failed.
  bool CopyToClipboard(int begin, int end);

  // ---- selection without repaint: positions clamped to 0..GetValues() ----
  void SetAnchor(int position);
  void SetOtherEnd(int position);
  void SetCursorPos(int position);
  // The cursor line stays at the end of the selection where it was.
  void SetSelection(int begin, int end);

  // ---- selection with repaint (the views, select-and-zoom, split, decoder);
  // the shadow is marked changed only when the selection it keeps moved ----
  void MoveAnchor(int position);
  void MoveCursor(int position);
  void MoveSelection(int begin, int end);
  void MoveAnchorAndOtherEnd(int anchor, int otherEnd);
  // Repaints what changed between the old and new cursor and range and tells the main window.
  void RedrawSelectionChange(int oldCursor, int newCursor, int oldMin, int oldMax, int newMin, int newMax);

  // ---- the edit bracket around an operation that may change the length ----
  void BeginEdit(int begin, int end);
  // The new sound is installed before this call.
  void EndEdit(int newBegin, int newEnd);

  // ---- changed flags and saving ----
  void SetChanged();
  void SetShadowChanged();
  void ClearChanged();
  // The wave has samples, is drawn, or an edit changed it (also to no
  // samples at all: that is saved as a WAV file without samples).
  bool CanSaveFile() const;
  bool NeedsSaveWave() const;
  bool NeedsSaveShadow() const;
  bool NeedsSave() const;
  // The WAV file of the samples; a wave that an edit emptied gives a file
  // without samples, an untouched empty one none (its shadow file keeps it).
  bool WriteWaveFile(const std::string& fileName);
  bool SaveAs(const std::string& fileName);
  bool Save();
  bool SaveChanged(const std::string& fileName);
  bool SaveAll(const std::string& fileName);
  // Writes the shadow file that belongs beside the wave file of that name
  // (ShadowFileName.h); a failure shows a "FileError" box and gives false.
  virtual bool SaveShadowFile(const std::string& fileName);

  // ---- the shadow file ----
  // Reads the shadow file and applies it: 0 when there is no file or it holds
  // no element, 1 when it was read, 2 when it could not be read (error then
  // says why and where). With deferred the window stores its split and zooms
  // until the project places it. sound is the slot of the sound read from the
  // wave file: a file of an empty wave deletes it and puts an empty sound of
  // the stored format in its place.
  int LoadShadowFile(const std::string& shadowFileName, std::string& error, bool deferred, Sound*& sound);
  // LoadShadowFile of the tokens of a file's text (head, and the version it names).
  int ReadShadowTokens(TXMLToken& head, const std::string& version, std::string& error, bool deferred, Sound*& sound);
  // Whether a shadow file of these bytes (header lines included) opens as
  // LoadShadowFile opens one for this wave, applied to a wave of its own with
  // this wave's name; false with the reader's words and the place. Its
  // writer asks it of what it writes.
  bool ShadowTextReads(const std::string& bytes, std::string& error) const;
  // Applies a validated "UnitWave" tree; false with error, line and column of
  // the element that failed (what was applied before it stays).
  bool ApplyShadowXML(TXMLItem* xmlUnitWave, std::string& error, std::int32_t& line, std::int32_t& column,
                      bool deferred, Sound*& sound);
  // A new "UnitWave" tree of the document and its window's view state; the caller deletes it.
  TXMLComplexElement* ShadowToXML();
  // The text a save would write into the shadow file now.
  std::string ShadowText();
  // Marks the shadow changed when what it would write is no longer the text
  // given (taken before a command that may or may not change it).
  void MarkShadowIfNot(const std::string& before);

  // ---- status bar and actions ----
  TWaveStatusTexts UpdateStatusBar() const;
  // The fields the action rules ask of a wave document; the window adds its zoom mode.
  void GetWaveSituation(TWaveSituation& wave) override;

  // ---- envelope ----
  // The samples (or, while drawing, the nodes) keep their values under the new envelope.
  void ConvertEnvelopeWave(const TEnvelope& oldEnvelope, const TEnvelope& newEnvelope);

  // ---- hand drawing ----
  // Drawing, or an empty mono sound whose window shows the wave.
  bool CanDrawLinear();
  bool CanDrawParabola();
  bool CanDrawBendingPoint();
  // One second of silence between two nodes at 0 and 1.
  void StartDrawing(std::uint8_t drawKind);
  // The last rendering stays as an ordinary wave.
  void StopDrawing();
  // Renders the nodes into a new sound and installs it; false when nothing was
  // installed (fewer than two nodes, a stop request, or no room).
  bool RenderDrawNodes();
  // Links the node in Position order; a node whose Position is taken is freed instead.
  void InsertDrawNode(TDrawNode* node);
  void RemoveDrawNode(TDrawNode* node);
  // New nodes of the same values, positions and slopes, in list order; handles and visibility back to default.
  void ResortDrawNodes();
  static void DeleteDrawNodes(TDrawNode* first);
  int GetDrawNodeCount() const;
  TSegmentCurve GetSegmentCurve(double x0, double x1, double y0, double y1, double m0, double m1) const;
  TSegmentCurve GetSegmentSlopeCurve(double x0, double x1, double y0, double y1, double m0, double m1) const;

  // ---- the wave commands, the wave jobs and undo ----
#include "wave/unitwaveCommands.inc"

  // A weak pointer to this document for references that must notice when it is gone.
  std::weak_ptr<TUnitWave> WeakSelf() const {
    return std::shared_ptr<TUnitWave>(lifeToken, const_cast<TUnitWave*>(this));
  }

  TWaveWindow* Form = nullptr;         // not owned
  TSountorySound* TheSound = nullptr;  // never null after construction
  TSountorySound* JobSound = nullptr;  // what the last wave job produced
  int Anchor = 0;                      // the selection end where the cursor line stands
  int OtherEnd = 0;
  bool WaveChanged = false;      // the samples need saving
  bool ShadowChanged = false;    // name, selection, views, envelope or nodes need saving
  bool EditKeepsCursor = false;  // memo of BeginEdit
  int EditOldCursor = 0;
  int EditOldLength = 0;
  TEnvelope Envelope;
  bool UserDrawing = false;
  double DrawLength = 0;  // seconds
  std::uint8_t DrawKind = DrawLinear;
  TDrawNode* DrawNodes = nullptr;  // first node (owned); null when not drawing
  TWaveCommandSettings Settings;   // the 27 last-used settings
  int JobBegin = 0;
  int JobEnd = 0;
  ThreadJobKind JobKind = waveJobVolume;  // the kind of the running or last wave job
  int JobStartBegin = 0;                  // the range the job started on
  int JobStartEnd = 0;

 private:
  void InitNewDocument(Sound* sound, const std::string& name, const std::string& fileName);
  // The shadow file's parts.
  void ApplyShadowName(const std::string& name);
  bool ApplyValueDraw(TXMLItem* xmlValueDraw, std::string& error, std::int32_t& line, std::int32_t& column);
  bool ApplyUserDraw(TXMLItem* xmlUserDraw, std::string& error, std::int32_t& line, std::int32_t& column);
  bool ApplyEmptyWave(TXMLItem* xmlEmptyWave, std::string& error, std::int32_t& line, std::int32_t& column,
                      Sound*& sound);
  TXMLComplexElement* DrawToXML() const;
  void InvalidateSelectionChange(int oldMin, int oldMax, int newMin, int newMax);
  // What the shadow file held while the document was last unchanged, and its
  // selection, taken as a selection move changed it: a selection brought
  // back there leaves it unchanged again (main thread only).
  struct TUnchangedShadow {
    std::string text;
    std::tuple<bool, int, int> selection;
  };
  std::optional<TUnchangedShadow> UnchangedShadow;
  // Runs the change of the selection, marks the shadow changed when the
  // selection it keeps is another, and repaints what moved.
  template <class TChange>
  void ChangeSelection(TChange change);
  bool CanDraw();
  // TheSound's sound for changing in place (a private copy when shared), or
  // null after "Out of memory." when that copy could not be made; the
  // document then keeps its sound.
  Sound* EditSoundOrKeep(TOutOfMemoryWatch& watch);
  std::shared_ptr<char> lifeToken = std::make_shared<char>();
};
