#include "dialogs/nuclides/DifCSFileDlg.h"

#include <filesystem>
#include <vector>

#include "dialogs/nuclides/DifferentialCrossSectionPlot.h"
#include "dialogs/nuclides/PanelColors.h"
#include "documents/startup/FileNameTable.h"
#include "physics/FormatText.h"
#include "physics/LocaleFreeNumbers.h"
#include "physics/NumberText.h"
#include "physics/Paths.h"
#include "physics/reactions/ReactionProducts.h"
#include "platform/owl/ApplicationOnly.h"
#include "platform/owl/FileDialogs.h"
#include "platform/owl/HelpPages.h"
#include "platform/owl/LayoutCells.h"
#include "platform/win/Hook.h"
#include "plot/dialogs/PlotDialogServices.h"
#include "plot/recording/RecordedPlot.h"
#include "plot/window/RecordedPlotWindow.h"

namespace {

constexpr int kCountGroup = 17400;
constexpr int kExcitationGroup = 17401;
constexpr int kNoteGroup = 17402;
constexpr const char* kFilter = "Text files (*.txt)|*.txt|Cross section files (*.cs)|*.cs|All files (*.*)|*.*|";
constexpr const char* kHelpPage = "9_6/DifCS/9_6_44_DifCS.pdf";

constexpr const char* kNotes[] = {
    "The Differential Cross Section file (dSigma/dOmega in CMS) is in ASCII format.\nComment strings begin "
    "with \"!\" or \";\"",
    "Two columns, where the 1st is Angle in [degrees], the 2nd is Diff.CS in System of Center mass [mb/sr]",
    "The columns can be separated by a Space, a Comma or a Tabulation. User can put comments also at the end "
    "of data line"};


std::string ExcitationText(double excitation) {
  std::string text = FormatText("%.4f", excitation);
  TrimNumberText(text);
  return text;
}

}  // namespace

T_DifCSFileDlg::T_DifCSFileDlg(TWindow* parent, DifCcross* record, const ReactionCinematiqueDistribution* kinematics,
                               int mode, int resource)
    : TDialog(parent, "Differential cross section file"),
      target_(record),
      kinematics_(std::make_unique<ReactionCinematiqueDistribution>(*kinematics)),
      mode_(mode) {
  (void)resource;
  if (record) record_.CopyFrom(*record);
  // The differential cross sections of a file belong to the entrance channel in its ground
  // state: an excitation of the beam or the target set in the kinematics calculator is dropped.
  if (kinematics_->GetBeam().GetExcitation() > 0 || kinematics_->GetTarget().GetExcitation() > 0) {
    kinematics_->SetEntranceGroundStates();
    kinematics_->AvailableEnergy();
    kinematics_->Fill(static_cast<double>(kinematics_->GetBeam().GetEnergyPerNucleon()));
  }
  fragmentExcitation_ = static_cast<double>(kinematics_->GetFragment().GetExcitation());
  residueExcitation_ = static_cast<double>(kinematics_->GetResidue().GetExcitation());
  record_.Ex1 = fragmentExcitation_;
  record_.Ex2 = residueExcitation_;
  hasData_ = record_.GetOmegaDistribution() != nullptr;

  Place(new TStatic(this, IDC_DIF_REACTION, "reaction"), 0, 0, 0, 3);
  Place(new TButton(this, IDC_DIF_LOAD, "Load from file"), 0, 1, 0);
  Place(new TButton(this, IDC_DIF_VIEW, "View data"), 0, 1, 1);
  Place(new TButton(this, IDC_DIF_CLEAR, "Clear data"), 0, 1, 2);
  Place(new TStatic(this, IDC_DIF_FILE, ""), 0, 2, 0, 3);
  Place(new TGroupBox(this, kCountGroup, "Number of rows"), 0, 3, 0, 3);
  PlaceLabel(this, "Data", {kCountGroup, 0, 0});
  PlaceLabel(this, "Comments", {kCountGroup, 0, 1});
  PlaceLabel(this, "Total", {kCountGroup, 0, 2});
  Place(new TStatic(this, IDC_DIF_DATA, " "), kCountGroup, 1, 0);
  Place(new TStatic(this, IDC_DIF_COMMENTS, " "), kCountGroup, 1, 1);
  Place(new TStatic(this, IDC_DIF_TOTAL, " "), kCountGroup, 1, 2);
  Place(new TGroupBox(this, kExcitationGroup, "Excitation energies of products (MeV)"), 0, 4, 0, 3);
  Place(new TStatic(this, IDC_DIF_FRAGMENT_LABEL, ""), kExcitationGroup, 0, 0);
  PlaceNumberEdit(this, IDC_DIF_FRAGMENT_EXCITATION, "0-9.", 12, {kExcitationGroup, 0, 1});
  Place(new TStatic(this, IDC_DIF_RESIDUE_LABEL, ""), kExcitationGroup, 1, 0);
  PlaceNumberEdit(this, IDC_DIF_RESIDUE_EXCITATION, "0-9.", 12, {kExcitationGroup, 1, 1});
  PlaceLabel(this, "Integrated Cross Section (mb)", {0, 5, 0, 1, 2});
  Place(new TStatic(this, IDC_DIF_INTEGRAL, " "), 0, 5, 2);
  Place(new TGroupBox(this, kNoteGroup, "Note"), 0, 6, 0, 3);
  int row = 0;
  for (const char* note : kNotes) PlaceLabel(this, note, {kNoteGroup, row++, 0});

  new TButton(this, IDC_DIF_PLOTS, "Dif.Cross Section Plots");
  new TButton(this, IDC_DIF_KINEMATICS, "Kinematics Plots");
  new TButton(this, IDC_DIF_MONTE_CARLO, "2D Kinematics (MC)");
  new TButton(this, win::IDOK, "OK");
  new TButton(this, win::IDCANCEL, "Cancel");
  new TButton(this, IDC_DIF_HELP, "Help");

  SetCommandHandler(IDC_DIF_LOAD, [this] { CmLoad(); });
  SetCommandHandler(IDC_DIF_VIEW, [this] { CmView(); });
  SetCommandHandler(IDC_DIF_CLEAR, [this] { CmClear(); });
  SetCommandHandler(IDC_DIF_HELP, [] { OpenHelpPage(kHelpPage); });
  SetCommandHandler(IDC_DIF_PLOTS, [this] { PlotDifferentialCrossSections(); });
  SetCommandHandler(IDC_DIF_KINEMATICS, [this] { PlotReactionKinematics(); });
  SetCommandHandler(IDC_DIF_MONTE_CARLO, [this] { PlotMonteCarloKinematics(); });
}

