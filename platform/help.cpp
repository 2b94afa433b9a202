/*
 * Keeps one help file name under a lock and builds texts that join it with a topic number or a
 * viewer command, which the Show functions put in an information box. Each text reads the name
 * when it is built, so a later SetHelpFile changes only later boxes.
 */
#include "platform/help.h"

#include <mutex>

#include "platform/messagebox.h"

namespace {
std::mutex helpMutex;
std::string helpFile;
}  // namespace

void SetHelpFile(const std::string& fileName) {
  std::lock_guard<std::mutex> lock(helpMutex);
  helpFile = fileName;
}

std::string GetHelpFile() {
  std::lock_guard<std::mutex> lock(helpMutex);
  return helpFile;
}

namespace {
// The help file as the boxes name it.
std::string ShownHelpFile() {
  std::string file = GetHelpFile();
  return file.empty() ? "(none)" : file;
}
}  // namespace

std::string HelpTopicText(int context) {
  return "No help is installed. Help file " + ShownHelpFile() + ", topic " + std::to_string(context) + ".";
}

void ShowHelpContext(int context) { ShowMessageBox(HelpTopicText(context), "Help", TMessageIcon::information); }

std::string HelpCommandText(THelpCommand command) {
  // Whatever is neither helpContents nor helpFinder falls to the last text, not just helpOnHelp.
  const char* what = command == helpContents ? "the contents"
                     : command == helpFinder ? "the topic search"
                                             : "how to use help";
  return "No help is installed. Help file " + ShownHelpFile() + ", " + what + ".";
}

void ShowHelpCommand(THelpCommand command) {
  ShowMessageBox(HelpCommandText(command), "Help", TMessageIcon::information);
}
