// Dragging the border below a staff's band in the music window: the left
// button moves the border alone (the room below the staff), the right button
// moves the staff with it (the room above), both buttons share the distance
// between the two rooms. No room becomes smaller than 30 pixels; the border
// then stops following the mouse until the mouse comes back to it.
#pragma once

class TNoteStave;

class TStaveBorderDrag {
 public:
  bool IsDragging() const { return Dragging; }
  // A mouse down on the border below the staff at y (also while dragging:
  // the drag starts again from there).
  void Start(TNoteStave* staff, int y);
  void Stop() { Dragging = false; }
  // A mouse move to y with the buttons held: the staff's rooms follow.
  // Without either button the drag ends and the move is not handled (false).
  bool Move(bool leftButton, bool rightButton, int y);

  // The staff above the border, the y the border has reached, and which
  // room takes the odd pixel next when both buttons drag.
  TNoteStave* GetStaff() const { return Staff; }
  int GetLastY() const { return LastY; }
  bool GetOddToggle() const { return OddToggle; }

 private:
  bool Dragging = false;
  int LastY = 0;
  TNoteStave* Staff = nullptr;
  bool OddToggle = false;
};
