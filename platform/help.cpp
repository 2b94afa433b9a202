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

std::string HelpTopicText(int context) {
  std::string file = GetHelpFile();
  if (file.empty()) file = "(none)";
  return "No help is installed. Help file " + file + ", topic " + std::to_string(context) + ".";
}

void ShowHelpContext(int context) { ShowMessageBox(HelpTopicText(context), "Help", TMessageIcon::information); }

std::string HelpCommandText(THelpCommand command) {
  std::string file = GetHelpFile();
  if (file.empty()) file = "(none)";
  const char* what = command == helpContents ? "the contents"
                     : command == helpFinder ? "the topic search"
                                             : "how to use help";
  return std::string("No help is installed. Help file ") + file + ", " + what + ".";
}

void ShowHelpCommand(THelpCommand command) {
  ShowMessageBox(HelpCommandText(command), "Help", TMessageIcon::information);
}
