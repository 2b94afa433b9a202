/*
 * Writes the state of the factories window into a project's XML, reads the View part of it back,
 * and builds the grammar for the whole element. The window is reached only through
 * TFactoriesWindowState. Writer, reader and grammar depend on the same element names in the same
 * order, so a change to one of them has to be made in the others too.
 */
#include "factory/FactoriesWindowXML.h"

#include "factory/FactoriesWindowState.h"
#include "factory/sntNodeUseFactory.h"
#include "factory/unitSnt.h"
#include "foundation/Files/dtditem.h"
#include "foundation/Files/xmlitem.h"
#include "foundation/Files/xmlvaluereaders.h"
#include "foundation/guialg.h"

namespace {

// The index is the edit mode's constant, for example factoryEditConnect = 1 gives "ModeConnect". A
// new mode needs an entry here, a higher modeCount and a flag in the choice of FactoriesWindowDTD.
const char* const modeElements[] = {"ModeDrag", "ModeConnect", "ModeToggleMem", "ModeDelObj", "ModeDelWave"};
constexpr int modeCount = 5;

TDTDCompound* Flag(const char* name) { return new TDTDCompound(name, new TDTDEmpty()); }
TDTDContentText* Text(const char* name) { return new TDTDContentText(name, false); }

// The result is always false, so a reader can set the error and its position and leave in one
// return statement.
bool Fail(TXMLItem* at, const std::string& text, std::string& error, std::int32_t& line, std::int32_t& column) {
  line = at->GetLine();
  column = at->GetColumn();
  error = text;
  return false;
}

}  // namespace

void WriteFactoriesWindowXml(TFactoriesWindowState& window, TXMLComplexElement* xmlProject, bool exportMode) {
  auto* element = new TXMLComplexElement("FactoriesWindow");
  for (const TUnitSountory* factory : window.GetFactories()) {
    auto* xmlFactory = new TXMLComplexElement("Factory");
    // An export leaves out the file names. The Factory element is added even if it ends up empty,
    // so the elements still match the tabs one for one and TabIndex keeps its meaning.
    if (!exportMode) {
      if (TXMLStringElement* file = factory->CreateFileElement()) xmlFactory->Add(file);
    }
    if (TXMLStringElement* tempFile = factory->CreateTempFileElement()) xmlFactory->Add(tempFile);
    element->Add(xmlFactory);
  }
  // From here on the order of the children is the one FactoriesWindowDTD lays down: placement,
  // View, MaxDepth, runtime kind, random seed.
  window.WriteWindowState(element);
  element->Add(CreateFactoriesWindowViewXml(window));
  element->Add(new TXMLStringElement("MaxDepth", window.GetMaxDepth().StoredText()));
  element->Add(new TXMLComplexElement(window.GetCreateRuntimeKind() == CreateRuntimeForIteration
                                          ? "CreateRuntimeForIteration"
                                          : "CreateRuntimeForNode"));
  const TResetDieProps seed = window.GetResetDieProps();
  // Just one of the two seed elements is written; the seed value is stored only in the mode that
  // uses it.
  if (seed.GetMode() == TResetDieProps::seedFromValue) {
    element->Add(new TXMLStringElement("RndSeedValue", seed.GetSeedValue().StoredText()));
  } else {
    element->Add(new TXMLComplexElement("RndSeedTimer"));
  }
  xmlProject->Add(element);
}

TXMLComplexElement* CreateFactoriesWindowViewXml(const TFactoriesWindowState& window) {
  auto* view = new TXMLComplexElement("View");
  int mode = window.GetEditMode();
  // The mode comes from an unsigned byte, so only the upper bound needs a test: 0 to 4 index the
  // table, 5 and above fall back to drag.
  if (mode >= modeCount) {
    // A programming error; the first mode keeps the file readable.
    TGuiAlg().AssertionFailed("xmlModeKind", __FILE__, __LINE__);
    mode = factoryEditDrag;
  }
  view->Add(new TXMLComplexElement(modeElements[mode]));
  view->Add(new TXMLStringElement("TabIndex", std::to_string(window.GetTabIndex())));
  return view;
}

