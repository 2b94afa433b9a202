/*
 * Builds the messages shown when recovery cannot go on, from paths, sizes and lists the caller has
 * already worked out. The small helpers return fragments, some empty when there is nothing to say,
 * which callers join into whole sentences. Only the unfinished-save message looks at the disk, to
 * choose between two ways on; nothing here changes a file.
 */
#include "project/RecoveryTexts.h"

#include <filesystem>

#include "project/ProjectNames.h"
#include "project/ProjectRecords.h"

namespace recovery {

// Works on the spelling alone, so it also serves a path whose file is gone: "/a/x/../b" becomes
// "/a/b". Symbolic links are not resolved.
std::string Normal(const std::string& path) { return std::filesystem::path(path).lexically_normal().string(); }

std::string NotAFileText(const std::string& path, const TFolderEntry& entry) {
  return "The file \"" + path + "\" cannot be used: " + entry.NotAFile() +
         " Nothing was changed. Move it elsewhere, then try again.";
}

// Call it only once a mismatch is known: equal sizes are reported as differing bytes, without any
// check here.
std::string Difference(std::uint64_t size, std::uint64_t recordedSize) {
  if (size != recordedSize)
    return " (it holds " + std::to_string(size) + (size == 1 ? " byte" : " bytes") + ", the record gives " +
           std::to_string(recordedSize) + ")";
  return " (its size is the one the record gives, but not its bytes)";
}

std::string Quoted(const std::vector<std::string>& paths) {
  std::string text;
  // Three paths give "a", "b" and "c"; two give "a" and "b".
  for (std::size_t i = 0; i < paths.size(); ++i)
    text += (i == 0 ? "" : i + 1 == paths.size() ? " and " : ", ") + ("\"" + paths[i] + "\"");
  return text;
}

std::string PutBackText(const std::vector<std::string>& putBack, const std::string& lead) {
  // With nothing to put back the lead is dropped too, so the result can be appended
  // unconditionally.
  if (putBack.empty()) return "";
  return lead + Quoted(putBack) + " as that save wrote " + (putBack.size() == 1 ? "it" : "them") +
         ", then open the project again.";
}

std::string CannotFinishText(const std::string& folder, const std::string& recorded, const std::string& because,
                             const std::string& wayOn) {
  // wayOn follows the full stop directly, so it must bring its own leading space.
  return "The folder \"" + folder + "\" holds a save of the project \"" + Normal(recorded) +
         "\" that did not finish. It cannot be finished, since " + because + ". Nothing was changed." + wayOn;
}

std::string LeftText(const std::vector<std::string>& newCopies, const std::string& folder, const std::string& text) {
  std::string found;
  // At most two copies are named: of five, two appear, then "and 3 more".
  for (std::size_t i = 0; i < newCopies.size() && i < 2; ++i)
    found += (i == 0 ? "the copies \"" : ", \"") + folder + "/" + newCopies[i] + "\"";
  if (newCopies.size() > 2) found += " and " + std::to_string(newCopies.size() - 2) + " more";
  if (!text.empty()) found += (found.empty() ? "" : ", ") + std::string("the text \"") + text + "\"";
  return found;
}

std::string FolderMissingText(const TStock& stock) {
  return "The folder of the project's documents \"" + stock.folder + "\" is missing, and the text of a save \"" +
         stock.tempFile + "\" names copies in it: it cannot be told whether that save committed. Nothing was "
         "changed. If the folder was moved or renamed, put it back, then open the project again.";
}

}  // namespace recovery

std::string UnfinishedSaveText(TProjectFileSystem& files, const std::string& folder, const std::string& recorded,
                               const std::string& projectFile) {
  const std::string other = recovery::Normal(recorded);
  const std::string text = "The folder \"" + folder + "\" holds a save of the project \"" + other + "\" that did not finish";
  // While that project file exists, opening it is enough; otherwise the names must first be
  // restored.
  if (files.Exists(other)) return text + ": open that project to finish it.";
  std::string otherFolder;
  std::string error;
  ProjectTempFolder(other, otherFolder, error);
  std::string rename = "\"" + projectFile + "\" back to \"" + other + "\"";
  // The folder is mentioned only if its name differs from the one derived from the other project's
  // file.
  if (otherFolder != folder) rename += " and \"" + folder + "\" back to \"" + otherFolder + "\"";
  return text + ". To finish it, rename " + rename + ", then open \"" + other + "\".";
}
