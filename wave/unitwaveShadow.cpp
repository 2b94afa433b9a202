// The shadow file beside the wave file, which keeps the name, the selection,
// the draw nodes, the envelope and the view state.
#include "wave/unitwave.h"

// The shadow file's writer does not exist yet: nothing is written and the
// wave file alone is saved.
bool TUnitWave::SaveShadowFile(const std::string& /*fileName*/) { return true; }
