// The about box: a fixed dialog whose logo (program icon, wave line, product
// name, version) is painted scaled to the size of the form.
#pragma once

#include <QDialog>
#include <QPixmap>
#include <QPushButton>

class TAboutBox : public QDialog {
 public:
  explicit TAboutBox(QWidget* owner, const QPixmap& icon = QPixmap());
  QPushButton* OKButton;

  // The drawing units: h = height / 100 and w = (width / 100) * 1.1, both
  // divisions whole-numbered.
  static int ScaleH(int formHeight) { return formHeight / 100; }
  static double ScaleW(int formWidth) { return (formWidth / 100) * 1.1; }
  // The y of the wave line before the line to i (i from 25 to 70).
  static double WaveY(int i);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void FormPaint();
  void FormShow();

 private:
  QPixmap icon_;
};

extern TAboutBox* AboutBox;
