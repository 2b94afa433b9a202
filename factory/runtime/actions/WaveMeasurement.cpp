// Wave measurement actions: the family registers its codes in the dispatch table. Its actions
// are not carried out yet; until they are, a node of one of them fails with
// the executor's text for an action it cannot carry out.
#include "factory/runtime/actions/BuiltinActions.h"
#include "factory/runtime/actions/BuiltinFamilies.h"

void RegisterWaveMeasurementActions(TBuiltinActionTable&) {}