bool ReadFactoriesWindowView(TFactoriesWindowState& window, TXMLItem* xmlView, std::string& error,
                             std::int32_t& line, std::int32_t& column) {
  TXMLItem* xmlMode = xmlView->GetFirstChild();
  int mode = -1;
  // Only the first child is compared with the names; mode stays -1 when there is no child or none
  // of the names fits.
  for (int i = 0; xmlMode != nullptr && i < modeCount; ++i)
    if (xmlMode->GetElement() == modeElements[i]) mode = i;
  if (mode < 0) {
    // The grammar guarantees a mode; anything else is a programming error.
    TGuiAlg().AssertionFailed(xmlMode == nullptr ? "xmlMode != NULL" : "xmlModeKind", __FILE__, __LINE__);
    return Fail(xmlMode != nullptr ? xmlMode : xmlView, "Element \"View\" holds no edit mode.", error, line, column);
  }
  window.SetEditMode(static_cast<std::uint8_t>(mode));

  TXMLItem* xmlTabIndex = xmlMode->next;
  if (!ExpectXMLElement(xmlTabIndex, "TabIndex", "xmlTabIndex != NULL", "xmlTabIndex->GetElement() == \"TabIndex\"",
                        __FILE__, __LINE__, error)) {
    // Without a TabIndex element there is no position to report, so the mode element before it
    // gives the place.
    TXMLItem* at = xmlTabIndex != nullptr ? xmlTabIndex : xmlMode;
    line = at->GetLine();
    column = at->GetColumn();
    return false;
  }
  std::int32_t index = -1;
  if (!IntegerOfXMLElement(xmlTabIndex, index, error, line, column)) return false;
  // A tab the window does not have selects none.
  if (index < 0 || index >= static_cast<std::int64_t>(window.GetFactories().size())) index = -1;
  // With three factories, 0 to 2 are kept and 3 becomes -1, so the factories must be in the window
  // before the view is read. The index is set first because the next call shows the factory of the
  // selected tab.
  window.SetTabIndex(index);
  window.ShowSelectedTabFactory();
  return true;
}

// A part the caller gives is used as it is, and a null part is built here. This lets a larger
// grammar hang in elements it already has.
TDTDCompound* FactoriesWindowDTD(const TFactoriesWindowDTDParts& parts) {
  TDTDItem* placement = parts.placement;
  if (placement == nullptr) {
    TDTDItem* state = new TDTDChoice(new TDTDChoice(Flag("Minimized"), Flag("Maximized")), Flag("Normal"));
    placement = ConcatOfDTDItems(Text("Left"), Text("Top"), Text("Width"), Text("Height"), state);
  }
  TDTDItem* file = parts.file != nullptr ? parts.file : Text("File");
  TDTDItem* tempFile = parts.tempFile != nullptr ? parts.tempFile : Text("TempFile");
  auto* factory = new TDTDCompound("Factory", new TDTDConcat(new TDTDOptional(file), new TDTDOptional(tempFile)));
  // Nested pairs that together accept exactly one of the five names in modeElements.
  TDTDItem* modes = new TDTDChoice(
      new TDTDChoice(new TDTDChoice(new TDTDChoice(Flag("ModeDrag"), Flag("ModeConnect")), Flag("ModeToggleMem")),
                     Flag("ModeDelObj")),
      Flag("ModeDelWave"));
  auto* view = new TDTDCompound("View", new TDTDConcat(modes, Text("TabIndex")));
  // Factory may occur any number of times, also not at all, which fits a window without open
  // factories.
  return new TDTDCompound(
      "FactoriesWindow",
      ConcatOfDTDItems(new TDTDRepeatMin0(factory), placement, view, Text("MaxDepth"),
                       new TDTDChoice(Flag("CreateRuntimeForNode"), Flag("CreateRuntimeForIteration")),
                       new TDTDChoice(Flag("RndSeedTimer"), Text("RndSeedValue"))));
}
