/*
 * Gathers wave files, or a single file or folder, for a factory run. ShowFolder fills the folder
 * and file lists from one directory, and the user either takes that directory whole or builds a
 * list of paths of his own. The mode steers layout and result: 2 yields one file, 3 one folder,
 * the others a list. FormShow adapts the layout once and records it in base, from which FormResize
 * works out later sizes. OKBtnClick turns the controls into files, overwrite and createDirs, which
 * the picker functions at the end pass on.
 */
#include "factory/ui/DSntRunSelectFiles.h"

#include <QDir>
#include <QKeyEvent>
#include <QResizeEvent>
#include <QStorageInfo>
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

#include "platform/filenames.h"
#include "platform/modaldialog.h"
#include "platform/modalfront.h"

namespace fs = std::filesystem;

namespace {

// Compares the last four characters without regard to case, so "Tone.WAV" counts and "wav" is too
// short.
bool IsWaveName(const std::string& name) {
  if (name.size() < 4) return false;
  std::string tail = name.substr(name.size() - 4);
  std::transform(tail.begin(), tail.end(), tail.begin(), [](unsigned char c) { return std::tolower(c); });
  return tail == ".wav";
}

// The entries of one folder, sorted by name; an unreadable folder gives none.
void ListFolder(const fs::path& folder, std::vector<std::string>& waves, std::vector<fs::path>& subfolders) {
  std::error_code ec;
  fs::directory_iterator it(folder, ec);
  if (ec) return;
  std::vector<std::string> names, folders;
  // Stepping with an error code does not throw; if reading fails midway, the entries met so far
  // are still sorted and returned.
  for (; it != fs::directory_iterator(); it.increment(ec)) {
    if (ec) break;
    const fs::directory_entry& entry = *it;
    // Kept apart from the loop's error: an entry whose type cannot be read is passed over and the
    // listing goes on. A link to a regular file does count, since the file test follows links.
    std::error_code typeError;
    const std::string name = entry.path().filename().string();
    // Links to folders are not followed: a link loop cannot make the walk endless.
    if (entry.is_directory(typeError) && !entry.is_symlink(typeError))
      folders.push_back(name);
    else if (entry.is_regular_file(typeError) && IsWaveName(name))
      names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  std::sort(folders.begin(), folders.end());
  // The root already is a slash, so it gets an empty prefix: "/" gives "/a.wav", not "//a.wav",
  // and "/home" gives "/home/a.wav".
  const std::string prefix = folder.string() == "/" ? "" : folder.string();
  for (const std::string& name : names) waves.push_back(prefix + "/" + name);
  for (const std::string& name : folders) subfolders.push_back(folder / name);
}

// A control put at its place.
template <class W>
W* Placed(W* control, int left, int top, int width, int height) {
  control->setGeometry(left, top, width, height);
  return control;
}

}  // namespace

std::vector<std::string> CollectWaveFiles(const std::string& folder, bool withSubfolders) {
  std::vector<std::string> waves;
  // One walk, depth first in name order, with a stack of its own.
  std::vector<fs::path> pending{fs::path(folder)};
  while (!pending.empty()) {
    const fs::path current = pending.back();
    pending.pop_back();
    std::vector<fs::path> subfolders;
    ListFolder(current, waves, subfolders);
    // Without subfolders the walk ends after the first folder.
    if (!withSubfolders) break;
    // Pushed in reverse because the back is taken next: subfolders a and b go in as b, a, so a and
    // all below it are read before b. A folder's own waves come ahead of those in its subfolders.
    pending.insert(pending.end(), subfolders.rbegin(), subfolders.rend());
  }
  return waves;
}

// Mode 0 keeps a path from being listed twice, comparing the exact text; other modes accept
// repeats.
void AddFileToList(std::vector<std::string>& items, const std::string& path, std::uint8_t mode) {
  if (mode == 0 && std::find(items.begin(), items.end(), path) != items.end()) return;
  items.push_back(path);
}

// Moves the selected entries one place up, with their flags; both vectors must have the same
// length. Going from the top lets a block move as one: A B C D with B and C selected becomes B A C
// D, then B C A D. A block already at the top stays, since its first entry has nothing to swap
// with and blocks the next.
void MoveSelectedUp(std::vector<std::string>& items, std::vector<bool>& selected) {
  for (std::size_t i = 1; i < items.size(); ++i) {
    if (selected[i] && !selected[i - 1]) {
      std::swap(items[i], items[i - 1]);
      selected[i - 1] = true;
      selected[i] = false;
    }
  }
}

void MoveSelectedDown(std::vector<std::string>& items, std::vector<bool>& selected) {
  // The index is lowered before the body runs, so four items visit 2, 1, 0 and i + 1 stays in
  // range. Fewer than two items start at 0 and end at once, which also keeps an empty list from
  // computing 0 - 1. Going from the bottom moves a block together: A B C D with B and C selected
  // becomes A B D C, then A D B C.
  for (std::size_t i = items.size() < 2 ? 0 : items.size() - 1; i-- > 0;) {
    if (selected[i] && !selected[i + 1]) {
      std::swap(items[i], items[i + 1]);
      selected[i + 1] = true;
      selected[i] = false;
    }
  }
}

TDlgSntRunSelectFiles::TDlgSntRunSelectFiles(QWidget* owner, const std::string& caption, std::uint8_t mode,
                                             bool showOverwrite, bool showCreateDirs)
    : TOKHelpRightDlg(owner), mode(mode), showOverwrite(showOverwrite), showCreateDirs(showCreateDirs) {
  setObjectName("DlgSntRunSelectFiles");
  setWindowTitle(QString::fromLatin1(caption.c_str()));
  SetSizeable(300, 250);
  resize(620, 470);
  Bevel1->hide();
  HelpBtn->hide();
  cboDrive = Placed(new QComboBox(this), 8, 8, 250, 24);
  dlbSelWaves = Placed(new QListWidget(this), 8, 36, 250, 160);
  lblBeforeFiles = Placed(new QLabel("Content of", this), 266, 8, 60, 20);
  lblFiles = Placed(new QLabel(this), 330, 8, 190, 20);
  flbSelWaves = Placed(new QListWidget(this), 266, 36, 254, 160);
  rgSelectionKind = Placed(new QGroupBox("Select Wave Files", this), 8, 202, 340, 80);
  optAllFromDirectory = Placed(new QRadioButton("All from selected Directory", rgSelectionKind), 8, 18, 320, 18);
  optAllWithSubdirectories =
      Placed(new QRadioButton("All from selected Directory inclusive Subdirectories", rgSelectionKind), 8, 38, 320, 18);
  optSelectFromBelow = Placed(new QRadioButton("Select files from below:", rgSelectionKind), 8, 58, 320, 18);
  btnAddSelected = Placed(new QPushButton("Add Selected", this), 360, 220, 90, 25);
  btnAddAll = Placed(new QPushButton("Add All", this), 360, 250, 90, 25);
  lbSelFiles = Placed(new QListWidget(this), 8, 288, 450, 118);
  lbSelFiles->setSelectionMode(QAbstractItemView::ExtendedSelection);
  btnFileUp = Placed(new QPushButton("Up", this), 464, 286, 56, 25);
  btnFileDown = Placed(new QPushButton("Down", this), 464, 316, 56, 25);
  btnFileDelete = Placed(new QPushButton("Delete", this), 464, 346, 56, 25);
  chkCreateDirs = Placed(new QCheckBox("Create directories to save files, when needed", this), 8, 412, 450, 20);
  chkOverwriteFiles = Placed(new QCheckBox("Overwrite existing files", this), 8, 436, 450, 20);

  // The drive box: the home folder, the root and the mounted volumes.
  QStringList places{QDir::homePath(), "/"};
  // A volume whose root is already in the box, such as "/", is not added again.
  for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
    if (volume.isValid() && volume.isReady() && !places.contains(volume.rootPath())) places << volume.rootPath();
  }
  cboDrive->addItems(places);
  // This signal comes from the user's choice only, so filling the box above does not trigger it.
  connect(cboDrive, &QComboBox::textActivated, this,
          [this](const QString& place) { ShowFolder(FileNameFromQt(place)); });
  connect(dlbSelWaves, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) { OpenFolderItem(item); });
  // Enter in the folder list opens the highlighted folder, as a double click
  // does, rather than pressing OK on the folder shown.
  dlbSelWaves->installEventFilter(this);
  connect(flbSelWaves, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
    // The choice must switch to the list below; otherwise OK would collect the whole directory and
    // ignore the added file.
    optSelectFromBelow->setChecked(true);
    AddPath((fs::path(folder) / FileNameFromQt(item->text())).string());
  });
  connect(btnAddSelected, &QPushButton::clicked, this, [this] { btnAddSelectedClick(); });
  connect(btnAddAll, &QPushButton::clicked, this, [this] { btnAddAllClick(); });
  connect(btnFileDelete, &QPushButton::clicked, this, [this] { btnFileDeleteClick(); });
  connect(btnFileUp, &QPushButton::clicked, this, [this] { btnFileUpClick(); });
  connect(btnFileDown, &QPushButton::clicked, this, [this] { btnFileDownClick(); });
  SetOKClick(OKBtn, [this] { OKBtnClick(); });
  // The home folder is also the first entry of the drive box, so box and lists agree at the start.
  ShowFolder(FileNameFromQt(QDir::homePath()));
}

