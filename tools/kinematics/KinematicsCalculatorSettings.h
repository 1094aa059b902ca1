#pragma once
// The kinematics calculator's choices kept from one opening to the next within a run (stored
// in no file). Index 0 of the two-element arrays is the fragment C, 1 the residual D.

#include <array>
#include <string>

enum KinematicsReactionKind { kKindTwoBody = 0, kKindScattering = 1, kKindBreakup = 2 };
enum KinematicsBeamParticle { kBeamHeavyIon = 0, kBeamNeutron = 1, kBeamGamma = 2 };
// The angle the user types: CM of C, CM of D, LAB of C, LAB of D.
enum KinematicsAngleInput { kInputCmC = 0, kInputCmD = 1, kInputLabC = 2, kInputLabD = 3 };
enum KinematicsReactionPlace { kPlaceEntrance = 0, kPlaceMiddle = 1, kPlaceExit = 2 };

struct KinematicsCalculatorSettings {
  std::array<double, 2> cmAngle{50, 130};     // [deg]
  std::array<double, 2> labAngle{5, 5};       // [deg]
  std::array<double, 2> monitorHeight{2, 2};  // h [cm]
  std::array<double, 2> monitorWidth{1, 1};   // w [cm]
  std::array<double, 2> monitorDistance{100, 100};  // R [cm]
  int searchDirection = 0;  // 0 from 0 degrees up, 1 from 180 down
  int angleInput = kInputCmC;
  int reactionKind = kKindScattering;
  int beamParticle = kBeamHeavyIon;
  int plotEnergyOption = 0;  // 0 after the reaction, 1 at the entrance of the detectors
  int reactionPlace = kPlaceMiddle;
  double lightBeamEnergy = 10;       // neutron or gamma energy [MeV]
  double lightBeamIntensity = 1e10;  // [cps]
};

extern KinematicsCalculatorSettings KinematicsSettings;

// The values of a program start (tests).
void ResetKinematicsCalculatorSettings();
