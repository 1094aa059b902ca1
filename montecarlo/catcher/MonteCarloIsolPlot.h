#pragma once
// The ISOL catcher Monte Carlo: a primary beam from a source point drifts to the production
// target, passes the front layers in use, the target and the back layers, drifts to a catcher
// shaped as a truncated cone. Each event follows one ion with energy loss, straggling,
// nuclear-reaction losses and radius checks and gives one point: the reaction point in the
// target (mode 0), the stopping point of the reaction product (mode 1) or of the projectile
// itself (mode 2). The plot pane calls TraceIsolParticle once per event and counts the points.
//
// Coordinates: z along the beam from the source point, x and y across [mm]; velocities
// [mm/ns]; energies [MeV/u]; thicknesses [mg/cm2 along the beam] unless said otherwise.

#include <functional>
#include <memory>

#include "distributions/distribution.h"
#include "distributions/distribution2.h"
#include "distributions/distribution2P.h"
#include "montecarlo/MC_TransPlot.h"
#include "montecarlo/MonteCarloTracker.h"
#include "montecarlo/catcher/IsolCatcher.h"

inline constexpr double kSpeedOfLightMmPerNs = 1000.0 * kSpeedOfLightMPerNs;
inline constexpr int kIsolRatePoints = 129;  // points of the rate and survival tables

// Results of one event and of a layer passage.
inline constexpr int kIsolPoint = 1;
inline constexpr int kIsolLost = -1;               // not valid, drift, radius, reaction in the catcher
inline constexpr int kIsolFrontLayerLoss = -10;
inline constexpr int kIsolBeforeReactionLoss = -12;  // mode 0
inline constexpr int kIsolNoReactionEnergy = -30;
inline constexpr int kIsolProductWithoutEnergy = -31;
inline constexpr int kIsolLayerNoSpeed = -776;
inline constexpr int kIsolLayerReaction = -777;
inline constexpr int kIsolLayerStoppedBase = -100;  // -100 - k: stopped after k steps
inline constexpr int kIsolStepStopped = -2;
inline constexpr int kIsolStepStraggledToZero = -73;

// The physics a catcher run asks for beyond energy loss and straggling; tests replace them.
struct IsolCatcherPhysics {
  // Reaction cross section [mb] of the ion in the material at E.
  std::function<double(const Celement& ion, const Compound& material, double E)> reactionCrossSection;
  // Production cross section [mb] of the settings' product by the built-in model, with the
  // projectile at E front.
  std::function<double(const o_isol_catcher& settings, double frontEnergy)> productionCrossSection;
  // The program's models.
  static IsolCatcherPhysics Models();
};

// Steps of a layer whose path is pathMm [mm]: 500 above 100 mm, 150 above 10, 15 above 1, else 5.
int IsolLayerStepCount(double pathMm);

// The built-in production cross section [mb]: the cross-section entry with the catcher's
// reaction, target and projectile (at frontEnergy) put in place of the line's for the call.
double CatcherProductionCrossSection(const o_isol_catcher& settings, double frontEnergy);

class MonteCarloIsolPlot final : public MonteCarloIsolSource {
 public:
  // Copies the settings; builds E front, the cross section, the rate, survival and angle
  // tables (not in mode 2), the geometry and the plot ranges.
  explicit MonteCarloIsolPlot(const o_isol_catcher& settings,
                              IsolCatcherPhysics physics = IsolCatcherPhysics::Models());
  ~MonteCarloIsolPlot() override;

  // One event: 1 and the point (x, y), or a negative code.
  int TraceIsolParticle(double& x, double& y) override;
  // Efficiency and survival [%] and fragment rate [pps] from the counters; all 0 before the
  // first event.
  void CatcherStatistics() override;
  double Efficiency() const override { return efficiency_; }
  double FragmentRate() const override { return rate_; }
  double Survival() const override { return survived_; }

  // Real z to displayed z [mm] (the compressed scale of the plot); without one, z is shown.
  void SetDisplayMap(std::unique_ptr<distribution2> map) { displayMap_ = std::move(map); }
  void SetXMax(double xmax) { xmax_ = xmax; }

