#include "wave/msx/MsxFileChooser.h"

#include "foundation/Fundamenteel/installed.h"

namespace {

class CancellingChooser : public TMsxFileChooser {
 public:
  bool ChooseFile(TMsxSaveDialog, std::string&, int) override { return false; }
};

CancellingChooser standIn;
// Bound to standIn by constant initialization, so it is ready before any start-up code can install
// a chooser.
constinit TInstalled<TMsxFileChooser> installed(standIn);

}  // namespace

TMsxFileChooser* SetMsxFileChooser(TMsxFileChooser* chooser) { return installed.Install(chooser); }

TMsxFileChooser& MsxFileChooser() { return installed.Get(); }
