// The "FactoriesWindow" element of project files: the files of the open
// factories, the window's placement, its edit mode and selected tab (the
// "View"), the maximal depth of factory use, how runtimes are created and the
// random-seed settings. The project's writer and reader call these; the
// project grammars take the element's content model over.
#pragma once

#include <cstdint>
#include <string>

class TDTDCompound;
class TDTDItem;
class TFactoriesWindowState;
class TXMLComplexElement;
class TXMLItem;

// Appends a new "FactoriesWindow" element to the project element. In export
// mode the factories' "File" elements are left out.
void WriteFactoriesWindowXml(TFactoriesWindowState& window, TXMLComplexElement* xmlProject, bool exportMode);
// The "View" element: the edit mode's element, then "TabIndex" (-1 without a tab).
TXMLComplexElement* CreateFactoriesWindowViewXml(const TFactoriesWindowState& window);
// Sets the edit mode, then selects the tab (none when the index is beyond
// the tabs) and shows its factory. False with the integer parser's message
// and the position of "TabIndex" when it holds no integer; the edit mode is
// set by then.
bool ReadFactoriesWindowView(TFactoriesWindowState& window, TXMLItem* xmlView, std::string& error,
                             std::int32_t& line, std::int32_t& column);

// What the project grammar shares with the element's content model; each
// part left null is made here.
struct TFactoriesWindowDTDParts {
  TDTDItem* placement = nullptr;  // Left,Top,Width,Height,(Minimized|Maximized|Normal)
  TDTDItem* file = nullptr;       // the "File" element
  TDTDItem* tempFile = nullptr;   // the "TempFile" element
};
// A new "FactoriesWindow" element of the grammar: (Factory*,Left,Top,Width,
// Height,(Minimized|Maximized|Normal),View,MaxDepth,(CreateRuntimeForNode|
// CreateRuntimeForIteration),(RndSeedTimer|RndSeedValue)).
TDTDCompound* FactoriesWindowDTD(const TFactoriesWindowDTDParts& parts = {});