void TDlgSntRunSelectFiles::ShowFolder(const std::string& shown) {
  // The lists show bare names and full paths are rebuilt from folder, so it must change together
  // with them. An empty path is taken as the root.
  folder = shown.empty() ? "/" : shown;
  lblFiles->setText(FileNameToQt(folder));
  dlbSelWaves->clear();
  flbSelWaves->clear();
  std::vector<std::string> waves;
  std::vector<fs::path> subfolders;
  ListFolder(fs::path(folder), waves, subfolders);
  // The root counts as having a parent path, namely itself, hence the separate test.
  if (fs::path(folder).has_parent_path() && folder != "/") dlbSelWaves->addItem("..");
  for (const fs::path& sub : subfolders) dlbSelWaves->addItem(FileNameToQt(sub.filename().string()));
  for (const std::string& wave : waves) flbSelWaves->addItem(FileNameToQt(fs::path(wave).filename().string()));
}

void TDlgSntRunSelectFiles::OpenFolderItem(const QListWidgetItem* item) {
  if (item == nullptr) return;
  // The name is copied first because ShowFolder clears the list and thereby deletes the item.
  const std::string name = FileNameFromQt(item->text());
  // From "/home/x" the entry ".." leads to "/home", and the entry "y" to "/home/x/y".
  ShowFolder(name == ".." ? fs::path(folder).parent_path().string() : (fs::path(folder) / name).string());
}

