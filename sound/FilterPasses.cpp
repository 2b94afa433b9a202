#include "sound/FilterPasses.h"

#include <memory>

#include "jobs/RuntimeState.h"
#include "sound/sound.h"

Sound* FilterPassesAt70(const Sound& sound, std::int32_t passes, std::int32_t begin, std::int32_t end,
                        const TFilterPass& pass) {
  // At most two sounds live at a time: the last whole pass and the next.
  std::unique_ptr<Sound> current(sound.Normalize70(begin, end));
  for (std::int32_t done = 0; current != nullptr && done < passes; ++done) {
    std::unique_ptr<Sound> next(pass(*current));
    if (next == nullptr || StopRequested()) break;
    next->Normalize70InPlace(begin, end);
    current = std::move(next);
  }
  return current.release();
}
