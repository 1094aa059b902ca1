#pragma once
// What the wedge computations learn from one transport of the setting fragment through the line
// as it stands: its distributions at a chosen block (the setting block). The computations take
// the probe as an argument, so that tests can put a fake transport in its place.

#include <memory>

class BLOCK;

// Mean, position of the maximum and standard deviation of a distribution.
struct DistributionFigures {
  double mean = 0.0;
  double peak = 0.0;
  double sigma = 0.0;
};

// The setting fragment at the setting block after one transport.
struct SettingBlockBeam {
  bool transmitted = false;       // the fragment reached the block and passed it
  DistributionFigures position;   // in the wedge's dispersion plane [mm]
  DistributionFigures energy;     // [MeV/u]
  // Slope of the straight line through the fragment's momentum against its position in the
  // plane [MeV/c per mm]; 0 when there are no points.
  double momentumPerPosition = 0.0;
  // |position / momentum| recorded at the block in the plane [mm per MeV/c].
  double positionPerMomentum = 0.0;
};

class SettingFragmentProbe {
 public:
  virtual ~SettingFragmentProbe() = default;
  // One transport of the setting fragment through the line up to the setting block; plane 0 x,
  // 1 y.
  virtual SettingBlockBeam Transport(BLOCK* settingBlock, int plane) = 0;
  // The setting fragment's momentum at the setting block [MeV/c] from the block's reference
  // energy.
  virtual double ReferenceMomentum(BLOCK* settingBlock) = 0;
};

// The probe on the program's transmission engine.
std::unique_ptr<SettingFragmentProbe> MakeLineTransportProbe();

// The probe the wedge dialogs use: the line transport unless another one is installed.
SettingFragmentProbe& InstalledSettingFragmentProbe();
// Installs a probe (null: the line transport again); returns the previous one (tests).
std::shared_ptr<SettingFragmentProbe> InstallSettingFragmentProbe(std::shared_ptr<SettingFragmentProbe> probe);
