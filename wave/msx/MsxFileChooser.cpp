#include "wave/msx/MsxFileChooser.h"

namespace {

class CancellingChooser : public TMsxFileChooser {
 public:
  bool ChooseFile(TMsxSaveDialog, std::string&, int) override { return false; }
};

CancellingChooser standIn;
TMsxFileChooser* installed = nullptr;

}  // namespace

TMsxFileChooser* SetMsxFileChooser(TMsxFileChooser* chooser) {
  TMsxFileChooser* previous = installed;
  installed = chooser;
  return previous;
}

TMsxFileChooser& MsxFileChooser() { return installed != nullptr ? *installed : standIn; }
