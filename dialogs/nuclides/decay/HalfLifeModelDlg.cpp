#include "dialogs/nuclides/decay/HalfLifeModelDlg.h"

#include <cmath>

#include "dialogs/models/ModelDialogPictures.h"
#include "dialogs/nuclides/decay/DecayPictures.h"
#include "models/DecayCalculators.h"
#include "models/DecaySystematics.h"
#include "models/NuclideHalfLife.h"
#include "numerics/NoValue.h"
#include "physics/FormatText.h"
#include "physics/reactions/NuclideProperties.h"
#include "physics/reactions/FissionBarrier.h"
#include "platform/owl/LayoutCells.h"
#include "plot/chains/DatabasePlotKinds.h"
#include "plot/maps/HalfLifeMaps.h"
#include "settings/MechanismOptions.h"

namespace {

constexpr int kDecayValues = 10;  // the values array of GetDecayModeText
constexpr int kQAlphaSlot = 4;
constexpr int kQAlphaOverBarrierSlot = 5;
constexpr int kLowestZWithModels = 3;
constexpr double kDatabaseStable_s = 9e19;
constexpr int kModelValueRowsGroup = IDC_MODEL_GROUP;
constexpr int kResultGroup = 7375;
constexpr int kResultRow = 2;

}  // namespace

THalfLifeModelDlg::THalfLifeModelDlg(TWindow* parent, const std::string& caption, int resource, int& setting,
                                     std::vector<std::string> models)
    : TDecayCalculatorDlg(parent, caption, resource), setting_(setting), models_(std::move(models)) {
  RestoreOnQuit(setting_);
  const int g = kPropertiesGroup;
  AddStatePicture(IDC_DECAY_BOUND_PICTURE, kPictureDecayBound, "bound", {g, 4, 0});
  AddStatePicture(IDC_DECAY_UNBOUND_PICTURE, kPictureDecayUnbound, "Particle unbound", {g, 4, 2});
  Place(new TGroupBox(this, kResultGroup, "Result"), 0, kResultRow, 1, 2);
  PlaceLabel(this, "Model =", {kResultGroup, 0, 0});
  Place(new TStatic(this, IDC_MODEL_IN_USE, ""), kResultGroup, 0, 1);
  PlaceLabel(this, "Final result, sec", {kResultGroup, 1, 0});
  Place(new TStatic(this, IDC_MODEL_RESULT, ""), kResultGroup, 1, 1);
  AddButtons(kResultRow);
  new TGlyphButton(this, IDC_MODEL_PLOT, "Plot", kPictureModelPlot, kPictureModelPlotDisabled);
  SetCommandHandler(IDC_MODEL_PLOT, [this] { PlotMap(); });
}

void THalfLifeModelDlg::AddModelRows(const std::string& groupCaption) {
  Place(new TGroupBox(this, kModelValueRowsGroup, groupCaption), 0, 1, 0, 3);
  for (int m = 0; m < GetModelCount(); ++m) {
    Place(new TRadioButton(this, IDC_MODEL_FIRST_RADIO + m, models_[static_cast<std::size_t>(m)]),
          kModelValueRowsGroup, m, 0);
    Place(new TStatic(this, IDC_MODEL_FIRST_VALUE + m, ""), kModelValueRowsGroup, m, 1);
    SetCommandHandler(IDC_MODEL_FIRST_RADIO + m, [this] { CmModelChosen(); });
  }
}

void THalfLifeModelDlg::ShowSettings() {
  for (int m = 0; m < GetModelCount(); ++m)
    ControlById<TRadioButton>(IDC_MODEL_FIRST_RADIO + m)->SetChecked(m == setting_);
}

void THalfLifeModelDlg::CmModelChosen() {
  ChangeSetting([this] {
    for (int m = 0; m < GetModelCount(); ++m)
      if (ControlById<TRadioButton>(IDC_MODEL_FIRST_RADIO + m)->IsChecked()) {
        setting_ = m;
        return;
      }
  });
}

void THalfLifeModelDlg::ShowResults() {
  const Celement& nucleus = GetTypedNucleus();
  std::string modeText;
  double values[kDecayValues];
  GetDecayModeText(nucleus, &modeText, values);
  SetText(IDC_DECAY_MODE_TEXT, modeText);
  ShowEnergies(nucleus, values);

  alphaState_ = EmissionStateOf(values[kQAlphaSlot], values[kQAlphaOverBarrierSlot]);
  ShowStatePictures(alphaState_, IDC_DECAY_BOUND_PICTURE, IDC_DECAY_UNBOUND_PICTURE);
  const bool modelsShown = alphaState_ == kEmissionThroughBarrier && nucleus.GetZ() >= kLowestZWithModels;
  for (int m = 0; m < GetModelCount(); ++m) {
    ShowControl(IDC_MODEL_FIRST_VALUE + m, modelsShown);
    if (modelsShown) SetText(IDC_MODEL_FIRST_VALUE + m, ModelValueText(nucleus, ModelHalfLife(nucleus, m), m));
  }
  double error = 0.0;
  ShowDatabaseHalfLife(EstimatedHalfLife(nucleus, kEstimateDatabase, false, error));
  ShowFinalResult(nucleus, alphaState_, setting_);
}

