#pragma once
// The fragment yields of one fissioning nucleus for one production mechanism [mb]. The fission
// cross section is spread over fragment neutron numbers N' by a three-channel model (the
// symmetric liquid-drop channel and two shell channels whose positions come from the fission
// settings), then over fragment charges Z' at each N' by the curvature of the liquid-drop
// energy of the two touching deformed fragments, with odd-even factors; pairs that the
// available mass cannot make are removed. After the optional post-scission evaporation the
// result is two tables over (Z', N'): the primary yields at scission and the final yields.
//
// The tables are computed once, at the first FissionYield after a change of an input, and then
// read by table lookup. The neutron-number yields follow the semi-empirical model of
// J. Benlliure et al., Nucl. Phys. A 628 (1998) 458 (a symmetric liquid-drop channel and two
// asymmetric shell channels whose shell effects fade with the excitation energy).

#include <array>

#include "models/FissileNucleus.h"
#include "platform/win/MessageBox.h"

// The terms of the unnormalised neutron-number yield at one N'.
struct NeutronYieldTerms {
  double symmetric = 0;                 // Y_s
  std::array<double, 2> shell{};        // Y_0, Y_1
  std::array<double, 2> shellWidth2{};  // sigma_0^2, sigma_1^2 (0 for a closed channel)
  double energy = 0;                    // E_N: excitation above the liquid-drop valley [MeV]
  double Sum() const { return symmetric + shell[0] + shell[1]; }
};

class FissionCS : public FissileNucleus {
 public:
  static constexpr int kNeutronSlots = 501;  // N' = 0 .. 500
  static constexpr int kChargeSlots = 201;   // Z' = 0 .. 200
  static constexpr int kMassSlots = 701;     // A' = 0 .. 700

  // Excitation energy 0, cross section 1 mb, tables wanted; the two flags from the settings.
  FissionCS(const Celement* nucleus, int mechanism);

  // Each setter resets the computed yields (SetNucleus not for the same Z and A;
  // SetExcitationEnergy and SetCrossSection not for the stored value).
  void SetNucleus(const Celement* nucleus) override;
  void SetNuclide(int Z, int N, int Q) override;
  void SetExcitationEnergy(double E, bool run) override;
  void SetCrossSection(double crossSection, bool run) override;
  void SetOddEvenCorrections(bool on);
  void SetPostScissionEvaporation(bool on);
  void SetFinePostScission(bool on);
  void SetOwnerWindow(win::HWND owner) { owner_ = owner; }

  // The yield [mb] of the fragment (Z', N') from the primary or final table, computing the
  // tables first when needed; 0 outside Z' = 2 .. Z - 2, N' = 2 .. N - 2.
  float FissionYield(int Z, int N, bool primary);
  float FissionYieldOf(const Celement* fragment, bool primary);

  // Fills the tables: 2 when they were done, 0 for a cross section not above 0, -1 when the
  // post-scission stage was stopped, else a positive count of the cells the suppression and
  // the energy test changed (at least 1). The Z bounds limit the post-scission stage.
  double Compute(int lowestZ, int highestZ);
  // Sums the final yields over Z' per N' (once): 1 when filled, the cross section later.
  double NeutronNumberSums();

  // The unnormalised yield of the neutron number N' (evaluated on the heavy side), and its
  // terms; the energy at N' becomes the last energy.
  double NeutronNumberYield(double N);
  NeutronYieldTerms NeutronNumberYieldTerms(double N) const;
  // Y_N(N') for N' = 2 .. N - 2, normalised to twice the cross section (once): the sum before
  // normalisation, 0 when it is not positive, the cross section when already done.
  double ComputeNeutronDistribution();
  // The charge row of N': 777 when it is the cached row, 0 for no yield, else the sum of the
  // charge weights; the row goes into the primary table.
  double ComputeChargeDistribution(int N);

  // The total excitation energy [MeV] of a fragment pair: with "FisTXEmethod" 0 the
  // dissipation excitation of the fissioning nucleus, otherwise ("Fis_f" Q)^2 (a1 + a2) plus
  // its excitation energy, Q from the bare-ion masses and a_i the level-density parameters
  // without shell term at zero excitation.
  double TotalExcitationEnergy(const Celement* fragment1, const Celement* fragment2) const;
  // The excitation [MeV] of the fragment (E1) and of its partner (Z - Z', N - N') (E2).
  void FragmentExcitationEnergies(const Celement* fragment, double* E1, double* E2) const;

  bool YieldsDone() const { return yieldsDone_; }
  int GetFragmentCount() const { return fragmentCount_; }
  int GetMechanism() const { return mechanism_; }
  win::HWND GetOwnerWindow() const { return owner_; }
  bool GetOddEvenCorrections() const { return oddEvenCorrections_; }
  bool GetPostScissionEvaporation() const { return postScissionEvaporation_; }
  bool GetFinePostScission() const { return finePostScission_; }
  int GetLastChargeRow() const { return lastChargeRow_; }
  const std::array<double, kNeutronSlots>& GetNeutronNumberYields() const { return neutronYield_; }
  const std::array<double, kNeutronSlots>& GetNeutronNumberSums() const { return neutronSum_; }
  const std::array<double, kChargeSlots>& GetChargeSums() const { return chargeSum_; }
  const std::array<double, kMassSlots>& GetMassSums() const { return massSum_; }
  const std::array<double, kChargeSlots>& GetChargeRow() const { return chargeRow_; }
  const std::array<double, kNeutronSlots>& GetEnergiesAtN() const { return energyAtN_; }

 private:
  void ResetState();
  // The energy test of the fragment pairs and the suppression of tiny yields; returns the
  // number of cells changed.
  int CheckFragmentPairs(double threshold);
  // The post-scission stage (fragment excitation and evaporation): fills the final table and
  // the tables of emitted nucleons; -777 when stopped by Esc, else a value >= 0.
  double PostScissionEvaporation(int lowestZ, int highestZ);
  // One primary fragment's evaporation: its residues into the final and emitted tables.
  struct RowSums;
  void EvaporateFragment(int Zf, int Nf, float primaryYield, double threshold, RowSums& row);
  // Highest N' and Z' the arrays hold for this nucleus.
  int LastNeutronNumber() const;
  int LastCharge() const;

  std::array<double, kNeutronSlots> neutronYield_{};
  std::array<double, kNeutronSlots> neutronSum_{};
  std::array<double, kChargeSlots> chargeSum_{};
  std::array<double, kMassSlots> massSum_{};
  std::array<double, kChargeSlots> chargeRow_{};
  int fragmentCount_ = 0;
  bool yieldsDone_ = false;
  win::HWND owner_ = nullptr;
  int mechanism_ = 0;
  bool oddEvenCorrections_ = true;
  bool postScissionEvaporation_ = true;
  bool finePostScission_ = false;
  int lastChargeRow_ = -1;
  double deviation_ = 0;
  double lastEnergy_ = 0;
  bool neutronDistributionDone_ = false;
  bool neutronSumsDone_ = false;
  std::array<double, kNeutronSlots> energyAtN_{};
};
