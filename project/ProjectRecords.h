// The two records a save keeps in the copies' folder, the commit record of a
// save and the folder's owner record: their form, which tells a whole record
// from a damaged one, and writing one whole or not at all. A record is a
// header line (its file's name and the form), its lines, and "End". Lines
// are read without regard to trailing spaces or line ends. Records of the
// older form (the lines alone) are still read where they are whole.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class TProjectFileSystem;

// The owner record's text for the project file beside the folder.
std::string OwnerRecordText(const std::string& projectFile);
// The project file a whole owner record in folder names; false for a text
// that is no whole owner record of either form. older: of the older form,
// which cannot tell a record cut short from a whole one.
bool ReadOwnerRecord(const std::string& text, const std::string& folder, std::string& projectFile, bool& older);

// A fingerprint of a project text: the save's text is told from any other by it.
std::uint64_t TextFingerprint(const std::string& text);

struct TRecordedCopy {
  std::string name;  // its name during the save ("newProjectWindowFile<n>.<ext>")
  std::uint64_t size = 0;
};

// What a save that committed has to finish: which project file and text it
// wrote (named as RecordLineOf names them, or by whole paths in older
// records), the text's size and fingerprint, and its copies with their sizes
// in the order the finish renames them. Records of the older form have
// neither fingerprint nor sizes.
struct TCommitRecord {
  std::string projectLine;
  std::string tempLine;
  bool older = false;
  std::uint64_t textSize = 0;
  std::uint64_t textFingerprint = 0;
  std::vector<TRecordedCopy> copies;

  std::string Text() const;
  // False for a text that is no whole commit record of either form.
  bool Read(const std::string& text);
};

// Writes the record at path whole or not at all: into path + ".new", flushed,
// then renamed over path. False with the reason ("Cannot write file ..." or
// "Cannot rename file ...").
bool WriteRecordFile(TProjectFileSystem& disk, const std::string& path, const std::string& text,
                     std::string& reason);

// Finishes a committed save (ProjectRecover.cpp): the pending copies (those
// still under their new names, in the record's order) are renamed over
// their saved names, the project text over the project file unless it is in
// place already, then every saved copy the record does not name goes, and
// the record last. Each step can be done again after a kill.
bool FinishCommit(TProjectFileSystem& disk, const std::string& folder, const std::string& projectFile,
                  const std::string& tempFile, const TCommitRecord& record, const std::vector<std::string>& pending,
                  bool textInPlace, std::string& reason);