void THalfLifeModelDlg::PlotModelInUse(int plotKind) const {
  const auto models = static_cast<int>(DatabasePlotTextsOf(plotKind).firstList.size());
  if (setting_ >= 0 && setting_ < models) DatabasePlotMemory.firstSet[static_cast<std::size_t>(plotKind)] = setting_;
}

// --- Alpha decay

namespace {

constexpr int kAlphaDatabaseModel = 4;
constexpr int kAlphaTableModel = 0;
constexpr int IDC_ALPHA_DATABASE = 7314;

}  // namespace

TAlphaDecayDlg::TAlphaDecayDlg(TWindow* parent, int resource)
    : THalfLifeModelDlg(parent, "Alpha decay", resource, MechanismOptions.decayModels.alphaModel,
                        {"0 - Table of calculated half-lives (Q-alpha from 6 MeV on)",
                         "1 - Systematics in Z^0.6 / sqrt(Q) [Phys. Rev. C 46 (1992) 811]",
                         "2 - Systematics in Z / sqrt(Q), second set",
                         "3 - Universal decay law [Phys. Rev. Lett. 103 (2009) 072501]"}) {
  const int g = kPropertiesGroup;
  PlaceLabel(this, "Q_alpha", {g, 2, 0});
  Place(new TStatic(this, IDC_DECAY_ENERGY1, ""), g, 2, 1);
  PlaceLabel(this, "Q_alpha - CB", {g, 3, 0});
  Place(new TStatic(this, IDC_DECAY_ENERGY2, ""), g, 3, 1);
  PlaceLabel(this, "MeV", {g, 2, 2});
  PlaceLabel(this, "MeV", {g, 3, 2});
  AddModelRows("Alpha decay half-life, sec.   Equations. Current set mass model will be used  for Qa");
  PlaceLabel(this, "Experimental half-life value, sec", {IDC_MODEL_GROUP, GetModelCount(), 0});
  Place(new TStatic(this, IDC_ALPHA_DATABASE, ""), IDC_MODEL_GROUP, GetModelCount(), 1);
}

double TAlphaDecayDlg::ModelHalfLife(const Celement& nucleus, int model) const {
  return ShownAlphaDecayHalfLife(nucleus, model);
}

std::string TAlphaDecayDlg::ModelValueText(const Celement& nucleus, double T, int model) const {
  if (T > 0) return FormatText("%.1e", T);
  // The table model lacks the nucleus (bin/alpha_halflives.ltime missing, a nucleus of another
  // mass model, an alpha decay never measured below its calculated values): said in words, which
  // the final result reads back.
  return model == kAlphaTableModel && T == kNoValue ? AlphaDecayNoValueReason(nucleus, model) : " ";
}

void TAlphaDecayDlg::ShowEnergies(const Celement&, const double* values) {
  SetText(IDC_DECAY_ENERGY1, DecayValueText("%.3f", values[kQAlphaSlot]));
  SetText(IDC_DECAY_ENERGY2, DecayValueText("%.3f", values[kQAlphaOverBarrierSlot]));
}

void TAlphaDecayDlg::ShowDatabaseHalfLife(double T) {
  SetText(IDC_ALPHA_DATABASE, T > kDatabaseStable_s ? "stable" : T > 0 ? FormatText("%.1e", T) : "?");
}

void TAlphaDecayDlg::ShowFinalResult(const Celement&, int state, int model) {
  SetText(IDC_MODEL_IN_USE, FormatText("%d", model));
  std::string result = state == kEmissionBound ? "stable" : "a-unbound";
  if (state == kEmissionThroughBarrier) {
    const int id = model == kAlphaDatabaseModel ? IDC_ALPHA_DATABASE : IDC_MODEL_FIRST_VALUE + model;
    result = model >= 0 && model <= kAlphaDatabaseModel ? GetTextOf(id) : " ";
  }
  SetText(IDC_MODEL_RESULT, result);
}

void TAlphaDecayDlg::PlotMap() {
  PlotModelInUse(kDatabasePlotAlphaDecay);
  PlotAlphaHalfLifeMap(this, &GetTypedNucleus());
}

// --- Spontaneous fission

namespace {

constexpr double kFissionStable_s = 9e29;
constexpr const char* kFissionModelLabels[] = {"1", "2", "3-1", "3-2", "Max", "IJMPE"};

// log10 of a half-life [s] in years.
std::string LogYearsText(double T) { return FormatText("%.2f", std::log10(T * kYearsPerSecond)); }

}  // namespace