bool TDlgSntRunSelectFiles::eventFilter(QObject* watched, QEvent* event) {
  if (watched == dlbSelWaves && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    // Enter on the number pad carries the keypad modifier, which is masked out; Enter with Shift
    // or Ctrl is left to the base class. Returning true stops the key here.
    if (enter && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && dlbSelWaves->currentItem() != nullptr) {
      OpenFolderItem(dlbSelWaves->currentItem());
      return true;
    }
  }
  return TOKHelpRightDlg::eventFilter(watched, event);
}

// Adapts the layout to the mode on the first showing only, then measures it. A second pass would
// enlarge the lists again, so the layout steps are guarded by base.taken.
void TDlgSntRunSelectFiles::FormShow() {
  chkOverwriteFiles->setVisible(showOverwrite);
  chkCreateDirs->setVisible(showCreateDirs);
  const bool oneChoice = mode == 2 || mode == 3;
  flbSelWaves->setSelectionMode(oneChoice ? QAbstractItemView::SingleSelection : QAbstractItemView::ExtendedSelection);
  if (oneChoice && !base.taken) {
    for (QWidget* w : std::initializer_list<QWidget*>{rgSelectionKind, lbSelFiles, btnFileUp, btnFileDown,
                                                      btnFileDelete, btnAddSelected, btnAddAll}) {
      w->hide();
    }
    // The upper lists grow by the heights of the hidden controls, which keep their sizes while
    // hidden.
    const int grow = lbSelFiles->height() + rgSelectionKind->height() + btnAddSelected->height() + 68;
    flbSelWaves->resize(flbSelWaves->width(), flbSelWaves->height() + grow);
    dlbSelWaves->resize(dlbSelWaves->width(), dlbSelWaves->height() + grow);
  }
  if (mode == 3 && !base.taken) {
    flbSelWaves->hide();
    lblBeforeFiles->hide();
    lblFiles->hide();
    // The folder list and the drive box spread over the place of the hidden file list: 254 + 18 =
    // 272 wider.
    const int grow = flbSelWaves->width() + 18;
    dlbSelWaves->resize(dlbSelWaves->width() + grow, dlbSelWaves->height());
    cboDrive->resize(cboDrive->width() + grow, cboDrive->height());
  }
  if (!showOverwrite && !showCreateDirs && !base.taken) {
    // Without the two check boxes the list of chosen files grows from 118 to 158.
    lbSelFiles->resize(lbSelFiles->width(), lbSelFiles->height() + 40);
  }
  if (!base.taken) {
    // Measured after the changes above, so that FormResize starts from the layout this mode really
    // has.
    base.taken = true;
    base.height = height();
    base.width = width();
    base.fileListHeight = flbSelWaves->height();
    base.folderListHeight = dlbSelWaves->height();
    base.selFilesHeight = lbSelFiles->height();
    base.kindTop = rgSelectionKind->y();
    base.selFilesTop = lbSelFiles->y();
    base.upTop = btnFileUp->y();
    base.downTop = btnFileDown->y();
    base.deleteTop = btnFileDelete->y();
    base.addSelectedTop = btnAddSelected->y();
    base.addAllTop = btnAddAll->y();
    base.fileListWidth = flbSelWaves->width();
    base.folderListWidth = dlbSelWaves->width();
    base.driveWidth = cboDrive->width();
    base.filesLabelWidth = flbSelWaves->width() - lblBeforeFiles->width() - 6;
    base.beforeFilesLeft = lblBeforeFiles->x();
    base.filesLabelLeft = lblFiles->x();
    base.fileListLeft = flbSelWaves->x();
    base.addSelectedLeft = btnAddSelected->x();
    base.addAllLeft = btnAddAll->x();
    base.createDirsTop = chkCreateDirs->y();
    base.overwriteTop = chkOverwriteFiles->y();
  }
  // A new showing starts with the whole directory, while the two check boxes return to the stored
  // values.
  optAllFromDirectory->setChecked(true);
  chkOverwriteFiles->setChecked(overwrite);
  chkCreateDirs->setChecked(createDirs);
}

