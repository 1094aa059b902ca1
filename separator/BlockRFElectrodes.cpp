#include "separator/BlockRFElectrodes.h"

#include <cmath>

#include "separator/RFTiming.h"

BLOCK_RFElectrodes::BLOCK_RFElectrodes(int type, const char* name, BLOCK* after,
                                       const Electrodes& defaults)
    : BLOCK_Optic(type, name, after),
      voltage_(defaults.voltage),
      gap_(defaults.gap),
      rfManual_(defaults.manualMHz),
      gapToMetres_(defaults.gapToMetres),
      smallestGap_(defaults.smallestGap) {}

double BLOCK_RFElectrodes::GetFrequency() const { return RFFrequency(RFmode, rfManual_); }

double BLOCK_RFElectrodes::GetOmega() const { return AngularFrequency(GetFrequency()); }

double BLOCK_RFElectrodes::GetGap() {
  if (std::fabs(gap_) < 1e-10) gap_ = smallestGap_;
  return gap_;
}

double BLOCK_RFElectrodes::GetField() {
  if (euMode_ != 0) elecField_ = voltage_ / GapInMetres();
  return elecField_;
}

double BLOCK_RFElectrodes::GetVoltage() {
  if (euMode_ == 0) voltage_ = GapInMetres() * elecField_;
  return voltage_;
}

void BLOCK_RFElectrodes::SetField(double kVPerMetre) {
  if (euMode_ != 0) return;
  elecField_ = kVPerMetre;
  GetVoltage();
}

void BLOCK_RFElectrodes::SetVoltage(double kV) {
  if (euMode_ == 0) return;
  voltage_ = kV;
  GetField();
}

void BLOCK_RFElectrodes::SetGap(double gap) {
  gap_ = gap;
  GetField();
  GetVoltage();
}

void BLOCK_RFElectrodes::SetVoltageMode(int mode) { euMode_ = mode != 0 ? 1 : 0; }
