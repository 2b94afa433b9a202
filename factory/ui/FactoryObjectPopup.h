// TFactoryObjectPopup: the factories window's object popup. Before it opens
// it is fitted to what lies at the drag point; each item then hit-tests the
// drag point again and acts on the object found there.
#pragma once

#include <QObject>
#include <QPixmap>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "factory/sntObjectMenu.h"

class QAction;
class QComboBox;
class TFileUnit;
class TUnitSountory;
class TSountoryAlgInputOutput;
class TSountoryNode;
class TSountoryNodeBuiltin;
class TSountoryNodeUseFactory;
class TSountorySound;
class QMenu;
class TFormFactories;

class TFactoryObjectPopup : public QObject {
 public:
  // Owned by the window; fills its ShowObjectPopup.
  explicit TFactoryObjectPopup(TFormFactories& window);

  // Fits the items to the drag point (what the popup does before it opens).
  void Fit();
  // Carries out an item's command as its click does.
  void Execute(sntObjectMenuItem item);
  QMenu* Menu() const { return menu; }
  QAction* Action(sntObjectMenuItem item) const { return actions[item]; }
  const TObjectMenu& Fitted() const { return fitted; }

  // The main toolbar's pictures by index and the names of the open tables,
  // for the dialogs the commands open.
  std::function<QPixmap(int index)> ToolBarPicture;
  std::function<void(QComboBox* combo)> FillTableNames;
  // The name is empty, the document's own or no other open document's
  // (else the box that says so).
  std::function<bool(const std::string& name, TFileUnit* document)> CheckNameFree;
  // The main window's Edit-name dialog shows a factory's new name.
  std::function<void(const std::string& name)> SetEditNameDialogText;
  // The open table of a name, and the column dialog on the factory and that
  // table (true for OK); unset, no table is found.
  std::function<TFileUnit*(const std::string& name)> FindTable;
  std::function<bool(TUnitSountory* factory, TFileUnit* table)> EditColumnInputsOutputs;
  // Asked instead of the input/output properties dialog on new ports
  // (either may be none); false for Cancel, which deletes them.
  std::function<bool(TSountoryAlgInputOutput* input, TSountoryAlgInputOutput* output)> EditNewPorts;
  // The open wave documents for the wave editors of the values dialog (list filter 0 all, 2 mono, 3 stereo).
  std::function<int(QComboBox* combo, int filter)> FillWaveList;
  // The sound of a run-time port played through the main window's player,
  // and copied into a new wave window.
  std::function<void(TSountorySound* sound)> PlaySound;
  std::function<void(TSountorySound* sound)> CopySoundToWindow;

 private:
  TObjectMenuContext Context() const;
  // The object at the drag point when it is still of the kind the menu was
  // fitted for; otherwise the assertion box and none.
  bool Rehit(sntSountoryObject& kind, TSountoryTouchable*& object) const;
  void DeleteConnections(sntSountoryObject kind, TSountoryTouchable* object);
  void AddGroup(sntSountoryObject kind, TSountoryTouchable* object, bool input, int n);
  void NavigateToFactory(TSountoryTouchable* object);
  void DeleteSound(TSountoryTouchable* object);
  // Plays (or copies to a new window) the sound of the run-time twin of the port.
  void UseRuntimeSound(TSountoryTouchable* object, const std::function<void(TSountorySound*)>& use);
  void EditValues(sntSountoryObject kind, TSountoryTouchable* object, bool nodeInputs);
  void Changed();
  // The current factory's file text, to tell afterwards whether a dialog
  // changed it; empty without a factory.
  std::string FileTextNow() const;
  // Marks the current factory changed when its file text is no longer the
  // one given (OK in a dialog that changed nothing marks nothing); repaints.
  void ChangedFrom(const std::string& before);
  void Properties(sntSountoryObject kind, TSountoryTouchable* object);
  // The place of a new node at the drag point on the frame, grown to its
  // first size; false when none is free there.
  bool NewNodePlace(sntSountoryObject kind, TSntRect& place) const;
  // A new node's rectangle after its dialog, large enough for its texts.
  TSntRect FittedToTexts(const TSountoryNode& node) const;
  void AddBuiltinNode(sntSountoryObject kind);
  void AddInputOutput(sntSountoryObject kind, TSountoryTouchable* object, int what);
  // The input/output dialog on a port (and its counterpart); true for OK.
  bool EditPorts(TSountoryAlgInputOutput* port, TSountoryAlgInputOutput* counterpart, bool editable);
  void AddColumnInputsOutputs();
  void AddPaired(sntSountoryObject kind, TSountoryTouchable* object);
  // The builtin node dialog on the node; true for OK.
  bool EditBuiltinNode(TSountoryNodeBuiltin* node, bool editable);
  // A new factory node at the drag point through its dialog.
  void AddFactoryNode(sntSountoryObject kind);
  // The open factories, for the factory node dialog.
  std::function<std::vector<TUnitSountory*>()> OpenFactories() const;
  // The node takes the inputs and outputs of the factory it names, when open.
  void SynchroniseWithUsed(TSountoryNodeUseFactory& node);

  TFormFactories& window;
  QMenu* menu = nullptr;
  std::array<QAction*, pmuItemCount> actions{};
  TObjectMenu fitted;
};

// The help context of a builtin action: 1024 + the action, except the
// actions that make a new wave, which share the topic of the action making
// the same wave inside an existing one.
int BuiltinHelpContext(int action);