void TDlgSntRunSelectFiles::resizeEvent(QResizeEvent* event) {
  TOKHelpRightDlg::resizeEvent(event);
  // The buttons keep to the right edge.
  for (QPushButton* button : {OKBtn, CancelBtn, HelpBtn}) button->move(width() - 8 - button->width(), button->y());
  FormResize();
}

void TDlgSntRunSelectFiles::FormResize() {
  // Until FormShow has measured the layout there is nothing to scale from, and resizing would use
  // unset sizes.
  if (!base.taken) return;
  // Sizes are worked out from the recorded layout, not from the present one, so halved pixels do
  // not add up and shrinking back restores the start.
  const int dh = height() - base.height;
  const int dw = width() - base.width;
  const bool oneChoice = mode == 2 || mode == 3;
  // In the list modes a dialog 100 higher gives 50 to the upper lists, moves what lies below them
  // down by 50 and gives 50 to the chosen files. With one choice the upper lists take all 100.
  const int listGrow = oneChoice ? dh : dh / 2;
  const int selGrow = oneChoice ? 0 : dh / 2;
  flbSelWaves->resize(flbSelWaves->width(), base.fileListHeight + listGrow);
  dlbSelWaves->resize(dlbSelWaves->width(), base.folderListHeight + listGrow);
  lbSelFiles->resize(lbSelFiles->width(), base.selFilesHeight + selGrow);
  auto down = [listGrow](QWidget* w, int top) { w->move(w->x(), top + listGrow); };
  down(rgSelectionKind, base.kindTop);
  down(lbSelFiles, base.selFilesTop);
  down(btnFileUp, base.upTop);
  down(btnFileDown, base.downTop);
  down(btnFileDelete, base.deleteTop);
  down(btnAddSelected, base.addSelectedTop);
  down(btnAddAll, base.addAllTop);
  // The check boxes stay at the bottom.
  chkCreateDirs->move(chkCreateDirs->x(), base.createDirsTop + dh);
  chkOverwriteFiles->move(chkOverwriteFiles->x(), base.overwriteTop + dh);
  // With no file list on show the folder list takes the full extra width, and the two-column
  // placing below is skipped.
  if (mode == 3) {
    dlbSelWaves->resize(base.folderListWidth + dw, dlbSelWaves->height());
    cboDrive->resize(base.driveWidth + dw, cboDrive->height());
    return;
  }
  // Both columns share the extra width: 60 more makes the folder list 30 wider, moves the file
  // list 30 to the right and widens it by 30.
  const int half = dw / 2;
  flbSelWaves->setGeometry(base.fileListLeft + half, flbSelWaves->y(), base.fileListWidth + half,
                           flbSelWaves->height());
  dlbSelWaves->resize(base.folderListWidth + half, dlbSelWaves->height());
  cboDrive->resize(base.driveWidth + half, cboDrive->height());
  lblBeforeFiles->move(base.beforeFilesLeft + half, lblBeforeFiles->y());
  lblFiles->setGeometry(base.filesLabelLeft + half, lblFiles->y(), base.filesLabelWidth + half, lblFiles->height());
  btnAddSelected->move(base.addSelectedLeft + half, btnAddSelected->y());
  btnAddAll->move(base.addAllLeft + half, btnAddAll->y());
}

