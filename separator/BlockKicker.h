#pragma once
// The RF separator (type 13): a pair of deflecting electrodes between two drift lengths, fed
// with a radio-frequency voltage. Ions arriving at different RF phases leave the block with
// different displacements in the deflection plane; the slit of that plane behind the
// electrodes selects the wanted ones. The block tunes its phase shift (or its slit) on the
// setting fragment and keeps that tuning for the temporary tunings of the line.
//
// Units: lengths of the block in m, the electrode gap in mm, field in kV/m, voltage in kV,
// frequencies in MHz, phases in degrees, times in ns, displacements in mm, angles in mrad.

#include "physics/Creglage.h"
#include "separator/BlockRFElectrodes.h"
#include "separator/SlitOne.h"

class BLOCK_Kicker : public BLOCK_RFElectrodes {
 public:
  // Deflection in y; electrodes of 0.7 m with 1.5 m behind them (2.2 m, filter share 0.7/2.2);
  // 100 kV over 40 mm (2500 kV/m); the x slit neither used nor shown, the y slit used and shown.
  BLOCK_Kicker(const char* name, BLOCK* after);

  // --- Slots ---
  // The reference momentum of the block before it (the RF field does not select a momentum).
  double ReferenceMomentum(const Creglage& nuclide, double E, bool searchForward) override;
  // La + Lelectrode + Lb when available or forced.
  double GetLength(bool force) const override;
  // The length follows La + Lelectrode + Lb (the argument is not used); so does the filter
  // share Lelectrode / length.
  void SetLength(double metres, bool noRecompute) override;
  void SetSEMethod(int method) override;  // does nothing
  // Tunes the phase shift or the slit on the setting fragment traced to the block (the
  // momentum itself is not used): see TunePhase.
  void SetReferenceMomentum(double momentum) override;
  // The setting fragment's rigidity at the block with the block's own Z - Q [T m].
  double GetBrho() override;
  // Phase shift and deflection-plane slit.
  void SaveTuning() override;
  void RestoreTuning() override;

  // The electrode gap is in mm (see BLOCK_RFElectrodes for the field, the voltage and the
  // frequency); a gap below 1e-10 mm becomes 1 mm.

  // Displacement [mm] at the block's exit, in the deflection plane, of an ion of energy E
  // [MeV/u] that enters at time t [ns] with angle [mrad] in that plane; the ion has its
  // charge state of the block's section. 0 for E below 0.0001 MeV/u.
  double DeflectionAtExit(const Creglage& ion, double E, double t, double angle);
  // Centres the deflection-plane slit on the setting fragment's displacement (angle 0) for
  // energy E and arrival time t, or on 0 without useDeflection. Nothing when the block tunes
  // its phase (TuningMode nonzero) and does not move its slit.
  void SetSlitAtDeflection(double E, double t, bool useDeflection);
  // The tuning for the setting fragment arriving with energy E [MeV/u] at time t [ns]: the
  // slit (TuningMode 0) or the phase shift as TuneOnPosition chooses: 0 phase of zero
  // deflection on the rising side and slit on 0, 1 the same on the falling side, 2 phase of
  // the smallest and 3 of the largest deflection with the slit on it, 4 and 5 the phase that
  // puts the fragment on the present slit centre (searched from the largest / smallest
  // deflection).
  void TunePhase(double E, double t);

  // The slit of the deflection plane.
  s_slit_one& DeflectionSlit();

  // --- Settings ---
  int XYdirection = 1;      // deflection plane: 0 x, 1 y
  double La = 0.0;          // before the electrodes [m]
  double Lelectrode = 0.7;  // electrode length [m]
  double Lb = 1.5;          // after the electrodes [m]
  double PhaseShift = 0.0;  // [deg]
  int AutoSetSlits = 1;     // the tuning moves the slit
  int TuningMode = 1;       // 0 find position (move the slit), 1 find the phase shift
  static constexpr int kLastTuningPosition = 5;
  int TuneOnPosition = 1;   // 0..kLastTuningPosition, see TunePhase

  // The deflection of the transported fragment at the block's exit against its momentum, as
  // the transmission engine fitted it at its last pass: deflection = slope x p + offset [mm,
  // p in MeV/c], with the spread of the deflections around that line [mm].
  struct FragmentDeflection {
    double slope = 0.0;
    double offset = 0.0;
    double width = 0.0;
  };
  FragmentDeflection fragmentDeflection;

  double GetSavedPhase() const { return savedPhase_; }
  const s_slit_one& GetSavedSlit() const { return savedSlit_; }

 private:
  double TotalLength() const { return La + Lelectrode + Lb; }

  double savedPhase_ = 0.0;
  s_slit_one savedSlit_{-20.0, 20.0, true};
};
