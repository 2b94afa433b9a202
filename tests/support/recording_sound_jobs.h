// Sound jobs of music for tests: every request is recorded, none runs.
#pragma once

#include <vector>

#include "music/unitmuzSoundJobs.h"

class RecordingSoundJobs : public TMuzSoundJobs {
 public:
  RecordingSoundJobs() : previous(SetMuzSoundJobs(this)) {}
  ~RecordingSoundJobs() override { SetMuzSoundJobs(previous); }
  RecordingSoundJobs(const RecordingSoundJobs&) = delete;
  RecordingSoundJobs& operator=(const RecordingSoundJobs&) = delete;
  bool RunCreateSound(TUnitMuz&, const TMuzSoundRequest& request) override {
    requests.push_back(request);
    return true;
  }
  std::vector<TMuzSoundRequest> requests;

 private:
  TMuzSoundJobs* previous;
};