// The list widget is the store of the chosen files: the methods that add or move entries copy it
// out, change the copy and write it back with SetList.
std::vector<std::string> TDlgSntRunSelectFiles::ListItems() const {
  std::vector<std::string> items;
  for (int i = 0; i < lbSelFiles->count(); ++i) items.push_back(FileNameFromQt(lbSelFiles->item(i)->text()));
  return items;
}

std::vector<bool> TDlgSntRunSelectFiles::ListSelection() const {
  std::vector<bool> selected;
  for (int i = 0; i < lbSelFiles->count(); ++i) selected.push_back(lbSelFiles->item(i)->isSelected());
  return selected;
}

// Rebuilds the list widget; an entry beyond the end of selected counts as not selected. An item is
// put into the list before it is selected, because the selection belongs to the list.
void TDlgSntRunSelectFiles::SetList(const std::vector<std::string>& items, const std::vector<bool>& selected) {
  lbSelFiles->clear();
  for (std::size_t i = 0; i < items.size(); ++i) {
    auto* item = new QListWidgetItem(FileNameToQt(items[i]), lbSelFiles);
    item->setSelected(i < selected.size() && selected[i]);
  }
}

void TDlgSntRunSelectFiles::AddPath(const std::string& path) {
  std::vector<std::string> items = ListItems();
  std::vector<bool> selected = ListSelection();
  AddFileToList(items, path, mode);
  // A path just appended gets an unselected flag; if it was turned down as a repeat, the lengths
  // already match.
  selected.resize(items.size(), false);
  SetList(items, selected);
}

void TDlgSntRunSelectFiles::btnAddSelectedClick() {
  optSelectFromBelow->setChecked(true);
  for (int i = 0; i < flbSelWaves->count(); ++i) {
    if (flbSelWaves->item(i)->isSelected()) {
      AddPath((fs::path(folder) / FileNameFromQt(flbSelWaves->item(i)->text())).string());
    }
  }
}

