#include "separator/DefaultLine.h"

#include "separator/BlockCible.h"
#include "separator/BlockDipole.h"
#include "separator/BlockLine.h"
#include "separator/BlockMaterial.h"
#include "separator/BlockTypes.h"
#include "separator/BlockWedge.h"
#include "separator/BlockWien.h"
#include "separator/CalcBlock.h"
#include "separator/Sections.h"
#include "separator/SlitOne.h"

namespace {

// One dipole of the line: length and radius [m], slit half-widths [mm], angular acceptances
// [mrad] and the non-zero first-order elements R11 .. R44 (1-based, in the order X, T, Y, P,
// L, D), rigidity [T m].
struct DipoleRow {
  double length;
  double slitX, slitY;
  double acceptanceX, acceptanceY;
  double radius;
  double r11, r12, r16, r21, r22, r26, r33, r34, r43, r44;
  double brho;
};

constexpr DipoleRow kFirstDipole = {8, 40, 20, 17.453, 17.453, 2.6,
                                    -0.783, 0, 17.3, 0.267, -1.284, 3.51, -4.26, 0, -0.858, -0.273,
                                    2.2};
constexpr DipoleRow kSecondDipole = {10, 10, 10, 20.265, 6, 2.003,
                                     -2.561, 0, 44.3, 0.4, -0.389, -5.56, -0.432, 0, -0.32, -2.4,
                                     2.2};

void SetSlits(BLOCK& block, double halfWidthX, double halfWidthY) {
  block.GetComponentX().slit.SetHalfWidth(halfWidthX, kEdgeExchange);
  block.GetComponentY().slit.SetHalfWidth(halfWidthY, kEdgeExchange);
}

void SetAcceptances(BLOCK& block, double x, double y) {
  block.GetComponentX().angularAcceptance = x;
  block.GetComponentY().angularAcceptance = y;
}

void AddDipole(const DipoleRow& row) {
  auto* dipole = new BLOCK_D(kBlockDipole, nullptr, nullptr);
  dipole->SetLength(row.length, false);
  SetSlits(*dipole, row.slitX, row.slitY);
  SetAcceptances(*dipole, row.acceptanceX, row.acceptanceY);
  dipole->SetRadius(row.radius);
  OPTICAL_MATRIX& r = dipole->OwnMatrix();
  r[0][0] = row.r11;
  r[0][1] = row.r12;
  r[0][5] = row.r16;
  r[1][0] = row.r21;
  r[1][1] = row.r22;
  r[1][5] = row.r26;
  r[2][2] = row.r33;
  r[2][3] = row.r34;
  r[3][2] = row.r43;
  r[3][3] = row.r44;
  dipole->SetBrho(row.brho);
}

void AddWien() {
  auto* wien = new BLOCK_Wien("Wien", nullptr);
  wien->SelectionPla = 1;
  wien->E_F = 0;
  wien->B_F = 0;
  wien->DiC = 0.00048139;
  wien->EB_LenEff = 0.9128;
  // The position element of the selection plane (R11 for X, R33 for Y).
  const int position = 2 * wien->SelectionPla;
  wien->OwnMatrix()[position][position] = 1.0;
  SetAcceptances(*wien, 40, 40);
  SetSlits(*wien, 10, 10);
}

}  // namespace

void CreateDefaultLine() {
  CreateLineHead();
  BLOCK_Cible& target = *BlockLine.target;
  target.SetThicknessInUnit(1800, kMgCm2);
  target.SetTimeResolution(0);
  target.SetThicknessError(0.1, 0);
  BLOCK_Stripper& stripper = *BlockLine.stripper;
  stripper.SetTimeResolution(0);
  stripper.SetThicknessError(0.1, 0);

  AddDipole(kFirstDipole);
  new BLOCK_Wedge("Wedge", 13, nullptr);
  AddDipole(kSecondDipole);
  AddWien();
  constexpr int kDetectors = 7;
  constexpr int kSilicon = 14;
  for (int i = 0; i < kDetectors; ++i) {
    auto* detector = new BLOCK_M(kBlockMaterial, nullptr, kSilicon, nullptr);
    if (i == 0) detector->SetThicknessInUnit(300, kMicron);
  }
  NumberSections();
  BlockLine.columnMap->Refresh();
}
