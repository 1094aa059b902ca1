#pragma once
// T_DifCSFileDlg ("Differential cross section file"): a user angular distribution
// (dSigma/dOmega [mb/sr] in the centre-of-mass system) attached to a two-body reaction. The
// user loads it from a text file, views or clears it and sets the excitation energies [MeV]
// of the two products. Mode 0 edits the record of a cross-section row (OK writes it back);
// mode 1 stands alone beside the two-body kinematics utility (no OK, Cancel reads "Quit").

#include <functional>
#include <memory>
#include <string>

#include "models/DifCcross.h"
#include "platform/owl/Dialog.h"

class ReactionCinematiqueDistribution;
class distribution;

inline constexpr int kDifferentialFileResource = 17488;
inline constexpr int kDifferentialEditMode = 0;
inline constexpr int kDifferentialViewMode = 1;

enum DifferentialFileDialogIds : int {
  IDC_DIF_REACTION = 17306,
  IDC_DIF_LOAD = 17481,
  IDC_DIF_VIEW = 17482,
  IDC_DIF_CLEAR = 17495,
  IDC_DIF_FILE = 17483,
  IDC_DIF_DATA = 17486,
  IDC_DIF_COMMENTS = 17394,
  IDC_DIF_TOTAL = 17393,
  IDC_DIF_FRAGMENT_LABEL = 17308,
  IDC_DIF_RESIDUE_LABEL = 17309,
  IDC_DIF_FRAGMENT_EXCITATION = 17310,
  IDC_DIF_RESIDUE_EXCITATION = 17311,
  IDC_DIF_INTEGRAL = 17301,
  IDC_DIF_PLOTS = 17302,
  IDC_DIF_KINEMATICS = 17307,
  IDC_DIF_MONTE_CARLO = 17312,
  IDC_DIF_HELP = 9,
};

// The Monte Carlo fragment plot of a two-body reaction with the user's centre-of-mass
// dSigma/dTheta [deg] from angularFile; the application installs it (the plot lives with the
// kinematics tools). Without the application the button says that the plot opens only there.
using TwoBodyMonteCarloPlotter =
    std::function<void(TWindow* owner, const ReactionCinematiqueDistribution& kinematics, double beamEnergy,
                       const distribution* cmAngular, const std::string& angularFile)>;
void SetTwoBodyMonteCarloPlotter(TwoBodyMonteCarloPlotter plotter);

// The reaction kinematics plot of the two-body reaction (laboratory angles and energies of
// both products) at the beam energy [MeV/u], in the production target; the application
// installs it (the plot lives with the kinematics tools). Without the application the button
// says that the plot opens only there.
using ReactionKinematicsPlotter =
    std::function<void(TWindow* owner, const ReactionCinematiqueDistribution& kinematics, double beamEnergy)>;
void SetReactionKinematicsPlotter(ReactionKinematicsPlotter plotter);

class T_DifCSFileDlg : public TDialog {
 public:
  // record: the caller's record (written on OK; may be null); kinematics: copied.
  T_DifCSFileDlg(TWindow* parent, DifCcross* record, const ReactionCinematiqueDistribution* kinematics, int mode,
                 int resource = kDifferentialFileResource);
  ~T_DifCSFileDlg() override;

  void SetupWindow() override;
  void CmOk() override;
  void CmCancel() override;
  std::optional<TCtlColors> EvCtlColor(TControl* control, TCtlColorKind kind) override;

  // The typed excitation energies into the kinematics copy and the record.
  void ApplyExcitationEnergies();
  void UpdateView();
  void CmLoad();
  void CmView();
  void CmClear();
  // The four panes of the distribution beside an isotropic one (nothing without data).
  void PlotDifferentialCrossSections();
  // "Kinematics Plots": the reaction kinematics plot with the typed excitation energies,
  // through the installed plotter.
  void PlotReactionKinematics();
  // "2D Kinematics (MC)": the fragment plot with this distribution, through the installed plotter.
  void PlotMonteCarloKinematics();

  bool HasData() const { return hasData_; }
  const DifCcross& Record() const { return record_; }
  const ReactionCinematiqueDistribution& Kinematics() const { return *kinematics_; }

 private:
  // The folder the record's file names are relative to.
  static std::string CrossSectionsFolder();

  DifCcross record_;
  DifCcross* target_;
  std::unique_ptr<ReactionCinematiqueDistribution> kinematics_;
  double fragmentExcitation_ = 0;  // [MeV] at construction (Cancel restores them)
  double residueExcitation_ = 0;
  int mode_;
  bool hasData_ = false;
  std::string path_;
  DifferentialFileCounts counts_{-1, -1, -1};
};
