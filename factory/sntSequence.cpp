/*
 * Lists a factory's inputs or outputs by sequence number and lets a caller swap two entries,
 * writing the new order back to the ports.
 */
#include "factory/sntSequence.h"

#include <algorithm>

#include "factory/sntInOut.h"
#include "factory/unitSnt.h"

std::vector<TSountoryInputOutput*> PortsInSequence(const TUnitSountory& factory, bool inputs) {
  std::vector<TSountoryInputOutput*> ordered;
  if (inputs) {
    for (TSountoryInput* p = factory.FirstInput(); p != nullptr; p = p->GetNext()) ordered.push_back(p);
  } else {
    for (TSountoryOutput* p = factory.FirstOutput(); p != nullptr; p = p->GetNext()) ordered.push_back(p);
  }
  // Stable, so ports with equal numbers keep their list order.
  std::stable_sort(ordered.begin(), ordered.end(), [](const TSountoryInputOutput* a, const TSountoryInputOutput* b) {
    return a->GetSequence() < b->GetSequence();
  });
  return ordered;
}

bool MoveInSequence(std::vector<TSountoryInputOutput*>& ordered, int index, int delta) {
  const int other = index + delta;
  const int count = static_cast<int>(ordered.size());
  if (index < 0 || index >= count || other < 0 || other >= count) return false;
  std::swap(ordered[index], ordered[other]);
  // Renumbers everything from 0, which also removes gaps and duplicates: 2, 2, 7 becomes 0, 1, 2.
  for (int i = 0; i < count; ++i) ordered[i]->SetSequence(i);
  return true;
}
