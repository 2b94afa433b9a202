/*
 * Installs each engine on construction and uninstalls it only if still current.
 */
#include "factory/sntRuntimeEngine.h"

std::atomic<std::uint8_t> InWorkerFlag{0};

TRuntimeEngine::TRuntimeEngine() { InstallRuntimeEngine(this); }

TRuntimeEngine::~TRuntimeEngine() {
  if (&RuntimeEngine() == this) InstallRuntimeEngine(nullptr);
}
