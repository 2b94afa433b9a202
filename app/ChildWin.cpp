/*
 * Ties one wave document to both bases of the window, the document window and the wave views, and
 * keeps the window's icon in step with the wave's channels.
 */
#include "app/ChildWin.h"

#include <QMdiSubWindow>

#include "app/Icons.h"
#include "sound/sound.h"
#include "wave/unitwave.h"

TMDIChildWave::TMDIChildWave(QWidget* owner, TUnitWave* document, const TVoldViewProps& voldViewProps,
                             const TWaveViewProps& waveViewProps)
    : TMDIChildDocument(nullptr, owner),
      TWaveWindowViews(this, document, voldViewProps, waveViewProps),
      ImageListIcons(BuildImageListIcons()) {
  setObjectName("MDIChildWave");
  resize(154, 99);
  SetDocument(document);
  // Without a document the icon is that for two channels.
  SetIconByChannels(document != nullptr ? document->GetMonoStereo() : 2);
}

void TMDIChildWave::SetDocument(TUnitWave* document) {
  TMDIChildDocument::SetDocument(document);
  LinkDocument(document);
}

void TMDIChildWave::ShowIcon(int index) {
  if (index < 0 || index >= static_cast<int>(ImageListIcons.size())) return;
  const QIcon icon(ImageListIcons[static_cast<std::size_t>(index)]);
  setWindowIcon(icon);
  // Inside an MDI area the surrounding subwindow has an icon of its own.
  if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) sub->setWindowIcon(icon);
}
