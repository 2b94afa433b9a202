// Opening, copying and saving a music document through its file's tree.
#include <memory>

#include "foundation/Files/FileSizeBounds.h"
#include "foundation/Files/xmlalg.h"
#include "foundation/guialg.h"
#include "music/MuzFileChecks.h"
#include "music/MuzStaveSymbol.h"
#include "music/MuzXMLGrammar.h"
#include "music/MuzXMLLoad.h"
#include "music/MuzXMLSave.h"
#include "music/unitmuz.h"
#include "music/unitmuzWindow.h"

namespace {

// The read of a music file's tokens into the document: what its version
// and grammar ask, then the tree. False with the reader's words and the place.
bool ReadMusicTokens(TUnitMuz& document, TXMLToken& head, const std::string& version, std::string& error,
                     TMDIChildMuzInitProps& initProps) {
  if (head.GetTokenKind() == xmlTokenError) {
    error = head.GetErrorText();
    return false;
  }
  // No grammar reads another version (the older formats 7.0 and 7.1 among
  // them): such a file is refused before anything is built. A file without
  // a version goes to the current grammar, which says what is missing.
  if (!version.empty() && !IsMuzFileVersion(version)) {
    error = MuzVersionRefusal(version) + VersionPlaceText(head);
    return false;
  }
  TXMLComplexElement container("Root");
  if (!MuzGrammarOfVersion(version)->ReadTree(head, container, error)) return false;
  std::int32_t line = 0;
  std::int32_t column = 0;
  if (BuildUnitMuzOfXMLTree(document, container.GetFirstChild(), initProps, error, line, column)) return true;
  error += XMLPlaceText(line, column);
  return false;
}

}  // namespace

bool MusicFileTextReads(const std::string& bytes, TPrefMusic* prefMusic, std::string& error) {
  std::string version;
  TXMLToken head(std::string_view(bytes), version);
  TUnitMuz scratch("", "", prefMusic);
  TMDIChildMuzInitProps initProps;
  return ReadMusicTokens(scratch, head, version, error, initProps);
}

bool TUnitMuz::LoadFromFile(std::string& error, TMDIChildMuzInitProps& initProps) {
  std::string version;
  TXMLToken head(FileName, version, musicFileMaxBytes);
  // The music is what the file holds; what the reading mends marks it.
  Changed = false;
  if (!ReadMusicTokens(*this, head, version, error, initProps)) return false;
  // Automatic stems get their direction (files of 9.1 hand the group's stem
  // to the notes and are laid out again; later files have none).
  MuzData.RelayoutAllStaves();
  // The choices read are those the file holds (the window, made afterwards,
  // shows the place read); what the reading mended stays marked.
  FileChoices = StoredChoices();
  FileChoices.ViewLeft = initProps.Left;
  FileChoices.ViewTop = initProps.Top;
  // A 9.1 file, laid out anew, is saved in today's form.
  if (version == "9.1") SetChanged();
  return true;
}

bool TUnitMuz::DuplicateFrom(const TUnitMuz& source, std::string& error, TMDIChildMuzInitProps& initProps) {
  // Without the name: the copy keeps the name it was made with.
  std::unique_ptr<TXMLComplexElement> root(BuildXMLTreeOfUnitMuz(source, false));
  std::int32_t line = 0;
  std::int32_t column = 0;
  const bool read = BuildUnitMuzOfXMLTree(*this, root.get(), initProps, error, line, column);
  if (!read) error += XMLPlaceText(line, column);
  // Set directly, as for new music: the cursor staff stays unknown.
  SelectedSymbol = MuzData.GetFirstEnabledSymbol();
  return read;
}

bool TUnitMuz::Save() { return SaveToFile(FileName); }

bool TUnitMuz::SaveToFile(const std::string& fileName) {
  std::string error;
  // Music that would not open again is not written: the old file stays.
  bool saved = !FindUnreadableMusic(MuzData, error);
  if (saved) {
    std::unique_ptr<TXMLComplexElement> root(BuildXMLTreeOfUnitMuz(*this));
    TPrefMusic* prefMusic = MuzData.GetPrefMusic();
    saved = WriteXMLFile(std::move(root), fileName, error, xmlSuffixUnitMuz, musicFileMaxBytes,
                         MuzGrammarOfVersion("10.0"),
                         [prefMusic](const std::string& bytes, std::string& words) {
                           return MusicFileTextReads(bytes, prefMusic, words);
                         });
  }
  if (!saved) ShowSinkMessage("Cannot save Music: " + error, "FileError", TMessageIcon::information);
  return saved;
}
