// The lists that the kind, domain and choice combo boxes show: which texts,
// in which order, and how a list position maps to a kind, domain or code.
// The dialogs fill their widgets from these lists.
#pragma once

#include <string>
#include <vector>

#include "foundation/Values/ValueUnits.h"

// Basic display names of the kinds 0..21 that fit the declared kind.
std::vector<std::string> ValueKindComboTexts(int declaredKind, bool mandatory);
// The kind at a position of that list; 22 beyond it.
TValueKind ValueKindOfComboIndex(int index, int declaredKind, bool mandatory);
// The position of the kind in that list; 22 when it is not listed.
int ComboIndexOfValueKind(int kind, int declaredKind, bool mandatory);
// The 29 extended display names, the last one empty.
std::vector<std::string> AllValueKindsComboTexts();
// Display names of the declared kind's allowed domains; an empty list means
// the control is disabled.
std::vector<std::string> DomainComboTexts(int declaredKind);
// The domain at a position of that list (VDAllValues when out of range).
TValueDomain DomainOfComboIndex(int index, int declaredKind);
// The domain's position in that list, or -1 (no selection).
int ComboIndexOfDomain(int declaredKind, int domain);
// The choice texts of an enumerated kind (none for other kinds).
std::vector<std::string> EnumValueComboTexts(int kind);
// Position of an enumerated code in that list (-1 when not listed) and back
// (the code of a position; -1 when the position is not in the list).
int EnumComboIndexOfValue(int kind, int code);
int EnumValueOfComboIndex(int kind, int index);
// The six sample frequencies in their list order.
inline constexpr int sampleFrequencies[6] = {5512, 11025, 22050, 44100, 88200, 176128};
