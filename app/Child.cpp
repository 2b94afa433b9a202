#include "app/Child.h"

#include "app/Main.h"
#include "platform/filenames.h"

TMDIChildBrumaphon::~TMDIChildBrumaphon() {
  // A window that was closing is gone: no search needs to skip it any more.
  if (MainForm != nullptr && MainForm->ClosingChild == this) MainForm->ClosingChild = nullptr;
  if (Document != nullptr) {
    Document->Window = nullptr;
    delete Document;
    Document = nullptr;
  }
}

void TMDIChildBrumaphon::Rename(const std::string&) { UpdateCaption(); }

QString TMDIChildBrumaphon::CaptionOf(const TFileUnit* document) {
  if (document == nullptr) return QString();
  // The name is document text; the file name is the system's bytes.
  const QString name = QString::fromLatin1(document->Name.c_str());
  if (document->FileName.empty()) return name;
  const QString fileName = FileNameToQt(document->FileName);
  if (document->Name.empty()) return fileName;
  return name + " - " + fileName;
}

void TMDIChildBrumaphon::UpdateCaption() { setWindowTitle(CaptionOf(Document)); }

std::uint8_t TMDIChildBrumaphon::GetDocumentKind() {
  return Document != nullptr ? Document->DocumentKind : static_cast<std::uint8_t>(DocumentKindNoDocument);
}

void TMDIChildBrumaphon::SetDocument(TFileUnit* document) {
  Document = document;
  if (document != nullptr) {
    document->Window = this;
    // The registries find the window's document by its name from now on.
    document->TellNameWatches();
  }
}