  const o_isol_catcher& Settings() const { return *settings_; }
  bool IsValid() const { return valid_; }
  double FrontEnergy() const { return frontEnergy_; }
  double CrossSection() const { return crossSection_; }
  const distribution* RateTable() const { return rateTable_.get(); }
  const distribution* SurvivalTable() const { return survivalTable_.get(); }
  double CatcherZ() const { return catcherZ_; }
  double XMin() const override { return xmin_; }
  double XMax() const override { return xmax_; }
  double YMin() const override { return ymin_; }
  double YMax() const override { return ymax_; }
  // The ion of the last event.
  double Energy() const { return E_; }
  const RayVector& Position() const { return position_; }
  const RayVector& Velocity() const { return velocity_; }
  double WeightSum() const { return weightSum_; }
  int Events() const { return events_; }
  int Reactions() const { return reactions_; }
  int Geometric() const { return geometric_; }
  int Stopped() const { return stopped_; }

  // The lowest energy at which the projectile entering the target at E can react: 0.1 MeV/u,
  // or its exit energy when the target is thinner than its range.
  double LowestReactionEnergy(double E) const;

  // The internal steps, open to tests.
  int IsolDrift(double dz);
  double IsolPassLayer(const Celement& ion, const Compound& material, double t);
  double SampleReactionEnergy(double E);
  void MakeFragmentAtReaction();

 private:
  struct LayerStep;  // the per-layer conversion factors of one passage
  void BuildRateTables();
  // The product's intrinsic and total momentum widths, the same for every event.
  void MakeProductWidths();
  void SetPlotRanges();
  void StartBeam();
  int IsolLayerStep(const Celement& ion, const Compound& material, const LayerStep& layer, double dt);
  // One draw against the reactions over a step of dt mg/cm2 (atomsPerMb atoms per millibarn)
  // entered at E, in ten parts.
  bool SurvivesReactions(const Celement& ion, const Compound& material, double dt, double atomsPerMb, double E);
  double SampleEmissionAngle(double E, double widthA, double widthB);
  void BuildEmissionAngleTable(double E, double widthA, double widthB);
  void IsolScatter(double theta);
  void RotateDirection(double theta, double phi);
  double TransverseRadius() const;
  // A negative pass result: counts a stop (not a reaction) and says whether the ion stopped.
  bool PassFailed(double result);
  bool LayerInUse(int i) const;
  // Step 12: the displayed point of the current position.
  int OutputPoint(double& x, double& y);

  std::unique_ptr<o_isol_catcher> settings_;
  IsolCatcherPhysics physics_;
  bool valid_ = false;
  std::unique_ptr<distribution> rateTable_;      // "difET", "1/s/MeV"
  std::unique_ptr<distribution> survivalTable_;  // the same grid
  std::unique_ptr<distribution2> displayMap_;
  std::unique_ptr<distribution2P> angleTable_;
  std::unique_ptr<distribution> angleDensity_;  // f(theta) sin(theta) of the current event
  // Scratch tables of the reaction energy, refilled by every event.
  std::unique_ptr<distribution> rateSlice_;
  std::unique_ptr<distribution2> reactionSampler_;  // inverse table: share to energy
  double intrinsicWidth_ = 0;  // intrinsic momentum width of the product [MeV/c]
  double widthA_ = 0;          // intrinsic width times the product's gamma [MeV/c]
  double widthB_ = 0;          // width of the width routine [MeV/c]
  double xmin_ = 0, ymin_ = 0, xmax_ = 0, ymax_ = 0;
  double frontEnergy_ = 0;
  double crossSection_ = 0;  // [mb]
  double E_ = 0;
  double catcherZ_ = 0;
  RayVector position_;
  RayVector velocity_;
  const Celement* ion_ = nullptr;  // the ion of the current event
  double weightSum_ = 0;  // [1/s]
  double eventWeight_ = 0;  // weight of the current event [1/s]
  double rate_ = 0;         // the fragment rate [pps]
  double efficiency_ = 0;
  double survived_ = 0;
  int events_ = 0, reactions_ = 0, geometric_ = 0, stopped_ = 0;
};
