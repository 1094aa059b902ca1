#pragma once
// Exact relativistic kinematics of a two-body reaction beam + target -> fragment + residue,
// with an excitation energy on each of the four nuclei: the centre-of-mass motion for a beam
// energy and, for a centre-of-mass emission angle of the fragment, the laboratory angles and
// energies of both products. Also runs the evaporation cascade on an excited product.
//
// Units: energies [MeV] or [MeV/u] (per nucleon), angles [deg], momenta [MeV/c]. The
// centre-of-mass angle is the fragment's; the residue leaves at 180 degrees minus it.

#include <memory>

#include "physics/Compound.h"
#include "physics/reactions/RelativElement.h"

class ReactionCinematique {
 public:
  // Beam at energyPerNucleon [MeV/u], the others at rest; the kinematics is solved at once
  // when energyPerNucleon >= 0. noTarget leaves the target out of the entrance channel (the
  // beam decays in flight).
  ReactionCinematique(double energyPerNucleon, const Celement& beam, double beamExcitation,
                      const Celement& target, double targetExcitation, const Celement& fragment,
                      double fragmentExcitation, const Celement& residue, double residueExcitation,
                      bool noTarget);
  // The same with the target nucleus from ingredient slot 0 of a material; keeps a copy of it.
  ReactionCinematique(double energyPerNucleon, const Celement& beam, double beamExcitation,
                      const Compound& material, double targetExcitation, const Celement& fragment,
                      double fragmentExcitation, const Celement& residue, double residueExcitation,
                      bool noTarget);
  ReactionCinematique(const ReactionCinematique& other);
  ReactionCinematique& operator=(const ReactionCinematique& other);
  virtual ~ReactionCinematique();

  // Deep copy, then the kinematics again at the beam's energy.
  void Assign(const ReactionCinematique& other);

  // Beam energy [MeV/u] (not above 0 taken as 0.001): centre-of-mass motion, the products in
  // the centre of mass, the Sommerfeld parameter, and the laboratory products at angle 0.
  void SetBeamEnergy(double energyPerNucleon);
  // Excitations of fragment and residue [MeV] (below 0 taken as 0); the next SetBeamEnergy
  // solves the kinematics with them.
  void SetProductExcitations(double fragmentExcitation, double residueExcitation);
  // Beam and target in their ground states (a gamma beam keeps its energy); the next
  // SetBeamEnergy solves the kinematics with them.
  void SetEntranceGroundStates();
  // Laboratory angles and energies of fragment and residue for the fragment's centre-of-mass
  // angle [deg]; the sign is dropped and angles above 180 are taken as 180.
  void SetCmAngle(double cmAngle);
  // Spin of the beam nucleus [hbar] for the identical-particle (Mott) term; the constructor
  // gives ((Z mod 2) + (N mod 2)) / 2.
  void SetBeamSpin(double spin) { beam_.spin_ = spin; }

  // M0(beam) + M0(target) [MeV] (the beam alone with noTarget).
  double EntranceEnergy() const;
  // Entrance rest energy minus the rest energies of fragment and residue [MeV].
  double AvailableEnergy();
  double EntranceMassNumber() const;
  double EntranceCharge() const;
  double EntranceNeutrons() const;
  // Entrance rest energy minus the rest energy of the nucleus that holds every entrance
  // nucleon [MeV]; -777 when the masses do not know that nucleus.
  double CompoundQValue() const;
  // Excitation of that nucleus [MeV]: the invariant mass sqrt(s) of the entrance channel minus
  // its rest energy; -777 when the masses do not know it.
  double CompoundExcitation() const;

  const RelativElement& GetBeam() const { return beam_; }
  const RelativElement& GetTarget() const { return target_; }
  const RelativElement& GetFragment() const { return fragment_; }
  const RelativElement& GetResidue() const { return residue_; }
  const RelativElement& GetFragmentCm() const { return fragmentCm_; }
  const RelativElement& GetResidueCm() const { return residueCm_; }
  // The product by index: 0 fragment, 1 residue (laboratory or centre of mass).
  const RelativElement& GetProduct(int which) const { return which == 0 ? fragment_ : residue_; }
  const RelativElement& GetProductCm(int which) const {
    return which == 0 ? fragmentCm_ : residueCm_;
  }
  const Compound* GetMaterial() const { return material_.get(); }
  bool IsWithoutTarget() const { return noTarget_; }
  double GetCmKineticEnergy() const { return cmKineticEnergy_; }
  double GetEta() const { return eta_; }
  long double GetBetaCm() const { return betaCm_; }
  long double GetGammaCm() const { return gammaCm_; }
  long double GetLabTotalEnergy() const { return labTotalEnergy_; }
  double GetSqrtS() const { return sqrtS_; }
  double GetQValue() const { return qValue_; }

  // Result of DeexciteReactionProduct for a product (0 fragment, 1 residue): the most probable
  // final nucleus (null before the cascade), its yield (1.0 before) and the mean number of
  // evaporated nucleons.
  const Celement* GetFinalNucleus(int which) const {
    return (which == 0 ? fragmentFinal_ : residueFinal_).get();
  }
  double GetSurvival(int which) const { return which == 0 ? fragmentSurvival_ : residueSurvival_; }
  double GetMassLoss(int which) const { return which == 0 ? fragmentMassLoss_ : residueMassLoss_; }

 private:
  // The product de-excitation of the reaction models (models/ProductDeexcitation.h) fills the
  // final nuclei.
  friend const Celement* DeexciteReactionProduct(ReactionCinematique& reaction,
                                                 const void* parentWindow, int which);

  void ComputeQValue();
  // Laboratory angle [deg] of a product leaving at centre-of-mass angle theta [rad].
  long double LabAngle(long double theta, const RelativElement& productCm) const;

  RelativElement beam_;
  RelativElement target_;
  RelativElement fragment_;
  RelativElement residue_;
  RelativElement fragmentCm_;
  RelativElement residueCm_;
  std::unique_ptr<Compound> material_;
  bool noTarget_;
  double cmKineticEnergy_ = 0;
  std::unique_ptr<Celement> fragmentFinal_;
  std::unique_ptr<Celement> residueFinal_;
  double fragmentSurvival_ = 1.0;
  double residueSurvival_ = 1.0;
  double fragmentMassLoss_ = 0;
  double residueMassLoss_ = 0;
  double eta_ = 0;
  long double betaCm_ = 0;
  long double gammaCm_ = 1;
  long double labTotalEnergy_ = 0;
  double sqrtS_ = 0;
  double qValue_ = 0;
};
