/*
 * Estimates the half-life for the emission of a chosen cluster and lists measured decays with the
 * radius that reproduces each. The constructor builds the controls and loads the cluster from the
 * shared decay settings, and ShowSettings fills the input cells. Edits go through ChangeSetting
 * into those settings or into excitation_. ShowResults recomputes the estimate and derives the
 * texts and pictures from it, then lets ShowMeasuredDecays refill the list if the code has
 * changed. The chosen cluster stays in cluster_ until CmOk writes it to the settings.
 */
#include "dialogs/nuclides/decay/ClusterRADlg.h"

#include <QWidget>
#include <cmath>

#include "dialogs/nuclides/decay/DecayPictures.h"
#include "dialogs/nuclides/decay/ProtonRADlg.h"
#include "models/ClusterDecayReferences.h"
#include "physics/FormatText.h"
#include "physics/Globals.h"
#include "physics/LocaleFreeNumbers.h"
#include "physics/NumberText.h"
#include "platform/owl/LayoutCells.h"
#include "platform/owl/ListWindow.h"
#include "settings/MechanismOptions.h"

namespace {

constexpr int kClusterGroup = 7953;
constexpr int kResidueGroup = 7954;
constexpr int kSettingsGroup = 7955;
constexpr int kCodeGroup = 17360;
constexpr int kMeasuredGroup = 7960;
constexpr int kMeasuredListWidth = 600;   // [pixels]
constexpr int kMeasuredListHeight = 150;  // [pixels]
constexpr int kCellCharacters = 15;
constexpr int kNameStyle = 0;

// A cell read as typed, at most 15 characters.
double CellValue(const std::string& text) { return ReadLeadingNumber(text, kCellCharacters); }

}  // namespace

