#pragma once
// The common part of the two RF blocks (RF separator and buncher): electrodes fed with a
// radio-frequency voltage. The frequency is the primary beam's or a manual one; the field
// between the electrodes follows the voltage and the gap (EUmode 1: the voltage is given,
// 0: the field).
//
// Units: field in kV/m, voltage in kV, frequencies in MHz; the gap in the unit of the block
// (gapToMetres converts it).

#include "separator/BlockOptic.h"

class BLOCK_RFElectrodes : public BLOCK_Optic {
 public:
  // --- RF ---
  double GetFrequency() const;  // [MHz]
  double GetOmega() const;      // [rad/s]

  // --- Field, voltage and gap ---
  // A gap below 1e-10 becomes the block's smallest gap.
  double GetGap();
  double GetField();                 // [kV/m]
  double GetVoltage();               // [kV]
  void SetField(double kVPerMetre);  // field mode only
  void SetVoltage(double kV);        // voltage mode only
  virtual void SetGap(double gap);
  void SetVoltageMode(int mode);
  int GetVoltageMode() const { return euMode_; }
  double GetManualFrequency() const { return rfManual_; }
  void SetManualFrequency(double MHz) { rfManual_ = MHz; }

  // --- Settings ---
  int RFmode = 0;  // 0 the primary beam's frequency, 1 manual

 protected:
  // The electrodes' defaults: voltage [kV], gap, manual frequency [MHz]; gapToMetres converts
  // the block's gap unit to metres, smallestGap replaces a gap of (nearly) 0.
  struct Electrodes {
    double voltage;
    double gap;
    double manualMHz;
    double gapToMetres;
    double smallestGap;
  };
  BLOCK_RFElectrodes(int type, const char* name, BLOCK* after, const Electrodes& defaults);
  // The gap as set, without the replacement of a gap of 0.
  double StoredGap() const { return gap_; }

 private:
  double GapInMetres() { return GetGap() * gapToMetres_; }

  double elecField_ = 0.0;  // [kV/m]
  double voltage_;          // [kV]
  double gap_;
  int euMode_ = 1;
  double rfManual_;  // [MHz]
  double gapToMetres_;
  double smallestGap_;
};
