// The optical block base: defaults, settings, cumulative maps, dispersion operations.
#include <gtest/gtest.h>

#include <cstring>

#include "separator/BlockDipole.h"
#include "separator/BlockOptic.h"
#include "separator/BlockShift.h"
#include "separator/ElementMatrix.h"
#include "separator/MapComposition.h"
#include "tests/separator/MatrixTestSupport.h"
#include "tests/separator/OpticsTestSupport.h"

namespace {

using OpticBlockTest = FreshOpticsLine;

TEST_F(OpticBlockTest, NewOpticalBlockDefaults) {
  auto* b = new TestOpticBlock(kBlockDipole);
  EXPECT_EQ(b->GetKind(), kKindSection);
  EXPECT_EQ(b->GetSEMethod(), 0);
  EXPECT_EQ(b->GetSectionIndex(), -1);
  EXPECT_EQ(b->GetZmQ(), 0);
  EXPECT_TRUE(MatricesNear(b->OwnMatrix(), OPTICAL_MATRIX(), 0.0));
  EXPECT_TRUE(MatricesNear(b->CumulativeMatrix(), OPTICAL_MATRIX(), 0.0));
  for (const OPTICAL_MATRIX& t : b->OwnSecondOrder()) EXPECT_EQ(t.Sum(), 0.0);
  EXPECT_EQ(b->GetMaxOrder(), 1);
  EXPECT_EQ(b->MatrixLetter(), 'S');
  EXPECT_TRUE(b->GetComponent(0).slit.GetUse());
  EXPECT_TRUE(b->GetComponent(1).slit.IsJoint());
  EXPECT_EQ((new BLOCK_Shift(nullptr, nullptr))->MatrixLetter(), 's');
}

TEST_F(OpticBlockTest, EBlockDrawsNoQuadrupoles) {
  auto* b = new TestOpticBlock(kBlockDipole);
  b->SetQuadrupolesDrawn(2, 2);
  b->SetSEMethod(0);
  EXPECT_EQ(b->GetBeforeQuad(), 2);
  b->SetSEMethod(1);
  EXPECT_EQ(b->GetBeforeQuad(), 0);
  EXPECT_EQ(b->GetAfterQuad(), 0);
}

TEST_F(OpticBlockTest, FileNamesKeepTheirFirstLine) {
  auto* b = new TestOpticBlock(kBlockDipole);
  b->SetCosyFile("line.cosy\nsecond line");
  EXPECT_EQ(b->GetCosyFile().value(), "line.cosy");
  b->SetCalibrationFile("dipole.cal\r\n");
  EXPECT_EQ(b->GetCalibrationFile().value(), "dipole.cal");
  b->SetCosyFile(nullptr);
  EXPECT_FALSE(b->GetCosyFile().has_value());
}

TEST_F(OpticBlockTest, MaximumOrderOfTheTerms) {
  auto* b = new TestOpticBlock(kBlockDipole);
  b->SetSecondOrder(true);
  EXPECT_EQ(b->GetMaxOrder(), 2);
  b->SetHighOrderLines(true);
  EXPECT_EQ(b->GetMaxOrder(), 3);  // empty list
  b->GetHighOrderList().push_back(HighOrderElement(3, 0, 0, {0, 0, 1, 0, 0, 0}, 1.0));
  b->GetHighOrderList().push_back(HighOrderElement(5, 0, 0, {0, 0, 1, 1, 1, 0}, 1.0));
  EXPECT_EQ(b->GetMaxOrder(), 5);
  b->ClearHighOrder();
  EXPECT_EQ(b->GetMaxOrder(), 1);
  EXPECT_TRUE(b->GetHighOrderList().empty());
}

TEST_F(OpticBlockTest, FitUseCountAndComputedMatrices) {
  auto* b = new TestOpticBlock(kBlockDipole);
  b->BFitting().use = 1;
  b->SFitting().use = 1;
  EXPECT_EQ(b->FitUseCount(2), 0);  // S-block
  b->SetSEMethod(1);
  EXPECT_EQ(b->FitUseCount(2), 2);
  EXPECT_EQ(b->FitUseCount(0), 1);
  EXPECT_EQ(b->FitUseCount(3), 0);
  EXPECT_FALSE(b->IsMatrixComputed());
  b->SetRemotePermission(1);
  EXPECT_TRUE(b->IsMatrixComputed());
  b->SetCosyFile("outside.txt");
  EXPECT_EQ(b->FitUseCount(2), 0);
  EXPECT_FALSE(b->IsMatrixComputed());
}

TEST_F(OpticBlockTest, SaveAndRestoreTuning) {
  BLOCK_D* d = new BLOCK_D(kBlockDipole, nullptr, nullptr);
  d->SetBrho(1.7);
  d->SaveTuning();
  d->SetBrho(2.5);
  d->RestoreTuning();
  EXPECT_DOUBLE_EQ(d->GetBrho(), 1.7);
}

TEST_F(OpticBlockTest, DispersionPerMomentum) {
  auto* b = new TestOpticBlock(kBlockDipole);
  b->UpdateCumulative();  // stores the own R(1,6) = 0
  const Creglage ion(16, 26);
  EXPECT_EQ(b->OwnDispersionPerMomentum(0, ion, 0.05), 0.0);
  EXPECT_DOUBLE_EQ(b->OwnDispersionPerMomentum(0, ion, 1000.0), 1e-10 * 100.0 / 1000.0);
  b->OwnMatrix()[0][5] = 25.0;  // mm per %
  b->UpdateCumulative();
  EXPECT_DOUBLE_EQ(b->DispersionPerMomentum(0, false, ion, 5000.0), 0.5);
  EXPECT_DOUBLE_EQ(b->MomentumPerDispersion(0, false, ion, 5000.0), 2.0);
  b->SetBrho(2.0);
  EXPECT_DOUBLE_EQ(b->BrhoPerDispersion(0, false), 2.0 / 25.0 * 0.01);
  EXPECT_DOUBLE_EQ(b->DispersionPerMomentum(1, false, ion, 5000.0), 0.0);
  b->EnsureDispersion(1, false);
  EXPECT_DOUBLE_EQ(b->GetDispersion(1, false), 1e-10);
}

TEST_F(OpticBlockTest, TransferPositionInvertsTheOwnFirstOrder) {
  auto* b = new TestOpticBlock(kBlockDipole);
  b->OwnMatrix()[0][0] = -2.0;
  b->OwnMatrix()[0][5] = 10.0;
  b->UpdateCumulative();
  const Creglage ion(16, 26);
  EXPECT_DOUBLE_EQ(b->TransferPosition(4.0, 1.0, 0, ion), (4.0 - 10.0) / -2.0);
}

// Own maps of three blocks: a dipole-like map, a drift and a quadrupole-like map, in mm.
void SetOwnMap(BLOCK_Optic* b, double h, double L, double k) {
  ElementParameters e;
  e.order = 1;
  e.h = h;
  e.L = L;
  e.kx2 = h * h + k;
  e.ky2 = -k;
  e.n = -k / (h * h);
  ComputeElementMatrix(e, b->OwnMatrix(), b->OwnSecondOrder(), true);
  b->SetMatrixUnits(UnitsMillimetre);
  b->SetSecondOrder(true);
}

TEST_F(OpticBlockTest, CumulativeMapsComposeInLineOrder) {
  auto* a = new TestOpticBlock(kBlockDipole);
  auto* m = new TestOpticBlock(kBlockDrift);
  auto* c = new TestOpticBlock(kBlockDipole);
  SetOwnMap(a, 0.4, 1.2, 0.3);
  SetOwnMap(m, 1e-9, 0.8, 0.0);
  SetOwnMap(c, 0.3, 1.5, -0.5);
  for (BLOCK_Optic* b :
       {static_cast<BLOCK_Optic*>(a), static_cast<BLOCK_Optic*>(m), static_cast<BLOCK_Optic*>(c)}) {
    b->UpdateCumulative();
  }
  OPTICAL_MATRIX R;
  SecondOrderMap T = ZeroSecondOrderMap();
  ComposeMaps(m->OwnMatrix(), m->OwnSecondOrder(), a->OwnMatrix(), a->OwnSecondOrder(), R, T, 1);
  ComposeMaps(c->OwnMatrix(), c->OwnSecondOrder(), R, T, R, T, 1);
  EXPECT_TRUE(MatricesNear(c->CumulativeMatrix(), R, 1e-9));
  for (int i = 0; i < 6; ++i) EXPECT_TRUE(MatricesNear(c->CumulativeSecondOrder()[i], T[i], 1e-9));
  EXPECT_DOUBLE_EQ(c->GetStoredValues().cumulativeDispersion[0], R[0][5]);
  EXPECT_DOUBLE_EQ(c->GetStoredValues().ownDispersion[0], c->OwnMatrix()[0][5]);
}

TEST_F(OpticBlockTest, OwnSecondOrderRecoveredFromCumulativeMaps) {
  // As after reading an outside optics file: the cumulative maps of two blocks are known;
  // the own second order of the second follows exactly.
  auto* a = new TestOpticBlock(kBlockDipole);
  auto* c = new TestOpticBlock(kBlockDipole);
  SetOwnMap(a, 0.4, 1.2, 0.3);
  SetOwnMap(c, 0.3, 1.5, -0.5);
  a->UpdateCumulative();
  c->UpdateCumulative();
  const SecondOrderMap expected = c->OwnSecondOrder();
  for (OPTICAL_MATRIX& t : c->OwnSecondOrder()) t.Zero();
  ASSERT_TRUE(c->OwnSecondOrderFromCumulative());
  for (int i = 0; i < 6; ++i) {
    EXPECT_TRUE(MatricesNear(c->OwnSecondOrder()[i], expected[i], 1e-6 * (1 + expected[i].Sum())))
        << "T" << i + 1;
  }
}

TEST_F(OpticBlockTest, EnvelopeOfTheInitialBeam) {
  auto* b = new TestOpticBlock(kBlockDipole);
  b->CumulativeMatrix()[0][1] = 2.0;  // x += 2 x'
  const BEAM beam(1.0, 1.5, 2.0, 0.0, 0.0, 0.0);
  const BEAM& envelope = b->UpdateEnvelope(beam);
  EXPECT_DOUBLE_EQ(envelope[0][0], std::sqrt(1.0 + 9.0));
  EXPECT_DOUBLE_EQ(b->GetEnvelopeSize(), std::sqrt(10.0 + 4.0));
}

}  // namespace