TClusterRADlg::TClusterRADlg(TWindow* parent, int resource)
    : TDecayCalculatorDlg(parent, "Cluster Radioactivity", resource) {
  auto& s = MechanismOptions.decayModels;
  // Code and radius are edited directly in the shared settings, so the values are registered here,
  // before a handler can alter them.
  RestoreOnQuit(s.clusterCode);
  RestoreOnQuit(s.clusterRadius);
  RestoreOnQuit(s.clusterZ);
  RestoreOnQuit(s.clusterA);
  // The settings keep Z and A while Set takes the neutron number second: Z 6 and A 14 are passed
  // as 6, 8, 6.
  cluster_.Set(s.clusterZ, s.clusterA - s.clusterZ, s.clusterZ);
  cluster_.SetElementFlag(1);

  Place(new TGroupBox(this, kClusterGroup, "Cluster (Lighter product)"), 0, 1, 0);
  Place(new TStatic(this, IDC_CLUSTER_NAME, ""), kClusterGroup, 0, 0);
  Place(new TButton(this, IDC_CLUSTER_CHOOSE, "Choose"), kClusterGroup, 0, 1);
  Place(new TGroupBox(this, kResidueGroup, "Residue (Heavier product)"), 0, 1, 1);
  Place(new TStatic(this, IDC_CLUSTER_RESIDUE, ""), kResidueGroup, 0, 0);
  PlaceLabel(this, "Excitation energy", {kResidueGroup, 1, 0});
  // The excitation filter admits a minus sign; the one for the radius further down does not.
  PlaceNumberEdit(this, IDC_CLUSTER_EXCITATION, " 0-9. -", kCellCharacters, {kResidueGroup, 1, 1});
  PlaceLabel(this, "MeV", {kResidueGroup, 1, 2});

  const int p = kPropertiesGroup;
  PlaceLabel(this, "Q_cluster", {p, 2, 0});
  Place(new TStatic(this, IDC_CLUSTER_Q, ""), p, 2, 1);
  PlaceLabel(this, "Q_cluster - CB", {p, 3, 0});
  Place(new TStatic(this, IDC_CLUSTER_Q_OVER_BARRIER, ""), p, 3, 1);
  PlaceLabel(this, "MeV", {p, 2, 2});
  PlaceLabel(this, "MeV", {p, 3, 2});
  // The pictures are registered before the two AddStatePicture calls name them.
  RegisterDecayPictures();
  AddStatePicture(IDC_DECAY_BOUND_PICTURE, kPictureDecayBound, "bound", {p, 4, 0});
  AddStatePicture(IDC_DECAY_UNBOUND_PICTURE, kPictureDecayUnbound, "Particle unbound", {p, 4, 2});

  Place(new TGroupBox(this, kSettingsGroup, "Barrier penetration at L = 0"), 0, 2, 0, 2);
  const int g = kSettingsGroup;
  PlaceLabel(this, "R = ", {g, 0, 0});
  PlaceNumberEdit(this, IDC_CLUSTER_RADIUS, " 0-9.", kCellCharacters, {g, 0, 1});
  PlaceLabel(this, "fm", {g, 0, 2});
  Place(new TGroupBox(this, kCodeGroup, "Code"), g, 0, 3);
  Place(new TRadioButton(this, IDC_CLUSTER_CODE_TUNNEL, "0 - tunnel_f"), kCodeGroup, 0, 0);
  Place(new TRadioButton(this, IDC_CLUSTER_CODE_PROTON, "1 - proton_f"), kCodeGroup, 0, 1);
  Place(new TButton(this, IDC_DECAY_ABOUT, "About"), g, 0, 4);
  PlaceLabel(this, "Log10[ T1/2(sec) ]", {g, 1, 0, 1, 2});
  Place(new TStatic(this, IDC_CLUSTER_LOG_HALFLIFE, ""), g, 1, 2);
  Place(new TGroupBox(this, kMeasuredGroup, "Measured cluster decays (NUBASE2020) and the R that reproduces each"), 0,
        3, 0, 2);
  measuredDecays_ = Place(new TListWindow(this, IDC_CLUSTER_MEASURED_DECAYS), kMeasuredGroup, 0, 0);
  // The list asks for its texts by item and column. The bounds checks answer with an empty text
  // when an item has no row behind it, as can happen while measuredRows_ is being rebuilt and the
  // list still has its old items.
  measuredDecays_->SetDispInfoHandler([this](int item, int subItem) {
    const auto row = static_cast<std::size_t>(item);
    return row < measuredRows_.size() && subItem < 4 ? measuredRows_[row][static_cast<std::size_t>(subItem)]
                                                      : std::string();
  });
  AddButtons(4);

  SetChangeHandler(IDC_CLUSTER_RADIUS, [this] {
    ChangeSetting([this] { MechanismOptions.decayModels.clusterRadius = CellValue(GetTextOf(IDC_CLUSTER_RADIUS)); });
  });
  SetChangeHandler(IDC_CLUSTER_EXCITATION,
                   [this] { ChangeSetting([this] { excitation_ = CellValue(GetTextOf(IDC_CLUSTER_EXCITATION)); }); });
  // Both radio buttons share this handler, which looks only at the first: checked means code 0,
  // otherwise code 1.
  const auto code = [this] {
    ChangeSetting([this] {
      MechanismOptions.decayModels.clusterCode =
          ControlById<TRadioButton>(IDC_CLUSTER_CODE_TUNNEL)->IsChecked() ? 0 : 1;
    });
  };
  SetCommandHandler(IDC_CLUSTER_CODE_TUNNEL, code);
  SetCommandHandler(IDC_CLUSTER_CODE_PROTON, code);
  SetCommandHandler(IDC_CLUSTER_CHOOSE, [this] { CmChooseCluster(); });
  SetCommandHandler(IDC_DECAY_ABOUT, [this] { ShowAboutCodes(this); });
}

void TClusterRADlg::ShowSettings() {
  const auto& s = MechanismOptions.decayModels;
  ShowControl(IDC_DECAY_MODE_TEXT, false);  // no decay-mode text here
  // The excitation is not among the stored settings, so it starts at 0 each time they are shown;
  // member and cell are set together to stay in step.
  excitation_ = 0.0;
  SetText(IDC_CLUSTER_EXCITATION, "0");
  std::string radius = FormatText("%.4f", s.clusterRadius);
  TrimNumberText(radius);
  SetText(IDC_CLUSTER_RADIUS, radius);
  ControlById<TRadioButton>(IDC_CLUSTER_CODE_TUNNEL)->SetChecked(s.clusterCode == 0);
  ControlById<TRadioButton>(IDC_CLUSTER_CODE_PROTON)->SetChecked(s.clusterCode == 1);
}

