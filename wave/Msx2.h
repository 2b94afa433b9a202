// The MSX cassette decoder: the five stages from samples to files
// (wave/msx/), the save dialogs it asks through, and the decode command's
// model part.
#pragma once

#include "wave/msx/MsxBitStreamer.h"
#include "wave/msx/MsxByteBlockStreamer.h"
#include "wave/msx/MsxByteStreamer.h"
#include "wave/msx/MsxDecode.h"
#include "wave/msx/MsxFileChooser.h"
#include "wave/msx/MsxFileNames.h"
#include "wave/msx/MsxFileStreamer.h"
#include "wave/msx/MsxPulseStreamer.h"
#include "wave/msx/MsxRecords.h"
