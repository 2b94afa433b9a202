// What every document window does around its close and its activation: the
// close query (no close while a job runs; the question about unsaved
// changes), the main window's part when a window closes, and noticing when
// the window's frame in the area becomes the active one.
#pragma once

#include <functional>
#include <string>

class QObject;
class TFileUnit;
class TMainForm;
class TMDIChildBrumaphon;

// False while a job runs (the box captioned unableCaption) or for Cancel;
// with unsaved changes Yes closes only when save succeeds, No closes.
bool DocumentCloseQuery(const std::string& unableCaption, const TFileUnit* document, bool needsSaving,
                        const std::function<bool()>& save);
// The window closes: the last document window leaves the main window
// without an active document, and the main window learns which one closes.
void DocumentWindowClosing(TMainForm& form, TMDIChildBrumaphon* window);
// Once the window has a new frame in the area, activated runs whenever
// that frame becomes the active one; watched remembers the frame.
void WatchFrameActivation(TMDIChildBrumaphon* window, QObject*& watched, const std::function<void()>& activated);