void TClusterRADlg::ShowResults() {
  SetText(IDC_DECAY_MASSES_TEXT, DecayMassesText());
  // The estimate comes before the texts below, which all read it through e. With an invalid
  // residue they show "wrong" or a blank instead of numbers.
  estimate_ = EstimateClusterEmission(GetTypedNucleus(), cluster_, excitation_,
                                      MechanismOptions.decayModels.clusterRadius);
  const ClusterEmissionEstimate& e = estimate_;
  SetText(IDC_CLUSTER_NAME, cluster_.GetName(kNameStyle));
  SetText(IDC_CLUSTER_RESIDUE, e.residueValid ? e.residue.GetName(kNameStyle) : "wrong");
  SetText(IDC_CLUSTER_Q, e.residueValid ? FormatText("%.2f", e.Q) : " ");
  // Negative when Q lies below the barrier: a Q of 30 MeV against 50 MeV shows as -20.00.
  SetText(IDC_CLUSTER_Q_OVER_BARRIER, e.residueValid ? FormatText("%.2f", e.Q - e.barrier) : " ");
  // The half-life field is visible only for a valid residue and emission through the barrier; if
  // the half-life itself is unknown there, the field is visible but blank.
  const bool shown = e.residueValid && e.state == kEmissionThroughBarrier;
  ShowControl(IDC_CLUSTER_LOG_HALFLIFE, shown);
  SetText(IDC_CLUSTER_LOG_HALFLIFE, shown && e.halfLifeKnown ? FormatText("%.2f", e.log10HalfLife) : " ");
  ShowStatePictures(e.state, IDC_DECAY_BOUND_PICTURE, IDC_DECAY_UNBOUND_PICTURE);
  ShowMeasuredDecays();
}

// Rebuilds the list only when the code differs from the one it was built with, as the rows do not
// depend on the typed nucleus or the radius. measuredRowsCode_ therefore has to start at a value
// that is no code. A call before the list is created returns without storing the code, so a later
// call still fills it.
void TClusterRADlg::ShowMeasuredDecays() {
  const int code = MechanismOptions.decayModels.clusterCode;
  if (code == measuredRowsCode_ || !measuredDecays_->IsCreated()) return;
  measuredRowsCode_ = code;
  // The columns are inserted once; later rebuilds replace only the rows.
  if (measuredDecays_->GetColumnCount() == 0) {
    measuredDecays_->GetWidget()->setMinimumSize(kMeasuredListWidth, kMeasuredListHeight);
    // Gives 148 pixels a column, 592 for the four, which leaves 8 of the list's 600 free.
    const int width = kMeasuredListWidth / 4 - 2;
    measuredDecays_->InsertColumn(0, {"Parent", width, TListWindColumn::Left});
    measuredDecays_->InsertColumn(1, {"Cluster", width, TListWindColumn::Left});
    measuredDecays_->InsertColumn(2, {"Log10[ T1/2(sec) ]", width, TListWindColumn::Right});
    measuredDecays_->InsertColumn(3, {"R (fm)", width, TListWindColumn::Right});
  }
  measuredRows_.clear();
  for (const MeasuredClusterDecay& d : MeasuredClusterDecays()) {
    const double r0 = ReproducingClusterRadius(d);
    // The order of these four texts is that of the columns, because the list's text handler uses
    // the column number as index. A NaN radius, where none reproduces the decay, becomes "-".
    measuredRows_.push_back({Celement(d.parentZ, d.parentA - d.parentZ).GetName(kNameStyle),
                             Celement(d.clusterZ, d.clusterA - d.clusterZ).GetName(kNameStyle),
                             FormatText("%.2f", Log10PartialHalfLife(d)),
                             std::isnan(r0) ? std::string("-") : FormatText("%.3f", r0)});
  }
  measuredDecays_->DeleteAllItems();
  // Inserting at the top reverses the order, so the rows are walked backwards: for A, B, C the
  // list gets C, then B above it, then A. Items and measuredRows_ must agree in order, since the
  // handler looks a row up by item number.
  for (auto row = measuredRows_.rbegin(); row != measuredRows_.rend(); ++row) measuredDecays_->InsertItem({(*row)[0]}, 0);
}

void TClusterRADlg::CmChooseCluster() {
  Celement picked = cluster_;
  TCNSDlg choose(this, &picked, "Cluster", kNucleusKindNoChart, nullptr, false, kChooseNucleusResource);
  if (choose.Execute() != win::IDOK) return;
  // The choice is read from CurrentNucleus and not from picked. After a cancel this line is not
  // reached and cluster_ stays as it was.
  cluster_.Set(CurrentNucleus.GetZ(), CurrentNucleus.GetN(), CurrentNucleus.GetZ());
  ShowResults();
}

// The cluster is stored before the base class runs, so the settings already hold the new Z and A
// when it handles the acceptance.
void TClusterRADlg::CmOk() {
  MechanismOptions.decayModels.clusterZ = cluster_.GetZ();
  MechanismOptions.decayModels.clusterA = cluster_.GetAInt();
  TDecayCalculatorDlg::CmOk();
}