void TDlgSntRunSelectFiles::btnAddAllClick() {
  optSelectFromBelow->setChecked(true);
  for (int i = 0; i < flbSelWaves->count(); ++i) {
    AddPath((fs::path(folder) / FileNameFromQt(flbSelWaves->item(i)->text())).string());
  }
}

void TDlgSntRunSelectFiles::btnFileDeleteClick() {
  // Runs from the end because taking a row shifts the ones after it. The taken item no longer
  // belongs to the list and is deleted here.
  for (int i = lbSelFiles->count() - 1; i >= 0; --i) {
    if (lbSelFiles->item(i)->isSelected()) delete lbSelFiles->takeItem(i);
  }
}

void TDlgSntRunSelectFiles::btnFileUpClick() {
  std::vector<std::string> items = ListItems();
  std::vector<bool> selected = ListSelection();
  MoveSelectedUp(items, selected);
  SetList(items, selected);
}

void TDlgSntRunSelectFiles::btnFileDownClick() {
  std::vector<std::string> items = ListItems();
  std::vector<bool> selected = ListSelection();
  MoveSelectedDown(items, selected);
  SetList(items, selected);
}

void TDlgSntRunSelectFiles::OKBtnClick() {
  // Emptied first, so with nothing selected in modes 2 and 3 the result is an empty list rather
  // than that of an earlier OK.
  files.clear();
  if (mode == 2) {
    QListWidgetItem* item = flbSelWaves->currentItem();
    // The current item may have lost its selection, and then it is not taken.
    if (item != nullptr && item->isSelected())
      files.push_back((fs::path(folder) / FileNameFromQt(item->text())).string());
  } else if (mode == 3) {
    QListWidgetItem* item = dlbSelWaves->currentItem();
    if (item != nullptr && item->isSelected()) {
      const std::string name = FileNameFromQt(item->text());
      // The result is a folder here; ".." gives the parent of the folder shown, while another
      // entry gives that subfolder.
      files.push_back(name == ".." ? fs::path(folder).parent_path().string() : (fs::path(folder) / name).string());
    }
  } else if (optSelectFromBelow->isChecked()) {
    files = ListItems();
  } else {
    // The directory is read again at this moment, so the result follows the disk and not the names
    // shown in the file list.
    files = CollectWaveFiles(folder, optAllWithSubdirectories->isChecked());
  }
  overwrite = chkOverwriteFiles->isChecked();
  createDirs = chkCreateDirs->isChecked();
}

// Runs the dialog modally and copies its results out; pick is left untouched unless the dialog was
// accepted.
bool TRunSelectFilesPicker::PickFiles(const std::string& caption, int mode, bool showOverwrite,
                                      bool showCreateDirectories, TFileIteratePick& pick) {
  // Over the window whose command asks (a run of the factories window, a table window's cell).
  TDlgSntRunSelectFiles dialog(ActiveWindowOr(owner), caption, static_cast<std::uint8_t>(mode), showOverwrite,
                               showCreateDirectories);
  if (ShowModalDialog(&dialog) != QDialog::Accepted) return false;
  pick.Paths = dialog.GetFiles();
  pick.OverwriteFiles = dialog.GetOverwrite();
  pick.CreateDirectories = dialog.GetCreateDirs();
  return true;
}

// Asks in mode 0, so a list put together by hand holds no path twice, and with both check boxes
// shown. On cancel the three outputs keep their values.
bool AskFilesToIterate(QWidget* owner, std::vector<std::string>& files, bool& overwrite, bool& createDirs) {
  TFileIteratePick pick;
  if (!TRunSelectFilesPicker(owner).PickFiles("Run Factory File Iterator", 0, true, true, pick)) return false;
  files = std::move(pick.Paths);
  overwrite = pick.OverwriteFiles;
  createDirs = pick.CreateDirectories;
  return true;
}
