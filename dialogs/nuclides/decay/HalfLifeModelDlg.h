#pragma once
// THalfLifeModelDlg: the calculators that choose one half-life model among several (alpha
// decay and spontaneous fission). For the nucleus of the cells they show the decay-mode text,
// two energies, the partial half-life of every model, the database half-life and the final
// result of the model in use; a radio button per model sets the model of the whole program at
// once ("Quit" puts the model of the opening back). Nothing is shown for a nucleus whose
// alpha decay is closed (bound picture, "stable") or open above the barrier (unbound picture).

#include <string>
#include <vector>

#include "dialogs/nuclides/decay/DecayCalculatorDlg.h"

enum HalfLifeModelIds : int {
  IDC_DECAY_ENERGY1 = 7370,
  IDC_DECAY_ENERGY2 = 7371,
  IDC_MODEL_GROUP = 17360,
  IDC_MODEL_FIRST_RADIO = 7361,
  IDC_MODEL_FIRST_VALUE = 7310,
  IDC_MODEL_IN_USE = 7373,
  IDC_MODEL_RESULT = 7372,
  IDC_MODEL_PLOT = 7374,
};

class THalfLifeModelDlg : public TDecayCalculatorDlg {
 public:
  // setting: the program's model setting this dialog chooses; models: the radio captions.
  THalfLifeModelDlg(TWindow* parent, const std::string& caption, int resource, int& setting,
                    std::vector<std::string> models);

  int GetModelCount() const { return static_cast<int>(models_.size()); }
  // State of the alpha channel of the last results: 1 bound, 0 through the barrier, -1 unbound.
  int GetAlphaState() const { return alphaState_; }

 protected:
  void ShowSettings() override;
  void ShowResults() override;
  // The partial half-life of a model [s].
  virtual double ModelHalfLife(const Celement& nucleus, int model) const = 0;
  // The text of a model's half-life T [s] for the nucleus.
  virtual std::string ModelValueText(const Celement& nucleus, double T, int model) const = 0;
  // The two energies of the nucleus; decayValues: those of GetDecayModeText.
  virtual void ShowEnergies(const Celement& nucleus, const double* decayValues) = 0;
  // The database half-life [s] (-777 none).
  virtual void ShowDatabaseHalfLife(double T) = 0;
  // The model in use and the final result.
  virtual void ShowFinalResult(const Celement& nucleus, int state, int model) = 0;
  // Opens the half-life map of the models.
  virtual void PlotMap() = 0;
  // The plot of that kind (DatabasePlotKind) starts from the model in use: the plot lists the
  // models in their order.
  void PlotModelInUse(int plotKind) const;

  // Adds the model rows; the calculators add their own rows below (from row GetModelCount()).
  void AddModelRows(const std::string& groupCaption);
  int Setting() const { return setting_; }

 private:
  void CmModelChosen();

  int& setting_;
  std::vector<std::string> models_;
  int alphaState_ = 0;
};

// TAlphaDecayDlg (resource 1061): models 0 to 3 of AlphaDecayHalfLife, 4 the database;
// Q-alpha and Q-alpha - CB.
class TAlphaDecayDlg : public THalfLifeModelDlg {
 public:
  explicit TAlphaDecayDlg(TWindow* parent, int resource = kAlphaDecayResource);

 protected:
  double ModelHalfLife(const Celement& nucleus, int model) const override;
  std::string ModelValueText(const Celement& nucleus, double T, int model) const override;
  void ShowEnergies(const Celement& nucleus, const double* decayValues) override;
  void ShowDatabaseHalfLife(double T) override;
  void ShowFinalResult(const Celement& nucleus, int state, int model) override;
  void PlotMap() override;
};

enum SpontaneousFissionIds : int {
  IDC_FISSION_DATABASE = 7335,
  IDC_FISSION_DATABASE_LOG = 7336,
  IDC_FISSION_Z2A = 7395,
  IDC_FISSION_RESULT_LOG = 7397,
};

// TSpontaneousDlg (resource 1063): formulas 0 to 5 of SpontaneousFissionHalfLife; the energy
// of symmetric fission and the fission barrier, Z^2/A, the result also as log10 T [years].
class TSpontaneousDlg : public THalfLifeModelDlg {
 public:
  explicit TSpontaneousDlg(TWindow* parent, int resource = kSpontaneousFissionResource);

 protected:
  double ModelHalfLife(const Celement& nucleus, int model) const override;
  std::string ModelValueText(const Celement& nucleus, double T, int model) const override;
  void ShowEnergies(const Celement& nucleus, const double* decayValues) override;
  void ShowDatabaseHalfLife(double T) override;
  void ShowFinalResult(const Celement& nucleus, int state, int model) override;
  void PlotMap() override;
};
