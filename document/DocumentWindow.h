// What a document needs of the windows that show it. The document windows
// (TMDIChildBrumaphon) and the factories window implement these on the window
// side; the documents stay free of windows.
#pragma once

#include <string>

class TFileUnit;
class TSountoryRuntimeBase;
class TSountoryRuntimeNode;

class TDocumentWindow {
 public:
  virtual ~TDocumentWindow() = default;
  // The document was renamed from oldName.
  virtual void Rename(const std::string& oldName) = 0;
  // The document's name or file name changed: re-caption the window.
  virtual void UpdateCaption() = 0;
};

class TFactoryTabHost {
 public:
  virtual ~TFactoryTabHost() = default;
  // Re-captions the tab of a factory document after a rename.
  virtual void RenameFactoryTab(TFileUnit* factory) = 0;
  // A factory's runtime is about to be destroyed: when the window shows it,
  // it forgets it and shows the factory's design again.
  virtual void ForgetRuntime(TSountoryRuntimeBase* runtime) = 0;
  // Store the editor view's scroll positions (less the margins) into the
  // factory it shows; before a factory is written.
  virtual void StoreHorzScroll() = 0;
  virtual void StoreVertScroll() = 0;
  // Set the editor view's scroll positions from the factory it shows (plus
  // the margins); after a factory was read.
  virtual void RestoreHorzScroll() = 0;
  virtual void RestoreVertScroll() = 0;
  // Main thread: the runtime node's status changed; the window draws it at
  // once when it shows the node's runtime (the runtime asks only then).
  virtual void RedrawRuntimeNode(TSountoryRuntimeNode* node) = 0;
  // Main thread: what the runtime view shows changed (sounds freed, an output
  // failed its check); the window repaints its view.
  virtual void RepaintRuntimeView() = 0;
};