namespace {

Hook<TwoBodyMonteCarloPlotter> monteCarloPlotHook(
    "Monte Carlo fragment plot of a two-body reaction",
    [](TWindow* owner, const ReactionCinematiqueDistribution&, double, const distribution*, const std::string&) {
      TellOpensOnlyInApplication(owner, "2D Kinematics (MC)");
    });
Hook<ReactionKinematicsPlotter> kinematicsPlotHook(
    "reaction kinematics plot", [](TWindow* owner, const ReactionCinematiqueDistribution&, double) {
      TellOpensOnlyInApplication(owner, "Kinematics Plots");
    });

}  // namespace

void SetTwoBodyMonteCarloPlotter(TwoBodyMonteCarloPlotter plotter) { monteCarloPlotHook.Install(std::move(plotter)); }

void SetReactionKinematicsPlotter(ReactionKinematicsPlotter plotter) { kinematicsPlotHook.Install(std::move(plotter)); }

T_DifCSFileDlg::~T_DifCSFileDlg() = default;

void T_DifCSFileDlg::PlotDifferentialCrossSections() {
  ApplyExcitationEnergies();
  if (!(record_.ComputeThetaDistribution() > 0)) return;  // no distribution: no window
  OpenRecordedPlot(
      [this](RecordedPlot& plot) { return BuildDifferentialCrossSectionPlot(plot, record_, *kinematics_); },
      {.owner = this, .maximised = true});
}

void T_DifCSFileDlg::PlotReactionKinematics() {
  ApplyExcitationEnergies();
  kinematicsPlotHook(this, *kinematics_, static_cast<double>(kinematics_->GetBeam().GetEnergyPerNucleon()));
}

void T_DifCSFileDlg::PlotMonteCarloKinematics() {
  ApplyExcitationEnergies();
  const double E = static_cast<double>(kinematics_->GetBeam().GetEnergyPerNucleon());
  const std::string file = record_.GetFileName() ? std::filesystem::path(*record_.GetFileName()).filename().string()
                                                 : std::string();
  monteCarloPlotHook(this, *kinematics_, E, record_.GetThetaDistribution(), file);
}

std::string T_DifCSFileDlg::CrossSectionsFolder() { return FileNameText(kSlotCrossSectionsFolder); }

void T_DifCSFileDlg::SetupWindow() {
  TDialog::SetupWindow();
  if (hasData_) path_ = record_.FilePath(true);
  const ReactionCinematiqueDistribution& k = *kinematics_;
  ControlById<TStatic>(IDC_DIF_REACTION)
      ->SetText(FormatText("%s (%.1f MeV/u) + ", k.GetBeam().GetName(0).c_str(),
                           static_cast<double>(k.GetBeam().GetEnergyPerNucleon())) +
                FormatText("%s --> ", k.GetTarget().GetName(0).c_str()) + k.GetFragment().GetName(0) +
                FormatText("  ( +%s)", k.GetResidue().GetName(0).c_str()));
  ControlById<TStatic>(IDC_DIF_FRAGMENT_LABEL)->SetText(FormatText("E* of  %s =", k.GetFragment().GetName(0).c_str()));
  ControlById<TStatic>(IDC_DIF_RESIDUE_LABEL)->SetText(FormatText("E* of  %s =", k.GetResidue().GetName(0).c_str()));
  ControlById<TEdit>(IDC_DIF_FRAGMENT_EXCITATION)->SetText(ExcitationText(fragmentExcitation_));
  ControlById<TEdit>(IDC_DIF_RESIDUE_EXCITATION)->SetText(ExcitationText(residueExcitation_));
  if (mode_ == kDifferentialViewMode) {
    GetControl(win::IDOK)->Show(false);
    ControlById<TButton>(win::IDCANCEL)->SetText("Quit");
  }
  UpdateView();
}