TSpontaneousDlg::TSpontaneousDlg(TWindow* parent, int resource)
    : THalfLifeModelDlg(parent, "Spontaneous Fission", resource, MechanismOptions.decayModels.spontaneousFissionModel,
                        {"Formula 1 (eq. 1) [Nucl. Phys. A 759 (2005) 64]",
                         "Formula 2 (eq. 2) [Nucl. Phys. A 759 (2005) 64]",
                         "Formula 3-1 (eq. 3) [Nucl. Phys. A 759 (2005) 64]",
                         "Formula 3-2 (eq. 3) [Nucl. Phys. A 759 (2005) 64]",
                         "Maximum value of all above formulas (recommended)",
                         "Fit with the fission barrier [Int. J. Mod. Phys. E]"}) {
  const int g = kPropertiesGroup;
  PlaceLabel(this, "Q_symmetr =", {g, 2, 0});
  Place(new TStatic(this, IDC_DECAY_ENERGY1, ""), g, 2, 1);
  PlaceLabel(this, "Fission barrier =", {g, 3, 0});
  Place(new TStatic(this, IDC_DECAY_ENERGY2, ""), g, 3, 1);
  PlaceLabel(this, "MeV", {g, 2, 2});
  PlaceLabel(this, "MeV", {g, 3, 2});
  PlaceLabel(this, "Z^2/A=", {g, 2, 3});
  Place(new TStatic(this, IDC_FISSION_Z2A, ""), g, 2, 4);
  AddModelRows("Spontaneous Fission half-life, sec");
  const int row = GetModelCount();
  PlaceLabel(this, "Database, sec   /   log10 T (years)", {IDC_MODEL_GROUP, row, 0});
  Place(new TStatic(this, IDC_FISSION_DATABASE, ""), IDC_MODEL_GROUP, row, 1);
  Place(new TStatic(this, IDC_FISSION_DATABASE_LOG, ""), IDC_MODEL_GROUP, row, 2);
  PlaceLabel(this, "log10 T (years)", {kResultGroup, 2, 0});
  Place(new TStatic(this, IDC_FISSION_RESULT_LOG, ""), kResultGroup, 2, 1);
}

double TSpontaneousDlg::ModelHalfLife(const Celement& nucleus, int model) const {
  return SpontaneousFissionHalfLife(nucleus, model);
}

std::string TSpontaneousDlg::ModelValueText(const Celement& nucleus, double T, int model) const {
  if (T > kFissionStable_s) return "stable";
  if (T > 0) return FormatText("%.1e", T);
  // A formula without a value says why.
  const std::string reason = SpontaneousFissionNoValueReason(nucleus, model);
  return reason.empty() ? " " : reason;
}

void TSpontaneousDlg::ShowEnergies(const Celement& nucleus, const double*) {
  SetText(IDC_DECAY_ENERGY1, FormatText("%.2f", SymmetricFissionQ(nucleus)));
  SetText(IDC_DECAY_ENERGY2, FormatText("%.2f", FissionBarrierOf(nucleus, 0, -1, -1, false)));
  const double A = nucleus.GetAReal();
  SetText(IDC_FISSION_Z2A, A > 0 ? FormatText("%.1f", nucleus.GetZAsReal() * nucleus.GetZAsReal() / A) : " ");
}

void TSpontaneousDlg::ShowDatabaseHalfLife(double T) {
  const bool stable = T > kDatabaseStable_s;
  SetText(IDC_FISSION_DATABASE, stable ? "stable" : T > 0 ? FormatText("%.1e", T) : "?");
  SetText(IDC_FISSION_DATABASE_LOG, stable ? "stable" : T > 0 ? LogYearsText(T) : "?");
}

void TSpontaneousDlg::ShowFinalResult(const Celement& nucleus, int state, int model) {
  const bool labelled = model >= 0 && model < static_cast<int>(std::size(kFissionModelLabels));
  SetText(IDC_MODEL_IN_USE, labelled ? kFissionModelLabels[model] : " ");
  std::string seconds = "unbound", years = "unbound";
  if (state == kEmissionThroughBarrier) {
    const double T = SpontaneousFissionHalfLife(nucleus, model);
    if (T > kFissionStable_s) state = kEmissionBound;
    seconds = T > 0 ? FormatText("%.1e", T) : ModelValueText(nucleus, T, model);
    years = T > 0 ? LogYearsText(T) : " ";
  }
  if (state == kEmissionBound) seconds = years = "stable";
  SetText(IDC_MODEL_RESULT, seconds);
  SetText(IDC_FISSION_RESULT_LOG, years);
}

void TSpontaneousDlg::PlotMap() {
  PlotModelInUse(kDatabasePlotFission);
  PlotFissionHalfLifeMap(this, &GetTypedNucleus());
}
