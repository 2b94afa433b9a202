// Keeping the program's windows wholly on a screen: a window's place is that
// of its frame (the caption and borders the window system adds), and the
// whole frame, not only the inside, lies within the free area of the screen
// that shows the main window.
#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

class QObject;
class QWidget;

// The top-left corner nearest to frame's that keeps a frame of its size inside
// area. A frame larger than the area keeps its top-left corner (the caption
// with the window's menu) on it.
QPoint PlaceInside(const QRect& frame, const QRect& area);

// The inside that a window of the given size takes so that its frame (the
// margins around the inside) lies wholly on area, as near to frameTopLeft as
// that allows. A window the user may size (minimum and maximum differ) that
// is larger than the area shrinks to it first, never below its minimum.
QRect InsideOnArea(QPoint frameTopLeft, QSize size, const QMargins& frame, const QRect& area, QSize minimum,
                   QSize maximum);

// The free area (without the desktop's panels) of the screen that shows the
// anchor window, or of the primary screen without an anchor.
QRect ScreenAreaOf(const QWidget* anchor);

// The frame the window system puts around the window: its own once it has
// been framed, or the one it had when the window system last took it over
// (none, where the window manager draws none); else the anchor's window's,
// known the same way; else a border of 4 pixels with a caption of 19 (23
// from the top).
QMargins FrameMarginsOf(const QWidget* window, const QWidget* anchor);

// The window whose screen the window keeps to: the window that owns it, else
// the window itself.
const QWidget* AnchorOf(const QWidget* window);

// Moves the window's frame to topLeft, or as near to it as keeps the whole
// frame on the anchor's screen (AnchorOf the window when null). A window the
// user may size that is larger than the screen's free area shrinks to it
// first, never below its least size. The window is moved by its inside,
// which is where the window system puts it; until the window system has
// framed it, its frame is FrameMarginsOf's guess, and a watched window
// (KeepShownWindowsOnScreen) is placed again with its real frame once it is
// framed.
void MoveOnScreen(QWidget* window, QPoint topLeft, const QWidget* anchor = nullptr);
// The same from where the window stands now: its inside, with the frame
// around it, is kept on the screen.
void KeepOnScreen(QWidget* window, const QWidget* anchor = nullptr);
// Moves the window's frame over the middle of the anchor's frame, shifted by
// offset, as near as keeps it wholly on the anchor's screen.
void CentreOverWindow(QWidget* window, const QWidget* anchor, QPoint offset = QPoint());

// The window's frame as the window system has put it: the inside with the
// frame around it once it is framed, else where its frame is asked to go.
// (A widget's own frameGeometry can lag behind: see CatchUpWithFrame.)
QRect FrameGeometryOf(const QWidget* window);
// Brings the frame a shown window reports (its frameGeometry) up to the one
// the window system has put around it. On X a window manager may tell the
// frame after the window's last move, and the window would report no frame
// until it moves again. Watched windows (KeepShownWindowsOnScreen) catch up
// by themselves.
void CatchUpWithFrame(QWidget* window);

// The place the program stores for a window (in a project): the top-left
// corner of its inside, without the frame the window system adds. The window
// system puts an inside exactly where it is asked to, but may put a frame
// elsewhere than asked (by the frame's height), so a place stored and put
// back as the frame's would drift at every round.
QPoint StoredPlaceOf(const QWidget* window);
// Puts the window's inside at a stored place, with that size.
void PlaceAtStored(QWidget* window, QPoint place, QSize size);
// The same, keeping the window's size.
void PlaceAtStored(QWidget* window, QPoint place);

// Watches every window of the application from now on: a window that shows
// is moved onto its anchor's screen where it would stick out (dialogs,
// boxes and windows the program places nowhere itself included), and once
// more when the window system has framed it, should its real frame stick
// out (or once taken over without a frame); a place asked for before the
// window is on the screen is asked for again should the window manager have
// put the window elsewhere once it has taken it over (platform/takeover.h),
// and frames are caught up with as the window system tells them
// (CatchUpWithFrame). The watcher belongs to the application; deleting it
// ends the watch.
QObject* KeepShownWindowsOnScreen(QObject* application);
