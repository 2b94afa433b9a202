// The order of a factory's inputs or outputs by their sequence numbers, and
// moving one of them up or down that order.
#pragma once

#include <vector>

class TSountoryInputOutput;
class TUnitSountory;

// The inputs (outputs) by sequence number; entries of one number (or with
// gaps between numbers, as files may bring) keep their list order.
std::vector<TSountoryInputOutput*> PortsInSequence(const TUnitSountory& factory, bool inputs);
// Swaps the entry at index with its neighbour (delta -1 up, +1 down) and
// numbers the whole side 0, 1, 2 ... in the new order; false when there is
// no such neighbour.
bool MoveInSequence(std::vector<TSountoryInputOutput*>& ordered, int index, int delta);
