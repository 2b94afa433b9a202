// The one rule of a wave document's change mark: an edit marks the document
// changed exactly where it changed what a save of it writes. Made before the
// edit (it keeps the sound as it stands and the text of the shadow file),
// Mark() after it marks the samples changed when the sound is another (other
// samples, format or length) and the shadow file when its text is. Every road
// that edits a wave asks it: the commands on the main thread, the results of
// the wave jobs and of a factory run on a wave, and undo.
#pragma once

#include <memory>
#include <string>

class TSountorySound;
class TUnitWave;

class TWaveChangeMark {
 public:
  // On the main thread, as the document's window is read.
  explicit TWaveChangeMark(TUnitWave& document);
  TWaveChangeMark(const TWaveChangeMark&) = delete;
  TWaveChangeMark& operator=(const TWaveChangeMark&) = delete;
  ~TWaveChangeMark();

  // Marks what differs now from what was there when the mark was made.
  void Mark();

 private:
  TUnitWave& document;
  // A handle of its own keeps the old sound alive, and unchanged: an edit in
  // place works on a copy while another handle shares the sound.
  std::unique_ptr<TSountorySound> sound;
  std::string shadow;
};
