// The music view: what the music window shows of its music document and how
// it turns the mouse and the keys into the document's operations. It paints
// the whole music in staff notation, scrolls over it with its two bars, finds
// what lies under the mouse, adds, selects, changes and splits at a click by
// the document's mode, drags staff borders, shows the cursor and the hotspot
// of each mode, and runs the keys and the two-key entry of notes, rests and
// clefs. It is the document's TMuzWindow. The document window of the frame
// holds it and owns the document; the view only shows it.
//
// Keys are the program's key codes (MuzKeyCode); arrows, the page keys, Home
// and End go to the music and never scroll by themselves.
#pragma once

#include <QAbstractScrollArea>
#include <optional>

#include "music/MuzBorderDrag.h"
#include "music/unitmuzWindow.h"

class QScrollBar;
class TMuzViewHost;
class TNoteStave;
class TUnitMuz;
class TXTouchMuzSymbol;

// The key codes the view takes (those of the main keyboard; the digits of the
// keypad are others).
enum MuzKeyCode : int {
  muzKeyNone = 0,
  muzKeyShift = 16,
  muzKeyControl = 17,
  muzKeyAlt = 18,
  muzKeySpace = 32,
  muzKeyPageUp = 33,
  muzKeyPageDown = 34,
  muzKeyEnd = 35,
  muzKeyHome = 36,
  muzKeyLeft = 37,
  muzKeyUp = 38,
  muzKeyRight = 39,
  muzKeyDown = 40,
  muzKeyInsert = 45,
  // '0' to '9' and 'A' to 'Z' are their own codes.
};

// The modifier keys and the mouse buttons held.
struct TMuzShiftState {
  bool Shift = false;
  bool Ctrl = false;
  bool Alt = false;
  bool Left = false;
  bool Right = false;
};

// The cursors the view shows (beside the program's numbered ones).
constexpr int crMuzHSplit = -14;
constexpr int crMuzVSplit = -15;

class TMuzWindowView : public QAbstractScrollArea, public TMuzWindow {
 public:
  // host may be null.
  TMuzWindowView(QWidget* parent, TMuzViewHost* host);

  // The document shown (not owned); a drag or a waiting two-key entry of
  // the one shown before ends.
  void SetDocument(TUnitMuz* document);
  TUnitMuz* GetDocument() const { return Document; }

  // ---- TMuzWindow ----
  void Invalidate() override;
  void ScrollToShowX(int left, int right) override;
  void ScrollToShowY(int top, int bottom) override;
  // The offsets now; until the view is scrolled, those the file kept.
  TMDIChildMuzInitProps GetInitProps() const override;
  // Saved offsets from a file, held to -10,000,000 .. 0; the next paint takes them as they are.
  void ApplyInitProps(const TMDIChildMuzInitProps& props) override;

  // ---- Scrolling ----
  void UpdateHorzScrollBar();
  void UpdateVertScrollBar();
  // The staff's middle line to the vertical middle of the view, as far as the bar allows.
  void ScrollToStave(TNoteStave* staff);

  // ---- Under a client point, as the last paint drew the music ----
  TNoteStave* StaveAt(int y) const;
  int HeightAt(int y, const TNoteStave& staff) const;
  TXTouchMuzSymbol* HitTestAt(int x, int y) const;
  TNoteStave* StaveBorderAt(int y) const;

  // ---- What the mouse does ----
  bool AddAtClick(int x, int y, bool checkOnly);
  void SelectAtClick(int x, int y);
  bool SplitAtClick(int x, int y, bool checkOnly);
  void MouseDown(int x, int y);
  void MouseMove(const TMuzShiftState& shift, int x, int y);
  void MouseUp(const TMuzShiftState& shift);
  // A border drag follows the mouse; false when no button is held any more.
  bool DragBorder(const TMuzShiftState& shift, int y);
  void UpdateCursor(int x, int y);
  void UpdateHotspot(int x, int y);

  // ---- Keys ----
  void FormKeyDown(int key, const TMuzShiftState& shift);
  // The first and the second key of a note, rest or clef added by keys.
  bool TwoKeyEntry(int key, const TMuzShiftState& shift);

  // ---- State: the offsets and ends of the last paint, the drag, the two-key entry ----
  int LeftOffset = 0;
  int MusicRight = 0;
  int TopOffset = 0;
  int MusicBottom = 0;
  int RunningX = 0;
  bool InitPropsPending = false;
  // The offsets as the music file kept them, until the view is scrolled:
  // a save of music only looked at writes its place back as it stood, also
  // where the bars cannot show it (beyond an end of the music).
  std::optional<TMDIChildMuzInitProps> FilePlace;
  TStaveBorderDrag Drag;
  // The first key of a two-key entry: 0 none, 1 before the selection (I),
  // 2 after it (A), 3 into its chord (Insert).
  int KeyPrefix = 0;
  // The cursor shown (a program cursor number, 0 the default).
  int CursorNumber() const { return Cursor; }
  void SetCursorNumber(int cursor);

  // The program's key code of a Qt key event (0 for keys the view does not know).
  static int KeyCodeOf(int qtKey, Qt::KeyboardModifiers modifiers);

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  // The bar's range (the whole length it scrolls over) and position; a
  // position the range cuts asks for a new paint.
  void SetBar(QScrollBar* bar, int range, int position, int clientSize);
  // The staff step at y on the staff of a stave symbol; 0 for other symbols.
  int StepOf(TXTouchMuzSymbol* symbol, int y) const;
  bool KeyTable(int key, const TMuzShiftState& shift);

  TMuzViewHost* Host;
  TUnitMuz* Document = nullptr;
  int Cursor = 0;
  bool SettingBars = false;
};