void T_DifCSFileDlg::UpdateView() {
  const auto count = [this](int n) { return hasData_ && n >= 0 ? std::to_string(n) : std::string(" "); };
  if (hasData_) {
    ControlById<TStatic>(IDC_DIF_FILE)->SetText(record_.FilePath(false));
    const double integral = record_.GetIntegratedCrossSection();  // [mb]
    ControlById<TStatic>(IDC_DIF_INTEGRAL)->SetText(integral > 0 ? FormatText("%.4g", integral) : " ");
  } else {
    ControlById<TStatic>(IDC_DIF_FILE)->SetText("--- absent ---");
    ControlById<TStatic>(IDC_DIF_INTEGRAL)->SetText(" ");
  }
  ControlById<TStatic>(IDC_DIF_DATA)->SetText(count(counts_.points));
  ControlById<TStatic>(IDC_DIF_COMMENTS)->SetText(count(counts_.commentLines));
  ControlById<TStatic>(IDC_DIF_TOTAL)->SetText(count(counts_.lines));
  for (int id : {IDC_DIF_VIEW, IDC_DIF_CLEAR, IDC_DIF_PLOTS, IDC_DIF_MONTE_CARLO}) GetControl(id)->EnableWindow(hasData_);
}

void T_DifCSFileDlg::CmLoad() {
  win::FileDialogData data;
  data.flags = win::OFN_PATHMUSTEXIST | win::OFN_FILEMUSTEXIST | win::OFN_HIDEREADONLY;
  data.filter = kFilter;
  data.defaultExtension = "txt";
  const FileDialogPaths paths = FillFileDialogPaths(CrossSectionsFolder(), path_);
  data.initialFolder = paths.initialFolder;
  data.fileName = paths.fileName;
  if (TFileOpenDialog(this, data).Execute() != win::IDOK) return;
  path_ = data.fileName;
  const int points = record_.ReadFile(path_, &counts_);
  hasData_ = points >= 1;
  if (hasData_) record_.ComputeThetaDistribution();
  UpdateView();
  if (points < 0) MessageBox("The file cannot be read.", path_, win::MB_OK | win::MB_ICONSTOP);
}

void T_DifCSFileDlg::CmView() {
  std::vector<std::string> lines = {"d Sigma / d Omega [mb/sr] in Center-Of-Mass", " ",
                                    "File: " + record_.FilePath(true), " "};
  if (record_.GetComment()) lines.insert(lines.end(), {"Comment:", *record_.GetComment(), " "});
  if (const distribution2* omega = record_.GetOmegaDistribution())
    for (int i = 0; i <= omega->GetLastIndex(); ++i)
      lines.push_back(FormatText("#%02d\t %6.2f \t %.3g", i + 1, omega->GetX(i), omega->GetValue(i)));
  lines.insert(lines.end(), {" ", " ", FormatText("Integrated Cross Section: %.4g mb", record_.GetIntegratedCrossSection())});
  OpenTextLinesWindow(this, "Differential Cross section", lines);
}

void T_DifCSFileDlg::CmClear() {
  hasData_ = false;
  record_.Clear();
  counts_ = {0, 0, 0};
  UpdateView();
}

void T_DifCSFileDlg::ApplyExcitationEnergies() {
  const auto typed = [this](int id) { return ReadLeadingNumber(ControlById<TEdit>(id)->GetText(), 69); };
  const double fragment = typed(IDC_DIF_FRAGMENT_EXCITATION);  // [MeV]
  const double residue = typed(IDC_DIF_RESIDUE_EXCITATION);
  const bool changed = fragment != static_cast<double>(kinematics_->GetFragment().GetExcitation()) ||
                       residue != static_cast<double>(kinematics_->GetResidue().GetExcitation());
  record_.Ex1 = fragment;
  record_.Ex2 = residue;
  if (!changed) return;
  kinematics_->SetProductExcitations(fragment, residue);
  kinematics_->AvailableEnergy();
  kinematics_->Fill(static_cast<double>(kinematics_->GetBeam().GetEnergyPerNucleon()));
}

void T_DifCSFileDlg::CmOk() {
  ApplyExcitationEnergies();
  if (target_) target_->CopyFrom(record_);
  Destroy(win::IDOK);
}

void T_DifCSFileDlg::CmCancel() {
  kinematics_->SetProductExcitations(fragmentExcitation_, residueExcitation_);
  Destroy(win::IDCANCEL);
}

std::optional<TCtlColors> T_DifCSFileDlg::EvCtlColor(TControl*, TCtlColorKind kind) { return FileDialogPanelColors(kind); }
