// The file and folder picker of factory runs ("Run Wave File Converter"):
// the wave files a File Iterator run goes over (a list, mode 0 without and
// mode 1 with repeated paths), or one file (mode 2) or one folder (mode 3)
// for the table window's cells. Also the plain list rules and the folder
// walk it uses.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <cstdint>
#include <string>
#include <vector>

#include "factory/runtime/FileIteratePicker.h"
#include "widgets/OKRightDlg.h"

// The ".wav" files (any case) of a folder, sorted by name, then with
// subfolders those of every subfolder at any depth, each folder once:
// links to folders are not followed, so a link loop ends; unreadable folders
// are skipped. Paths are folder + "/" + name.
std::vector<std::string> CollectWaveFiles(const std::string& folder, bool withSubfolders);

// The list rules of the picker's own list. Mode 0 adds a path only when the
// list does not hold it yet; the other modes always append.
void AddFileToList(std::vector<std::string>& items, const std::string& path, std::uint8_t mode);
// A selected item whose neighbour above (below) is not selected moves by one
// and stays selected: a selected block moves as a whole; at the end it stays.
void MoveSelectedUp(std::vector<std::string>& items, std::vector<bool>& selected);
void MoveSelectedDown(std::vector<std::string>& items, std::vector<bool>& selected);

class TDlgSntRunSelectFiles : public TOKHelpRightDlg {
 public:
  TDlgSntRunSelectFiles(QWidget* owner, const std::string& caption, std::uint8_t mode, bool showOverwrite,
                        bool showCreateDirs);

  // The results after OK.
  const std::vector<std::string>& GetFiles() const { return files; }
  bool GetOverwrite() const { return overwrite; }
  bool GetCreateDirs() const { return createDirs; }

  // Shows a folder in the folder and file lists.
  void ShowFolder(const std::string& folder);
  const std::string& GetFolder() const { return folder; }

  QComboBox* cboDrive;
  QListWidget* dlbSelWaves;
  QListWidget* flbSelWaves;
  QLabel* lblBeforeFiles;
  QLabel* lblFiles;
  QGroupBox* rgSelectionKind;
  QRadioButton* optAllFromDirectory;
  QRadioButton* optAllWithSubdirectories;
  QRadioButton* optSelectFromBelow;
  QPushButton* btnAddSelected;
  QPushButton* btnAddAll;
  QListWidget* lbSelFiles;
  QPushButton* btnFileUp;
  QPushButton* btnFileDown;
  QPushButton* btnFileDelete;
  QCheckBox* chkCreateDirs;
  QCheckBox* chkOverwriteFiles;

  void FormShow() override;
  // Keeps the lists sharing the room as the dialog is resized.
  void FormResize();
  void OKBtnClick();
  void btnAddSelectedClick();
  void btnAddAllClick();
  void btnFileDeleteClick();
  void btnFileUpClick();
  void btnFileDownClick();

 private:
  std::vector<std::string> ListItems() const;
  std::vector<bool> ListSelection() const;
  void SetList(const std::vector<std::string>& items, const std::vector<bool>& selected);
  void AddPath(const std::string& path);
  // A double click or Enter on an entry of the folder list: that folder (or the one above, for "..") is shown.
  void OpenFolderItem(const QListWidgetItem* item);
  bool eventFilter(QObject* watched, QEvent* event) override;

  void resizeEvent(QResizeEvent* event) override;
  // The sizes and places taken when the dialog is shown.
  struct TBase {
    bool taken = false;
    int height = 0, width = 0;
    int fileListHeight = 0, folderListHeight = 0, selFilesHeight = 0;
    int kindTop = 0, selFilesTop = 0, upTop = 0, downTop = 0, deleteTop = 0, addSelectedTop = 0, addAllTop = 0;
    int fileListWidth = 0, folderListWidth = 0, driveWidth = 0, filesLabelWidth = 0;
    int beforeFilesLeft = 0, filesLabelLeft = 0, fileListLeft = 0, addSelectedLeft = 0, addAllLeft = 0;
    int createDirsTop = 0, overwriteTop = 0;
  } base;

  std::uint8_t mode;
  bool showOverwrite;
  bool showCreateDirs;
  std::string folder;
  std::vector<std::string> files;
  bool overwrite = false;
  bool createDirs = false;
};

// The job engine's file choice answered by this dialog, modal over its owner.
class TRunSelectFilesPicker : public TFileIteratePicker {
 public:
  explicit TRunSelectFilesPicker(QWidget* owner) : owner(owner) {}
  bool PickFiles(const std::string& caption, int mode, bool showOverwrite, bool showCreateDirectories,
                 TFileIteratePick& pick) override;

 private:
  QWidget* owner;
};

// A File Iterator run's question: the wave files, and whether to overwrite
// files and create folders; false for Cancel.
bool AskFilesToIterate(QWidget* owner, std::vector<std::string>& files, bool& overwrite, bool& createDirs);
