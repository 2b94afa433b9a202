// Music to sound in the main window: the service that turns a music
// command's sound request into a job of the main window's engine, the
// engine's music hooks (the "Generating Music" window, the body on the
// worker, playing or opening the result), and the sound of one note while
// music is edited. Installed at start-up as a child of the main window that
// uninstalls itself when the main window goes.
#pragma once

#include <memory>

class TActionCreateSound;
class TMainForm;
class TUnitMuz;
struct TMuzSoundRequest;

void InstallMusicSoundJobs(TMainForm& form);

// The job a request describes: the staff or note group with their processor
// flags, the part or the result node, the maximal depth of factory use, and
// whether the sound plays or opens in a new wave window.
std::unique_ptr<TActionCreateSound> MakeSoundJob(TUnitMuz& document, const TMuzSoundRequest& request, int maxDepth);
