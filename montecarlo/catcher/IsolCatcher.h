#pragma once
// The settings of one ISOL catcher simulation: geometry, primary beam and its emittance, the
// reaction product, target and catcher materials, six optional thin layers (#1-#3 in front of
// the target, #4-#6 behind it), what is plotted, the reaction and where the production cross
// section comes from (the built-in model, or an excitation function read from a file).
//
// Lengths in mm; the projectile energy in MeV/u; the emittance X, Y [mm], T, P [mrad], L and
// D [%] (beam sigmas).

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "physics/Celement.h"
#include "physics/Compound.h"
#include "physics/Cproj.h"
#include "platform/win/RefusedValues.h"
#include "separator/Beam.h"

class distribution2;

inline constexpr int kCatcherLayerCount = 6;
inline constexpr int kCatcherFrontLayerCount = 3;  // layers #1-#3 stand in front of the target

// What a catcher event returns as its point.
enum CatcherMode { kCatcherReactionPlace = 0, kCatcherFragmentStop = 1, kCatcherProjectileStop = 2 };
// The reaction of the built-in cross section.
enum CatcherReaction { kCatcherFragmentation = 0, kCatcherFusionResidue = 1 };
// Where the production cross section comes from.
enum CatcherCrossSectionSource { kCatcherBuiltInCrossSection = 0, kCatcherExcitationFile = 1 };

class o_isol_catcher {
 public:
  // The defaults: 20, 30, 20, 25 and 30 mm; 7Li 35 MeV/u 1 pnA; 6He; 9Be 2 mm; carbon 10 mm;
  // emittance 1, 5, 1, 5, 0, 0.1; fragment stopping place; minimum size 1 mm; six unused
  // carbon layers of thickness 0.
  o_isol_catcher();
  o_isol_catcher(const o_isol_catcher& source);
  o_isol_catcher& operator=(const o_isol_catcher& source);
  ~o_isol_catcher();

  // Every setting of the source, its excitation file name and a copy of its excitation function.
  void Assign(const o_isol_catcher& source);

  // Drops the excitation file name and function; with a name, keeps a copy of it and returns 1,
  // without one returns 0.
  int SetExcitationFileName(const std::optional<std::string>& name);
  // Reads the named excitation file (relative to the "CrossSections" folder, or a full path)
  // into the excitation function: 1, or a negative code of ExcitationFileErrorText. Every
  // failure leaves no function; the wrong rows of a file of wrong data go to wrongRows (when
  // given).
  int ReadExcitationFile(win::RefusedValues* wrongRows = nullptr);

  bool HasExcitationFile() const { return excitationFile_.has_value(); }
  // The name as stored ("" without file).
  const std::string& ExcitationFileName() const;
  int ExcitationRows() const { return excitationRows_; }
  // E [MeV/u] to production cross section [mb]; null without function.
  const distribution2* ExcitationFunction() const { return excitation_.get(); }

  double sourceTargetDistance = 20.0;
  double targetCatcherDistance = 30.0;
  double targetRadius = 20.0;
  double catcherRadius1 = 25.0;  // at the catcher entrance
  double catcherRadius2 = 30.0;  // at the catcher exit
  Cproj projectile;
  Celement product;
  Compound target;
  Compound catcher;
  BEAM emittance;
  int mode = kCatcherFragmentStop;
  int plotOption = 0;        // 0..4: the axis pairs of the catcher plot
  double minimumSize = 1.0;  // smallest plotted width of a layer [mm]
  std::array<Compound, kCatcherLayerCount> layers;
  std::array<int, kCatcherLayerCount> layerInUse{};
  int reaction = kCatcherFragmentation;
  int crossSectionSource = kCatcherBuiltInCrossSection;

 private:
  void DropExcitationFunction();

  // Invariant: a function only together with a name.
  std::optional<std::string> excitationFile_;
  int excitationRows_ = 0;
  std::unique_ptr<distribution2> excitation_;
};
