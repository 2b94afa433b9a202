// TPref::Edit: the Options dialog through the host the frame installs, then
// the repaint of the music windows and the saving of the file.
#include "document/Pref.h"

#include "foundation/Fundamenteel/installed.h"
#include "foundation/guialg.h"

namespace {
constinit TInstalled<TPrefEditHost> installed;
}  // namespace

TPrefEditHost* SetPrefEditHost(TPrefEditHost* newHost) { return installed.Install(newHost); }

void TPref::Edit() {
  TPrefEditHost* host = installed.Installed();
  if (host == nullptr) return;
  bool musicChanged = false;
  if (!host->ShowOptionsDialog(*this, musicChanged)) return;
  if (musicChanged) host->RepaintMusicWindows();
  if (fileName.empty()) return;
  std::string error;
  if (!Save(error)) {
    if (TMessageSink* sink = GetMessageSink()) sink->ShowMessage(error, "File Not Saved", TMessageIcon::warning);
  }
}
