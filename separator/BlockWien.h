#pragma once
// The Wien velocity filter (type 6): crossed electric and magnetic fields over an effective
// length let ions of one velocity pass undeflected and disperse the others in the selection
// plane. From the two fields, their effective-length ratio and a dispersion coefficient the
// block derives the selected velocity, the rigidity of the setting fragment at that velocity,
// a first-order matrix and the dispersion term (x|delta) of the selection plane.
//
// q_sf below is the setting fragment's charge Z - ZmQ; masses are ion masses at that charge.

#include <array>
#include <optional>

#include "physics/Creglage.h"
#include "separator/BlockOptic.h"

class BLOCK_Wien : public BLOCK_Optic {
 public:
  // No dispersion written yet.
  static constexpr double kNoCachedValue = -777.0;

  // Length 10 m of which 0.6 is filter, two quadrupoles drawn on each side, S-block.
  BLOCK_Wien(const char* name, BLOCK* after);

  // --- Slots ---
  // The ion's momentum at the selected velocity, or the previous block's reference momentum
  // when no velocity is selected.
  double ReferenceMomentum(const Creglage& nuclide, double E, bool searchForward) override;
  // The filter matrix, only when asked for (request) and with fields that select a velocity.
  bool ComputeMatrix(bool request) override;
  // The base; an E-block's whole length is filter.
  void SetSEMethod(int method) override;
  // Tunes the filter to the setting fragment's velocity at momentum p [MeV/c].
  void SetReferenceMomentum(double momentum) override;
  // The setting fragment's rigidity at the selected velocity [T m]; -777 at the speed of
  // light, 0 without a velocity. Reads the fields only: a filter switched off (E_F 0) stays so.
  double GetBrho() override;
  // A retune sets the fields for a velocity (SetSelectedVelocity); these keep and put back the
  // two fields themselves, exactly and also for a filter that was switched off.
  void SaveTuning() override;
  void RestoreTuning() override;

  // beta0 = E_F x EB_LenEff / B_F / c (E in kV/m, B in G), at most 1; 0 when |B_F| < 1e-5.
  double SelectedBeta();
  // Without a selected velocity (fields off) the filter lets every ion pass at its energy, as
  // a drift with the filter's apertures does.
  bool SwitchedOff() { return !(SelectedBeta() > 0); }
  // The fields for velocity beta as KeepB says: 0 keep E (new B), 1 keep B (new E), 2 keep the
  // dispersion (new E and B; nothing for a beta not above 0).
  void SetSelectedVelocity(double beta);
  // 1 / (beta0 Brho) of the setting fragment, 0 when that product is not positive.
  double UpdateInverseRigidity();
  // D = DiC E_F / (beta0 Brho) [mm/%], the matrix left as it is.
  double Dispersion();
  // Dispersion(), written into the matrix (selection plane; the other plane 0) when it or the
  // plane changed since the last write (the bending direction does not change what is written).
  double UpdateDispersion();
  // What the filter knows it wrote last (the dispersion kNoCachedValue: nothing yet); an editor's
  // Cancel puts it back with the matrix.
  struct WrittenDispersion {
    double dispersion = kNoCachedValue;
    int plane = static_cast<int>(kNoCachedValue);
  };
  WrittenDispersion GetWrittenDispersion() const { return {cachedDispersion_, cachedPlane_}; }
  void SetWrittenDispersion(const WrittenDispersion& written) {
    cachedDispersion_ = written.dispersion;
    cachedPlane_ = written.plane;
  }
  // The dispersion for an ion of mass m [u] and charge q; with write also into the matrix
  // (without refreshing the sections' stored values).
  double DispersionForIon(double m, double q, bool write);
  // While it lives the dispersion for one ion of mass m [u] and charge q stands in the matrix;
  // afterwards both planes' dispersion elements and what the filter knows it wrote are as
  // before, so that a calculation leaves the block as it found it.
  class IonDispersion {
   public:
    IonDispersion(BLOCK_Wien& wien, double m, double q);
    ~IonDispersion();
    IonDispersion(const IonDispersion&) = delete;
    IonDispersion& operator=(const IonDispersion&) = delete;

   private:
    BLOCK_Wien& wien_;
    std::array<double, 2> elements_;
    double cachedDispersion_;
    int cachedPlane_;
  };
  // DiC from the matrix's dispersion; false without fields or velocity.
  bool DispersionCoefficientFromMatrix();
  // DiC estimated from the transverse force on an ion 1 % faster than beta0.
  double EstimateDispersionCoefficient();
  // The filter's first-order matrix, built on the unit matrix for the bending direction and
  // returned in millimetre units, with the dispersion coefficient it gives; the block is not
  // changed. None with |B_F| < 1e-5 G or beta0 < 1e-5.
  struct Transport {
    OPTICAL_MATRIX matrix;
    double coefficient = 0.0;
  };
  std::optional<Transport> TransportMatrix();
  // Position offset [mm] of an ion of velocity beta in the selection plane.
  double PositionOffset(double beta);

  // --- Settings ---
  int SelectionPla = 1;     // 0 X, 1 Y
  static constexpr int kLastKeptQuantity = 2;
  int KeepB = 0;            // 0 keep E, 1 keep B, 2 keep the dispersion (kLastKeptQuantity)
  int Bending = 0;          // 0 clockwise, 1 counter-clockwise
  double E_F = 0.01;        // electric field [kV/m]
  double B_F = 0.01;        // magnetic field [G]
  double DiC = 0.00048139;  // dispersion coefficient [mm/%]
  double EB_LenEff = 1.0;   // effective electric over magnetic length

  double GetInverseRigidity() const { return inverseRigidity_; }
  double GetBeta0() const { return beta0_; }
  double GetCachedDispersion() const { return cachedDispersion_; }

 protected:
  // In the selection plane the filter's own dispersion for the ion at its section charge.
  double OwnDispersionForIon(int plane, const Creglage& ion) override;

 private:
  int SettingCharge() const;
  // Writes the filter's elements (centimetre units) into R for the direction (0 clockwise, 1
  // counter-clockwise: the dispersion terms change sign); returns the dispersion coefficient.
  double WriteFilterElements(OPTICAL_MATRIX& R, int direction);
  double SettingMass() const;
  // The dispersion in the selection plane's row (0-based 0 or 2), the other plane's 0; the
  // cache takes D and the plane.
  void WriteDispersion(double D);

  double inverseRigidity_ = 0.0;
  double beta0_ = 0.0;
  double cachedDispersion_ = kNoCachedValue;
  int cachedPlane_ = static_cast<int>(kNoCachedValue);
};
