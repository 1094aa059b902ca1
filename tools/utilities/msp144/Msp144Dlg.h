#pragma once
// TMSP144Dlg (resource 9900, " MSP144"): the VUV-144 spectrometer for one ion (a copy of the
// primary beam that "Particle" changes). Of the landing distance X, the energy and the field B
// it computes the one chosen under "FIND VALUE of" from the two others, with the coefficient
// k(B), the landing channel, the gas pressure that stops the ion at the detector's end and a
// warning when the ion lands outside the detector. Opened modeless from the Utilities menu.

#include <optional>

#include "physics/Cproj.h"
#include "platform/owl/Dialog.h"

inline constexpr int kMsp144Resource = 9900;

enum Msp144DlgIds {
  IDC_MSP_COEFFICIENT = 9903,
  IDC_MSP_DETECTOR = 9904,
  IDC_MSP_DETECTOR_NAME = 9905,
  IDC_MSP_DETECTOR_LENGTH = 9906,
  IDC_MSP_ION = 9907,
  IDC_MSP_PRESSURE = 9909,
  IDC_MSP_X_IN_CHANNELS = 9911,
  IDC_MSP_X = 9912,
  IDC_MSP_B = 9913,
  IDC_MSP_E = 9914,
  IDC_MSP_PARTICLE = 9916,
  IDC_MSP_BEAM_ENERGY = 9917,
  IDC_MSP_FIND_DISTANCE = 9920,
  IDC_MSP_FIND_ENERGY = 9921,
  IDC_MSP_FIND_FIELD = 9922,
  IDC_MSP_ENERGY_PER_NUCLEON = 9925,
  IDC_MSP_CHANNEL = 9926,
  IDC_MSP_WARNING = 9927,
  IDC_MSP_WARNING_TEXT = 9928,
  IDC_MSP_PARTICLE_GROUP = 9930,
  IDC_MSP_DETECTOR_GROUP = 9931,
  IDC_MSP_FIND_GROUP = 9932,
};

// Which quantity the dialog computes.
enum MspFindMode { kMspFindDistance = 0, kMspFindEnergy = 1, kMspFindField = 2 };

// The utility's colours: a light violet ground, dark red texts.
std::optional<TCtlColors> MspDialogColors(TCtlColorKind kind);

class TMSP144Dlg : public TDialog {
 public:
  explicit TMSP144Dlg(TWindow* parent, int resourceId = kMsp144Resource);

  void SetupWindow() override;
  std::optional<TCtlColors> EvCtlColor(TControl*, TCtlColorKind kind) override { return MspDialogColors(kind); }
  // "Quit" (and the close box): X is kept for the next opening.
  void CmCancel() override;

  void CmParticle();
  void CmDetector();
  void CmXInChannels();
  // The radios: the computed quantity's cell becomes read-only, then Recompute.
  void CmFindMode();
  // The computed quantity from the two others, and every shown value.
  void Recompute();

  Cproj& GetIon() { return ion_; }
  int GetMode() const { return mode_; }
  double GetX() const { return X_; }
  double GetB() const { return B_; }
  double GetEnergyPerNucleon() const { return energyPerNucleon_; }

 private:
  // The ion's energy per nucleon from its beam, shown beside it and (unless computed) as E.
  void RefreshEnergy();
  // A typed X, E or B (never the computed one), raised to its floor.
  void EnCellChange(int id);
  // Writes a number into a cell without taking it as typed.
  void WriteCell(int id, const char* format, double value);
  double IonMass() const;

  Cproj ion_;
  double X_ = 0;                 // [m]
  double B_ = 1.0;               // [T]
  double energyPerNucleon_ = 0;  // [MeV/u]
  int mode_ = -1;
  bool ready_ = false;
};
