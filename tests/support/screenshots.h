// For window tests: a grab of a widget saved as a picture in the build's
// screenshots folder (made when missing).
#pragma once

#include <QPixmap>
#include <QString>
#include <QWidget>
#include <filesystem>
#include <string>

// True when the picture was written.
inline bool SaveScreenshot(QWidget& widget, const std::string& file) {
  const std::filesystem::path folder = std::filesystem::path(BRUMAPHON_BINARY_DIR) / "screenshots";
  std::filesystem::create_directories(folder);
  return widget.grab().save(QString::fromStdString((folder / file).string()));
}
