#include "music/MuzAssert.h"
#include "music/MuzBar.h"
#include "music/MuzStaveSymbol.h"
#include "music/MuzTreeNodeSink.h"
#include "music/MuzTreePart.h"

TSinglePartMuz::TSinglePartMuz(TMuzData* muzData, const unitValue& tempoStart, const unitValue& tempoEnd)
    : TPartMuz(muzData, tempoStart, tempoEnd) {}

TSinglePartMuz::~TSinglePartMuz() {
  delete MuzBar;
  TStaveSymbol* s = FirstSymbol;
  while (s) {
    TStaveSymbol* next = s->GetNext();
    delete s;
    s = next;
  }
}

std::string TSinglePartMuz::GetTreeViewLabel() const { return PartLabel.empty() ? std::string("part") : PartLabel; }

void TSinglePartMuz::FindLastSymbol() {
  LastSymbol = FirstSymbol;
  while (LastSymbol && LastSymbol->GetNext()) LastSymbol = LastSymbol->GetNext();
}

void TSinglePartMuz::StaveRemoved(const TNoteStave* staff) {
  TPartMuz::StaveRemoved(staff);
  if (FirstSymbol) FirstSymbol = FirstSymbol->RemoveStaveSymbols(staff);
  FindLastSymbol();
}

void TSinglePartMuz::NoteGroupRemoved(const TNoteGroup* noteGroup) {
  TPartMuz::NoteGroupRemoved(noteGroup);
  if (FirstSymbol) FirstSymbol = FirstSymbol->RemoveNoteGroupNotes(noteGroup);
  FindLastSymbol();
}

TStaveSymbol* TSinglePartMuz::GetFirstEnabledSymbol() const { return EnablePlayAndDraw ? FirstSymbol : nullptr; }

void TSinglePartMuz::LinkBefore(TStaveSymbol* symbol, TStaveSymbol* before) {
  TStaveSymbol* after = before ? before->GetPrev() : LastSymbol;
  symbol->SetPrev(after);
  symbol->SetNext(before);
  if (after)
    after->SetNext(symbol);
  else
    FirstSymbol = symbol;
  if (before)
    before->SetPrev(symbol);
  else
    LastSymbol = symbol;
}

void TSinglePartMuz::Unlink(TStaveSymbol* symbol) {
  TStaveSymbol* prev = symbol->GetPrev();
  TStaveSymbol* next = symbol->GetNext();
  if (prev)
    prev->SetNext(next);
  else
    FirstSymbol = next;
  if (next)
    next->SetPrev(prev);
  else
    LastSymbol = prev;
  symbol->SetPrev(nullptr);
  symbol->SetNext(nullptr);
}

void TSinglePartMuz::AssertInList(const TStaveSymbol* symbol) const {
  MUZ_ASSERT(symbol != nullptr);
  MUZ_ASSERT(symbol->GetPrev() ? symbol->GetPrev()->GetNext() == symbol : FirstSymbol == symbol);
  MUZ_ASSERT(symbol->GetNext() ? symbol->GetNext()->GetPrev() == symbol : LastSymbol == symbol);
}

void TSinglePartMuz::InsertSymbol(TStaveSymbol* symbol) {
  if (symbol->GetSinglePartMuz() != this) return;
  if (!FirstSymbol) {
    LinkBefore(symbol, nullptr);
    return;
  }
  // Every symbol of an earlier Position comes before the new one, so the
  // landing place lies at or after the first symbol whose Position is not
  // below it; that symbol is sought from the nearer end of the list, which
  // keeps inserting in time order cheap.
  const double position = symbol->GetPosition();
  TStaveSymbol* s;
  if (position - FirstSymbol->GetPosition() <= LastSymbol->GetPosition() - position) {
    s = FirstSymbol;
    while (s && s->GetPosition() < position) s = s->GetNext();
  } else {
    TStaveSymbol* before = LastSymbol;
    while (before && !(before->GetPosition() < position)) before = before->GetPrev();
    s = before ? before->GetNext() : FirstSymbol;
  }
  while (s && TStaveSymbol::IsBefore(s, symbol)) s = s->GetNext();
  LinkBefore(symbol, s);
}

bool TSinglePartMuz::DeleteSymbol(TStaveSymbol* symbol) {
  if (symbol->GetSinglePartMuz() != this) return false;
  AssertInList(symbol);
  Unlink(symbol);
  delete symbol;
  return true;
}

void TSinglePartMuz::MoveSymbol(TStaveSymbol* symbol) {
  if (symbol->GetSinglePartMuz() != this) return;
  AssertInList(symbol);
  TStaveSymbol* prev = symbol->GetPrev();
  TStaveSymbol* next = symbol->GetNext();
  const bool left = prev && TStaveSymbol::IsBefore(symbol, prev);
  const bool right = next && TStaveSymbol::IsBefore(next, symbol);
  MUZ_ASSERT(!(left && right));
  if (left) {
    while (prev && TStaveSymbol::IsBefore(symbol, prev)) prev = prev->GetPrev();
    Unlink(symbol);
    LinkBefore(symbol, prev ? prev->GetNext() : FirstSymbol);
  } else if (right) {
    while (next && TStaveSymbol::IsBefore(next, symbol)) next = next->GetNext();
    Unlink(symbol);
    LinkBefore(symbol, next);
  }
}

void TSinglePartMuz::AddStructureTreeNodes(TMusTreeNodeSink& sink, TMusTreeNode* parent,
                                           const TMusTreeItem* selected) {
  TMusTreeNode* node = sink.AddNode(parent, GetTreeViewLabel(), this, musTreeImageSingle);
  if (selected == this) sink.SelectNode(node);
}

void TSinglePartMuz::AdvancePosition(double& position) const { position += GetDuration(1); }

TSinglePartMuz* TSinglePartMuz::NextSingle(const TPartMuz* asker) {
  AssertAskerIsParent(asker);
  return this;
}

TSinglePartMuz* TSinglePartMuz::PrevSingle(const TPartMuz* asker) {
  AssertAskerIsParent(asker);
  return this;
}

TPartMuz* TSinglePartMuz::NextPart(const TPartMuz* asker) {
  AssertAskerIsParent(asker);
  return this;
}

TPartMuz* TSinglePartMuz::PrevPart(const TPartMuz* asker) {
  AssertAskerIsParent(asker);
  return this;
}

double TSinglePartMuz::GetDuration(int) const { return IsEnabledPlayDraw() ? GetSymbolsDuration() : 0.0; }

TPartMuz** TSinglePartMuz::GetChildLink(const TPartMuz*) {
  MUZ_ASSERT(!"a single part has no children");
  return nullptr;
}

void TSinglePartMuz::SetMuzBar(TMuzBar* bar) {
  MUZ_ASSERT(MuzBar == nullptr);
  MUZ_ASSERT(bar != nullptr && bar->GetSinglePartMuz() == this);
  MuzBar = bar;
}

double TSinglePartMuz::GetSymbolsDuration() const {
  double duration = 0.0;
  for (const TStaveSymbol* s = FirstSymbol; s; s = s->GetNext())
    if (const TStaveTimeSymbol* t = AsTimeSymbol(s)) {
      const double end = t->GetPosition() + t->GetLength();
      if (end > duration) duration = end;
    }
  return duration;
}
