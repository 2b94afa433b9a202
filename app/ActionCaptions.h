// The captions and hints of the main window's actions.
#pragma once

#include "frame/ActionIds.h"

// The caption with its accelerator ("&Volume...").
const char* ActionCaption(TActionId action);
// The hint: the tool tip, and after a "|" the longer text of the status tip.
const char* ActionHint(TActionId action);
