// The type rule of factory connections: how well the values a source gives
// match what a target takes, graded 0 (never), 1 (partly) or 2 (always), with
// the highlight that grade gets while a connection is dragged, and the wave
// list that suits a value domain.
#pragma once

#include "factory/sntTouchable.h"

// The smaller of the kind grade and the domain grade.
int ConnectionCompatibility(int sourceDomain, int sourceKind, bool sourceMandatory, int targetDomain, int targetKind,
                            bool targetMandatory);
// Grade 0 never matches, 1 partly, 2 always; anything else cannot connect.
sntTouchState TouchStateOfCompatibility(int grade);
// The filter of the open-wave list for a value domain: 2 mono waves only, 3
// stereo waves only, 0 all.
int WaveListFilterOfValueDomain(int valueDomain);
