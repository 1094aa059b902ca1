// Angles at optical blocks, rotation and shift blocks: which planes they exchange, mirror or
// move, the notice about a rotation the distributions cannot follow, the solenoid's single
// plane and the gates' thresholds.

#include <gtest/gtest.h>

#include <cmath>

#include "platform/win/ScriptedMessageBox.h"
#include "separator/BlockShift.h"
#include "tests/transport/opticssteps/OpticsStepsLine.h"
#include "transport/MatrixKinem.h"
#include "transport/OpticsAngles.h"
#include "transport/PositionAndSlits.h"

namespace {

class AngleStep : public OpticsStepsLine {
 protected:
  // Distinguishable planes: X narrower and off centre, Y wider and centred.
  void MarkPlanes() {
    // Call this after Prepare, which writes the same stripper spectra and set components. Y
    // spectra have a mean of 0, so a mirrored Y spectrum looks the same as before; the constants 1
    // to 4 in the set are what reveal its sign.
    BLOCK_Component& x = LineStripper()->GetComponentX();
    BLOCK_Component& y = LineStripper()->GetComponentY();
    x.oc_S->SetGaussianCentred(-2.0, 6.0, 2.0, 1.0);
    y.oc_S->SetGaussianCentred(-8.0, 8.0, 0.0, 2.0);
    x.o_A->SetGaussianCentred(-7.0, 13.0, 3.0, 2.5);
    y.o_A->SetGaussianCentred(-20.0, 20.0, 0.0, 5.0);
    distrFour& set = TargetComponentSet(kFirstTargetSet);
    for (int j = 0; j <= set.GetLastIndex(); ++j) {
      set.Component(kFourX).SetBinValue(j, 1.0);
      set.Component(kFourY).SetBinValue(j, 2.0);
      set.Component(kFourAngleX).SetBinValue(j, 3.0);
      set.Component(kFourAngleY).SetBinValue(j, 4.0);
    }
  }
  static double Mean(const distribution& d) { return d.GetMeanFresh(); }
};

TEST_F(AngleStep, RotationExchangesOrMirrorsThePlanes) {
  struct Row {
    const char* name;
    double angle;
    bool swap;
    double xSign;  // of the X plane's mean against its source plane
    double ySign;
  };
  // At 90 degrees the new X is the old Y and the new Y is minus the old X, so the set's x becomes
  // 2 and its y angle -3. At -90 degrees the same values come out as -2 and 3.
  const Row rows[] = {{"0 degrees", 0.0, false, 1, 1},
                      {"90 degrees", 90.0, true, 1, -1},
                      {"-90 degrees", -90.0, true, -1, 1},
                      {"180 degrees", 180.0, false, -1, -1},
                      {"270 degrees is -90", 270.0, true, -1, 1}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // The framework runs SetUp only once per test, so each row resets the state and builds its own
    // line; otherwise the rotation blocks of earlier rows would stay in it.
    ResetTransportState();
    SetUp();
    BLOCK_Rotate* rotation = Rotation();
    rotation->SetAngle(row.angle);
    Prepare();
    MarkPlanes();
    TransportThroughRotation(rotation);
    const BLOCK_Component& fromX = LineStripper()->GetComponent(row.swap ? kPlaneY : kPlaneX);
    const BLOCK_Component& fromY = LineStripper()->GetComponent(row.swap ? kPlaneX : kPlaneY);
    EXPECT_NEAR(Mean(*rotation->GetComponentX().oc_S), row.xSign * Mean(*fromX.oc_S), 1e-9);
    EXPECT_NEAR(Mean(*rotation->GetComponentX().o_A), row.xSign * Mean(*fromX.o_A), 1e-9);
    EXPECT_NEAR(Mean(*rotation->GetComponentY().o_A), row.ySign * Mean(*fromY.o_A), 1e-9);
    // A mirror leaves the width alone, so this check shows the exchange by itself: X has a
    // position sigma of 1 and Y of 2.
    EXPECT_NEAR(rotation->GetComponentX().oc_S->GetSigma(), fromX.oc_S->GetSigma(), 1e-9);
    const distrFour& set = TargetComponentSet(kFirstTargetSet);
    // Each component holds one constant over the whole set, so any point would serve as well as
    // point 5.
    EXPECT_DOUBLE_EQ(set.Component(kFourX).GetValue(5), row.xSign * (row.swap ? 2.0 : 1.0));
    EXPECT_DOUBLE_EQ(set.Component(kFourAngleY).GetValue(5), row.ySign * (row.swap ? 3.0 : 4.0));
  }
}

TEST_F(AngleStep, OtherRotationAnglesAreTreatedAsZeroAndToldOncePerCalculation) {
  win::ScriptedMessageBox box;
  BLOCK_Rotate* first = Rotation();
  BLOCK_Rotate* second = Rotation();
  first->SetAngle(45.0);
  second->SetAngle(30.0);
  Prepare();
  MarkPlanes();
  // This call opens a calculation, within which the notice is given once. Two rotations with
  // unsupported angles follow, and the single message names the first one, 45.
  StartRateCalculation();
  TransportThroughRotation(first);
  TransportThroughRotation(second);
  ASSERT_EQ(box.Messages().size(), 1u);
  EXPECT_EQ(box.Messages()[0].caption, "Warning!");
  EXPECT_NE(box.Messages()[0].text.find("45"), std::string::npos);
  EXPECT_NE(box.Messages()[0].text.find("as 0"), std::string::npos);
  // The planes pass unchanged; the optics keeps the angle.
  EXPECT_NEAR(Mean(*first->GetComponentX().oc_S), 2.0, 1e-9);
  EXPECT_DOUBLE_EQ(first->GetAngle(), 45.0);

  // A new calculation allows the notice again, so the same block brings the total to two.
  StartRateCalculation();
  TransportThroughRotation(first);
  EXPECT_EQ(box.Messages().size(), 2u);
}

TEST_F(AngleStep, ShiftMovesPositionsAndAnglesByMinusItsShifts) {
  struct Row {
    const char* name;
    double dx;
    double da;
  };
  // In the shifted row the mean position goes from 2 to 2 - 1.5 = 0.5 and the mean angle from 3 to
  // 3 + 2 = 5. The set's x becomes -0.5, and the gate's mean goes from 0 to 2.
  for (const Row row : {Row{"no shift", 0.0, 0.0}, Row{"shifted", 1.5, -2.0}}) {
    SCOPED_TRACE(row.name);
    ResetTransportState();
    SetUp();
    auto* shift = new BLOCK_Shift(nullptr, LineStripper());
    shift->Shift()[0][0] = row.dx;
    shift->Shift()[1][0] = row.da;
    Prepare();
    MarkPlanes();
    // The gate is centred anew after Prepare so that its mean is known before the shift; it has to
    // follow the angle shift, not the position shift.
    TargetSource(kPlaneX, kGateA).SetGaussianCentred(-3.0, 3.0, 0.0, 1.0);
    const double gateBefore = Mean(TargetSource(kPlaneX, kGateA));
    TransportThroughShift(shift, nucleus_);
    const BLOCK_Component& from = LineStripper()->GetComponentX();
    // The shifted positions are read from ou_S of the shift block but compared with oc_S of the
    // stripper, the spectrum they come from.
    EXPECT_NEAR(Mean(*shift->GetComponentX().ou_S), Mean(*from.oc_S) - row.dx, 1e-9);
    EXPECT_NEAR(Mean(*shift->GetComponentX().o_A), Mean(*from.o_A) - row.da, 1e-9);
    EXPECT_NEAR(Mean(*shift->GetComponentY().o_A), Mean(*LineStripper()->GetComponentY().o_A), 1e-12);
    const distrFour& set = TargetComponentSet(kFirstTargetSet);
    EXPECT_DOUBLE_EQ(set.Component(kFourX).GetValue(7), 1.0 - row.dx);
    EXPECT_DOUBLE_EQ(set.Component(kFourAngleX).GetValue(7), 3.0 - row.da);
    EXPECT_NEAR(Mean(TargetSource(kPlaneX, kGateA)), gateBefore - row.da, 1e-9);
  }
}

TEST_F(AngleStep, SolenoidBuildsTheXPlaneOnly) {
  BLOCK_Sol* solenoid = Solenoid();
  Prepare();
  // The narrow spectrum serves as a marker. Had the step built the Y plane too, the 5 mrad source
  // angles would have replaced the width of 0.25.
  solenoid->GetComponentY().o_A->SetGaussianCentred(-1.0, 1.0, 0.0, 0.25);
  // The tests set the reference momentum of both planes before they call
  // PropagateAnglesThroughOptics directly. It is the momentum on which Prepare centred the
  // spectrum.
  PlaneReferenceMomentum = {momentum_, momentum_};
  PropagateAnglesThroughOptics(solenoid, nucleus_);
  EXPECT_NEAR(solenoid->GetComponentY().o_A->GetSigma(), 0.25, 1e-3);
  EXPECT_GT(solenoid->GetComponentX().o_A->GetSigma(), 1.0);
}

TEST_F(AngleStep, GatesBelowTheThresholdKeepTheirContentAndTheMomentumGateIsRebuilt) {
  BLOCK_Drift* drift = Drift();
  Prepare();
  PlaneReferenceMomentum = {momentum_, momentum_};
  // A drift couples no planes: (x'|y') = (x'|y) = 0 keep gateAi and gateAXi.
  for (TargetSourceDistribution gate : {kGateAi, kGateAXi, kGateAP}) {
    // All three gates start with the same width of 0.7, so a gate that still has it was left alone
    // and one that differs was rebuilt.
    TargetSource(kPlaneX, gate).SetGaussianCentred(-3.0, 3.0, 0.0, 0.7);
  }
  PropagateAnglesThroughOptics(drift, nucleus_);
  EXPECT_NEAR(TargetSource(kPlaneX, kGateAi).GetSigma(), 0.7, 1e-3);
  EXPECT_NEAR(TargetSource(kPlaneX, kGateAXi).GetSigma(), 0.7, 1e-3);
  // Only a clear change is asked for, in either direction, since the test does not fix the new
  // width of the momentum gate.
  EXPECT_GT(std::fabs(TargetSource(kPlaneX, kGateAP).GetSigma() - 0.7), 0.1);
  // The exit angles of a drift are the source angles: sigma 5 mrad.
  EXPECT_NEAR(drift->GetComponentX().o_A->GetSigma(), kAngleSigma, 0.1 * kAngleSigma);
}

// In kinematic mode the shift moves the reaction record's angles instead of the set's.
TEST_F(AngleStep, ShiftInKinematicModeMovesTheRecordsAngles) {
  GlobalProjectile.SetNuclide(20, 28, 20);
  GlobalProjectile.SetEnergy(100.0);
  // TransportThroughShift has no mode argument, unlike ApplyAngularAcceptance, so the reaction is
  // chosen through this global before the call.
  MechanismOptions.reaction = 7;  // two-body reaction
  ResetTargetKinematicsRecord();
  MatrixKinem& record = TargetKinematicsRecord();
  ASSERT_GT(record.Fill(Celement(19, 29), nullptr, nullptr, 0.0, 0.0, false, kKinemNominal), 0.0);
  distribution* projected = record.ProjectAngles(kKinemIntensity1, kPlaneX, false, false, false);
  ASSERT_NE(projected, nullptr);
  record.GetBeamProfile(kPlaneX)->SetGaussianCentred(-2.0, 2.0, 0.0, 0.5);
  // The mean is kept as a number because the shift moves the record's projected angles, which are
  // read again afterwards.
  const double projectedMean = projected->GetMeanFresh();
  auto* shift = new BLOCK_Shift(nullptr, LineStripper());
  shift->Shift()[1][0] = 3.0;  // x' [mrad]
  Prepare();
  MarkPlanes();
  TransportThroughShift(shift, nucleus_);
  EXPECT_NEAR(record.GetProjectedAngles(kPlaneX)->GetMeanFresh(), projectedMean - 3.0, 1e-9);
  // The beam profile moves the opposite way to the projected angles: its mean goes from 0 to +3
  // while theirs drops by 3.
  EXPECT_NEAR(record.GetBeamProfile(kPlaneX)->GetMeanFresh(), 3.0, 1e-9);
  // The set keeps its angle of 3; had it been shifted as well, the value would be 0.
  EXPECT_DOUBLE_EQ(TargetComponentSet(kFirstTargetSet).Component(kFourAngleX).GetValue(7), 3.0);
  ResetTargetKinematicsRecord();
}

TEST(RotatePhaseSpace2x2, RotatesForwardAndBack) {
  PhaseSpace2x2 a{{{1.0, 2.0}, {3.0, 4.0}}};
  PhaseSpace2x2 b{};
  // With the last argument 1 the first matrix is multiplied by R from the left into the second:
  // the first row of b is the second row of a, and the second row of b is minus the first row of
  // a.
  RotatePhaseSpace2x2(a, b, 90.0, 1);  // R = ((0, 1), (-1, 0))
  EXPECT_NEAR(b[0][0], 3.0, 1e-12);
  EXPECT_NEAR(b[0][1], 4.0, 1e-12);
  EXPECT_NEAR(b[1][0], -1.0, 1e-12);
  EXPECT_NEAR(b[1][1], -2.0, 1e-12);
  PhaseSpace2x2 back{};
  // With 0 the argument order stays but the direction turns round: b is now the input and the
  // first matrix receives the result, which must equal a again.
  RotatePhaseSpace2x2(back, b, 90.0, 0);
  for (int i = 0; i < 2; ++i) {
    for (int j = 0; j < 2; ++j) EXPECT_NEAR(back[i][j], a[i][j], 1e-12);
  }
}

}  // namespace
