#include "dialogs/blocks/optical/OpticalBlockSettings.h"

#include <QPainter>

#include "dialogs/blocks/optical/OpticalBlockDlg.h"
#include "platform/owl/Pictures.h"
#include "settings/ProgramSettings.h"

namespace {

// A sheet of paper with a small grid of numbers: the matrix comes from a file.
void DrawOutsideMatrix(QPainter& p) {
  p.setPen(QPen(QColor(60, 60, 60), 1));
  p.setBrush(QColor(255, 250, 225));
  p.drawRect(3, 1, 14, 18);
  p.setBrush(QColor(30, 60, 160));
  p.setPen(Qt::NoPen);
  for (int row = 0; row < 3; ++row)
    for (int column = 0; column < 3; ++column) p.drawRect(5 + 4 * column, 4 + 5 * row, 2, 2);
}

// An empty dashed frame: there is no block to take the tuning from.
void DrawNoNeighbour(QPainter& p) {
  p.setPen(QPen(QColor(110, 110, 110), 1, Qt::DashLine));
  p.setBrush(Qt::NoBrush);
  p.drawRect(2, 5, 16, 10);
}

// A 3 x 3 grid of cells: the optical matrix of the block.
void DrawOpticalMatrix(QPainter& p) {
  p.setPen(QPen(QColor(30, 60, 160), 1));
  p.setBrush(QColor(225, 235, 255));
  for (int row = 0; row < 3; ++row)
    for (int column = 0; column < 3; ++column) p.drawRect(2 + 6 * column, 2 + 6 * row, 5, 5);
}

}  // namespace

double TweakPercent() { return ProgramSettings.tweakPercentage; }

void SetTweakPercent(double percent) { ProgramSettings.tweakPercentage = percent; }

void RegisterOpticalBlockPictures() {
  static const bool registered = [] {
    RegisterPicture(kPictureOutsideMatrix, DrawOutsideMatrix);
    RegisterPicture(kPictureNoNeighbour, DrawNoNeighbour);
    RegisterPicture(kPictureOpticalMatrix, DrawOpticalMatrix);
    RegisterGreyedPicture(kPictureOpticalMatrixDisabled, kPictureOpticalMatrix);
    return true;
  }();
  (void)registered;
}
