// What the music side's players hand to the factories they run: the values
// of one note for a Note Player factory, and the sound of a stave or note
// group that a Music Processor factory processes (TRuntimeEngine::RunNotePlayer
// and RunMusicProcessor).
#pragma once

class TSountorySound;

// The note values a Note Player factory receives.
struct TNoteFactoryValues {
  double VolumeFactor = 1.0;   // "Volume Factor"
  double Period = 0.0;         // seconds; the factory receives 1 / Period as "Frequency"
  double Length = 0.0;         // "Length", whole notes
  double Tempo = 0.0;          // "Tempo", seconds per whole note
  double MusicPosition = 0.0;  // "Music Position", whole notes
  double TotalMusicBars = 0.0; // "Total Music Bars"
  double StartTime = 0.0;      // seconds; not handed to the factory
};

// The sound of a stave or note group that a Music Processor factory processes.
class TMusicProcessorPart {
 public:
  virtual TSountorySound* GetSound() const = 0;
  // The part takes the handle (null: no sound) and deletes its old one.
  virtual void SetSound(TSountorySound* handle) = 0;
  // The part starts earlier by the shift (seconds).
  virtual void ShiftStart(double shift) = 0;

 protected:
  ~TMusicProcessorPart() = default;
};
