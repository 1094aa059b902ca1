#include "dialogs/blocks/optical/BeamDlg.h"

#include <cstdio>

#include "dialogs/blocks/CellText.h"
#include "dialogs/blocks/optical/BeamOptimumDlg.h"
#include "documents/setup/SetupDocument.h"
#include "physics/FormatText.h"
#include "physics/Globals.h"
#include "platform/owl/ControlTable.h"
#include "platform/owl/HelpPages.h"
#include "platform/owl/Pictures.h"
#include "platform/win/MainWindowCommands.h"
#include "separator/BlockCible.h"
#include "separator/BlockCompound.h"
#include "separator/BlockLine.h"
#include "separator/LayerThickness.h"
#include "separator/PrimaryBeam.h"
#include "settings/MechanismOptions.h"

namespace {

using K = TControlKind;
constexpr int kCellCharacters = 30;
constexpr int kIsolMechanism = 8;
constexpr int kNucleusStable = 1;  // the decay-mode code of a stable nucleus
// The help key of the emittance group: the manual's page on the beam and its shapes.
constexpr const char* kShapesHelpPage = "9_2/9_2_85/9_2_88_shapes.pdf";

const char* const kEnergyNames[kEnergyModeCount] = {"Energy", "TKE", "Brho", "P", "U"};
const char* const kEnergyUnits[kEnergyModeCount] = {"MeV/u", "MeV", "Tm", "GeV/c", "KV"};
const char* const kIntensityUnits[kIntensityUnitCount] = {"enA", "pnA", "pps", "KW"};
const char* const kCoordinateLabels[BEAM::kSize] = {"1. X", "2. T", "3. Y", "4. P", "5. L", "6. D"};
const char* const kLinkItems[BEAM::kSize + 1] = {" ", "X", "T", "Y", "P", "L", "D"};

bool IsLength(int coordinate) { return coordinate == 0 || coordinate == 2 || coordinate == 4; }

std::string LengthUnit(int unitSystem) { return unitSystem == UnitsMillimetre ? "mm" : "cm"; }

std::string EmittanceUnit(int coordinate, int unitSystem) {
  if (IsLength(coordinate)) return LengthUnit(unitSystem);
  return coordinate == 5 ? "%" : "mrad";
}

}  // namespace

TBeamDlg::TBeamDlg(TWindow* parent, Cproj* projectile, BEAM* emittance, BEAM* offset, int kind, int* result,
                   int warnIfNotStable, int mode, int resource)
    : TCN1Dlg(parent, projectile, "Beam", kind, result, /*deferCharge=*/false, resource),
      warnIfNotStable_(warnIfNotStable),
      mode_(mode),
      projectile_(projectile),
      callerEmittance_(emittance),
      callerOffset_(offset) {
  if (emittance != nullptr) {
    emittance->CheckLinks();
    emittance_ = std::make_unique<BEAM>();
    emittance_->Assign(*emittance);
  }
  if (offset != nullptr) {
    offset_ = std::make_unique<BEAM>();
    offset_->Assign(*offset);
  }
  CreateEnergyAndIntensityControls();
  CreateEmittanceControls();
  CreateOffsetAndBeamControls();
}

void TBeamDlg::CreateEnergyAndIntensityControls() {
  CreateControl(this, {IDC_BEAM_ENERGY_GROUP, K::kGroupBox, "Beam energy", {0, 1, 0}});
  for (int m = 0; m < kEnergyModeCount; ++m) {
    CreateControl(this, {IDC_BEAM_ENERGY_MODE + m, K::kRadioButton, kEnergyNames[m], {IDC_BEAM_ENERGY_GROUP, m, 0}});
    CreateControl(this, {IDC_BEAM_ENERGY + m, K::kEdit, "", {IDC_BEAM_ENERGY_GROUP, m, 1}, "0-9.eE+ ",
                         kCellCharacters});
    CreateControl(this, {-1, K::kStatic, kEnergyUnits[m], {IDC_BEAM_ENERGY_GROUP, m, 2}});
    SetCommandHandler(IDC_BEAM_ENERGY_MODE + m, [this, m] { CmEnergyMode(m); });
    SetChangeHandler(IDC_BEAM_ENERGY + m, [this, m] { EvEnergyChange(m); });
  }
  CreateControl(this, {IDC_BEAM_INTENSITY_GROUP, K::kGroupBox, "Beam intensity", {0, 1, 1}});
  for (int u = 0; u < kIntensityUnitCount; ++u) {
    CreateControl(this, {IDC_BEAM_INTENSITY_UNIT + u, K::kRadioButton, "", {IDC_BEAM_INTENSITY_GROUP, u, 0}});
    CreateControl(this, {IDC_BEAM_INTENSITY + u, K::kEdit, "", {IDC_BEAM_INTENSITY_GROUP, u, 1}, "0-9.Ee+ -",
                         kCellCharacters});
    CreateControl(this, {-1, K::kStatic, kIntensityUnits[u], {IDC_BEAM_INTENSITY_GROUP, u, 2}});
    SetCommandHandler(IDC_BEAM_INTENSITY_UNIT + u, [this, u] { CmIntensityUnit(u); });
    SetChangeHandler(IDC_BEAM_INTENSITY + u, [this, u] { EvIntensityChange(u); });
  }
}

void TBeamDlg::CreateEmittanceControls() {
  const int g = IDC_BEAM_EMITTANCE_GROUP;
  CreateControl(this, {g, K::kGroupBox, "Emittance  [#1]", {0, 2, 0, 1, 2}});
  // The help glyph stands over the column of the coordinate names.
  CreateControl(this, {IDC_BEAM_SHAPES_HELP, K::kGlyphButton, "", {g, 0, 0}, nullptr, 0, kPictureHelp, 0,
                       "The beam's emittance and its shapes (manual page)"});
  SetCommandHandler(IDC_BEAM_SHAPES_HELP, [] { OpenHelpPage(kShapesHelpPage); });
  const TControlRow headers[] = {
      {-1, K::kStatic, "Beam CARD", {g, 0, 1}}, {-1, K::kStatic, "1D - shape", {g, 0, 3}},
      {-1, K::kStatic, "2D", {g, 0, 4}},        {-1, K::kStatic, "2D - shape", {g, 0, 5}},
      {-1, K::kStatic, "Correlated", {g, 0, 6}},
  };
  CreateControls(this, headers);
  for (int i = 0; i < BEAM::kSize; ++i) {
    const int row = i + 1;
    CreateControl(this, {-1, K::kStatic, kCoordinateLabels[i], {g, row, 0}});
    CreateControl(this, {IDC_BEAM_EMITTANCE + i, K::kEdit, "", {g, row, 1}, "0-9. ", kCellCharacters});
    CreateControl(this, {IDC_BEAM_EMITTANCE_UNIT + i, K::kStatic, "", {g, row, 2}});
    CreateControl(this, {IDC_BEAM_SHAPE_1D + i, K::kComboBox, "", {g, row, 3}});
    CreateControl(this, {IDC_BEAM_MODE_2D + i, K::kCheckBox, "", {g, row, 4}});
    CreateControl(this, {IDC_BEAM_SHAPE_2D + i, K::kComboBox, "", {g, row, 5}});
    CreateControl(this, {IDC_BEAM_LINK + i, K::kComboBox, "", {g, row, 6}});
    SetCommandHandler(IDC_BEAM_SHAPE_1D + i, [this, i] { CmShape1D(i); });
    SetCommandHandler(IDC_BEAM_MODE_2D + i, [this, i] { CmMode2D(i); });
    SetCommandHandler(IDC_BEAM_SHAPE_2D + i, [this, i] { CmShape2D(i); });
    SetCommandHandler(IDC_BEAM_LINK + i, [this, i] { CmLink(i); });
  }
  const TControlRow units[] = {
      {IDC_BEAM_MM, K::kRadioButton, "mm", {g, BEAM::kSize + 1, 1}},
      {IDC_BEAM_CM, K::kRadioButton, "cm", {g, BEAM::kSize + 1, 2}},
  };
  CreateControls(this, units);
  SetCommandHandler(IDC_BEAM_MM, [this] { CmUnitSystem(); });
  SetCommandHandler(IDC_BEAM_CM, [this] { CmUnitSystem(); });
}

void TBeamDlg::CreateOffsetAndBeamControls() {
  const int g = IDC_BEAM_OFFSET_GROUP;
  // Each part of the dialog is a panel (a group box or a button), which a narrow (scaled)
  // screen puts under the others.
  const int t = IDC_BEAM_LOSS_AND_TIMING_GROUP;
  const TControlRow rows[] = {
      {g, K::kGroupBox, "beam respect to spectrometer", {0, 3, 0}},
      {-1, K::kStatic, "d X", {g, 0, 0}},
      {IDC_BEAM_SHIFT_X, K::kEdit, "", {g, 0, 1}, "0-9.+ -", kCellCharacters},
      {IDC_BEAM_SHIFT_X_UNIT, K::kStatic, "", {g, 0, 2}},
      {-1, K::kStatic, "d T", {g, 1, 0}},
      {IDC_BEAM_ANGLE_X, K::kEdit, "", {g, 1, 1}, "0-9.+ -", kCellCharacters},
      {-1, K::kStatic, "mrad", {g, 1, 2}},
      {IDC_BEAM_ANGLE_X_DEGREES, K::kStatic, "", {g, 1, 3}},
      {-1, K::kStatic, "d Y", {g, 2, 0}},
      {IDC_BEAM_SHIFT_Y, K::kEdit, "", {g, 2, 1}, "0-9.+ -", kCellCharacters},
      {IDC_BEAM_SHIFT_Y_UNIT, K::kStatic, "", {g, 2, 2}},
      {-1, K::kStatic, "d P", {g, 3, 0}},
      {IDC_BEAM_ANGLE_Y, K::kEdit, "", {g, 3, 1}, "0-9.+ -", kCellCharacters},
      {-1, K::kStatic, "mrad", {g, 3, 2}},
      {IDC_BEAM_ANGLE_Y_DEGREES, K::kStatic, "", {g, 3, 3}},
      {t, K::kGroupBox, "", {0, 4, 0, 1, 2}},
      {-1, K::kStatic, "Energy Loss in the target", {t, 0, 0}},
      {IDC_BEAM_DEPOSITED_POWER, K::kStatic, " ", {t, 0, 1}},
      {-1, K::kStatic, "KW", {t, 0, 2}},
      {-1, K::kStatic, "RF frequency", {t, 1, 0}},
      {IDC_BEAM_RF_FREQUENCY, K::kEdit, "", {t, 1, 1}, " 0-9.", kCellCharacters},
      {-1, K::kStatic, "MHz", {t, 1, 2}},
      {-1, K::kStatic, "Bunch length", {t, 2, 0}},
      {IDC_BEAM_BUNCH_LENGTH, K::kEdit, "", {t, 2, 1}, " 0-9.", kCellCharacters},
      {-1, K::kStatic, "ns", {t, 2, 2}},
      {-1, K::kStatic, "Primary beam Brho-value after\ntarget (stripper) for q=", {t, 3, 0}},
      {IDC_BEAM_BRHO_CHARGE, K::kStatic, "", {t, 3, 1}},
      {IDC_BEAM_BRHO_AFTER, K::kStatic, "", {t, 3, 2}},
      {-1, K::kStatic, "Tm", {t, 3, 3}},
      {IDC_BEAM_OPTIMISATION_VECTOR, K::kButton, "Beam Sigma Vector [#2] used for\noptimization (Opt.Beam)", {0, 5, 0}},
      {win::IDOK, K::kGlyphButton, "OK", {}, nullptr, 0, kPictureOk},
      {win::IDCANCEL, K::kGlyphButton, "Cancel", {}, nullptr, 0, kPictureCancel},
  };
  CreateControls(this, rows);
  SetChangeHandler(IDC_BEAM_ANGLE_X, [this] { EvAngleChange(IDC_BEAM_ANGLE_X); });
  SetChangeHandler(IDC_BEAM_ANGLE_Y, [this] { EvAngleChange(IDC_BEAM_ANGLE_Y); });
  SetCommandHandler(IDC_BEAM_OPTIMISATION_VECTOR, [this] { TBeamOptimumDlg(this, &SetupDocument.opticsBeam).Execute(); });
}

void TBeamDlg::Write(TEdit* cell, const std::string& text) {
  const bool active = cellsActive;
  cellsActive = false;
  cell->SetText(text);
  cellsActive = active;
}

void TBeamDlg::SetupWindow() {
  TCN1Dlg::SetupWindow();  // accepts the nucleus: with no energy mode yet all five cells are filled
  cellsActive = false;
  Write(EnergyCell(kEnergyPerNucleon), CellNumber("%.6f", projectile_->GetEnergy()));
  for (int u = 0; u < kIntensityUnitCount; ++u) Write(IntensityCell(u), IntensityCellText(*projectile_, u));
  IntensityButton(projectile_->GetIntensityUnit())->Check();
  Write(ControlById<TEdit>(IDC_BEAM_RF_FREQUENCY), CellNumber("%.3f", projectile_->GetRFFrequency()));
  Write(ControlById<TEdit>(IDC_BEAM_BUNCH_LENGTH), CellNumber("%.3f", projectile_->GetBunchLength()));
  if (mode_ != kBeamDlgFull) {
    for (int u = 0; u < kIntensityUnitCount; ++u) IntensityButton(u)->EnableWindow(false);
    ControlById<TEdit>(IDC_BEAM_RF_FREQUENCY)->EnableWindow(false);
  }
  if (emittance_ == nullptr) {
    MmButton()->EnableWindow(false);
    CmButton()->EnableWindow(false);
    ControlById<TEdit>(IDC_BEAM_RF_FREQUENCY)->EnableWindow(false);
  } else {
    unitSystem_ = emittance_->GetUnits();
    (unitSystem_ == UnitsMillimetre ? MmButton() : CmButton())->Check();
  }
  energyMode_ = MechanismOptions.reaction == kIsolMechanism ? kSourceVoltage : kEnergyPerNucleon;
  EnergyButton(energyMode_)->Check();
  FillEmittanceCells();
  for (int i = 0; i < BEAM::kSize; ++i) {
    for (const char* name : kBeamShape1DNames) Shape1D(i)->AddString(name);
    for (const char* name : kBeamShape2DNames) Shape2D(i)->AddString(name);
    for (const char* name : kLinkItems) Link(i)->AddString(name);
    if (emittance_ == nullptr) {
      Shape1D(i)->EnableWindow(false);
      Mode2DBox(i)->Show(false);
      Shape2D(i)->Show(false);
      Link(i)->Show(false);
    }
  }
  if (emittance_ != nullptr) ShowBeamShapes();

  intensityReady_ = true;
  linksReady_ = true;
  cellsActive = true;
  CmEnergyMode(energyMode_);
  EvAngleChange(IDC_BEAM_ANGLE_X);
  EvAngleChange(IDC_BEAM_ANGLE_Y);
  CmIntensityUnit(projectile_->GetIntensityUnit());
  RecomputeEnergy();
}

void TBeamDlg::FillEmittanceCells() {
  for (int i = 0; i < BEAM::kSize; ++i) {
    TEdit* cell = EmittanceCell(i);
    const bool blank = emittance_ == nullptr || (mode_ == kBeamDlgXAndDOnly && i >= 1 && i <= 4);
    Write(cell, blank ? " " : CellNumber("%.4f", (*emittance_)[i][0]));
    if (blank) cell->EnableWindow(false);
    ControlById<TStatic>(IDC_BEAM_EMITTANCE_UNIT + i)->SetText(EmittanceUnit(i, unitSystem_));
  }
  const int offsetCells[] = {IDC_BEAM_SHIFT_X, IDC_BEAM_ANGLE_X, IDC_BEAM_SHIFT_Y, IDC_BEAM_ANGLE_Y};
  for (int k = 0; k < 4; ++k) {
    TEdit* cell = ControlById<TEdit>(offsetCells[k]);
    Write(cell, offset_ == nullptr ? " " : CellNumber("%.2f", (*offset_)[k][0]));
    if (offset_ == nullptr) cell->EnableWindow(false);
  }
  if (offset_ == nullptr) {
    ControlById<TStatic>(IDC_BEAM_ANGLE_X_DEGREES)->SetText(" ");
    ControlById<TStatic>(IDC_BEAM_ANGLE_Y_DEGREES)->SetText(" ");
  }
  ControlById<TStatic>(IDC_BEAM_SHIFT_X_UNIT)->SetText(LengthUnit(unitSystem_));
  ControlById<TStatic>(IDC_BEAM_SHIFT_Y_UNIT)->SetText(LengthUnit(unitSystem_));
}

void TBeamDlg::ReadEmittanceCells() {
  if (emittance_ != nullptr)
    for (int i = 0; i < BEAM::kSize; ++i) (*emittance_)[i][0] = CellDouble(EmittanceCell(i)->GetText(), kCellCharacters);
  if (offset_ != nullptr) {
    (*offset_)[0][0] = CellDouble(ControlById<TEdit>(IDC_BEAM_SHIFT_X)->GetText(), kCellCharacters);
    (*offset_)[2][0] = CellDouble(ControlById<TEdit>(IDC_BEAM_SHIFT_Y)->GetText(), kCellCharacters);
  }
}

void TBeamDlg::NucleusAccepted() {
  const Celement& typed = GetTypedNucleus();
  projectile_->SetNuclide(typed.GetZ(), typed.GetN(), typed.GetQ());
  RecomputeEnergy();
}

void TBeamDlg::RecomputeEnergy() {
  if (energyMode_ >= 0)
    projectile_->SetEnergy(EnergyFromMode(*projectile_, energyMode_, CellDouble(EnergyCell(energyMode_)->GetText(),
                                                                                 kCellCharacters)));
  const auto texts = EnergyModeTexts(*projectile_);
  for (int m = 0; m < kEnergyModeCount; ++m)
    if (m != energyMode_) Write(EnergyCell(m), texts[m]);
  RefreshIntensities();
}

void TBeamDlg::RefreshIntensities() {
  if (!intensityReady_) return;
  const int unit = projectile_->GetIntensityUnit();
  projectile_->SetIntensity(projectile_->GetIntensity(unit), unit);
  for (int u = 0; u < kIntensityUnitCount; ++u)
    if (u != unit) Write(IntensityCell(u), IntensityCellText(*projectile_, u));
  auto* power = ControlById<TStatic>(IDC_BEAM_DEPOSITED_POWER);
  if (mode_ != kBeamDlgFull || emittance_ == nullptr) {
    power->SetText(" ");
    return;
  }
  const DepositedBeamPower deposited = PowerInTargetAndStripper(*projectile_, LineTarget(), LineStripper());
  char text[64];
  std::snprintf(text, sizeof text, "%.4g", deposited.power);
  power->SetText(text);
  ControlById<TStatic>(IDC_BEAM_BRHO_CHARGE)->SetText(std::to_string(projectile_->GetQ()) + "+");
  std::snprintf(text, sizeof text, "%.5f", deposited.brhoAfter);
  ControlById<TStatic>(IDC_BEAM_BRHO_AFTER)->SetText(text);
}

void TBeamDlg::EvEnergyChange(int mode) {
  if (!cellsActive || mode != energyMode_) return;
  RecomputeEnergy();
}

void TBeamDlg::EvIntensityChange(int unit) {
  if (!cellsActive || !intensityReady_) return;
  projectile_->SetIntensity(CellDouble(IntensityCell(unit)->GetText(), kCellCharacters), unit);
  RefreshIntensities();
}

void TBeamDlg::CmEnergyMode(int mode) {
  if (!intensityReady_) return;
  energyMode_ = mode;
  for (int m = 0; m < kEnergyModeCount; ++m) {
    EnergyButton(m)->SetChecked(m == mode);
    EnergyCell(m)->SetReadOnly(m != mode);
  }
}

void TBeamDlg::CmIntensityUnit(int unit) {
  if (!intensityReady_) return;
  projectile_->SetIntensity(projectile_->GetIntensity(unit), unit);
  for (int u = 0; u < kIntensityUnitCount; ++u) {
    IntensityButton(u)->SetChecked(u == unit);
    IntensityCell(u)->SetReadOnly(mode_ != kBeamDlgFull || u != unit);
  }
}

void TBeamDlg::EvAngleChange(int id) {
  if (!cellsActive || offset_ == nullptr) return;
  const int coordinate = id == IDC_BEAM_ANGLE_X ? 1 : 3;
  const double angle = CellDouble(ControlById<TEdit>(id)->GetText(), kCellCharacters);
  (*offset_)[coordinate][0] = angle;
  const int degrees = id == IDC_BEAM_ANGLE_X ? IDC_BEAM_ANGLE_X_DEGREES : IDC_BEAM_ANGLE_Y_DEGREES;
  ControlById<TStatic>(degrees)->SetText(OffsetAngleDegreesText(angle));
}

void TBeamDlg::CmUnitSystem() {
  if (!cellsActive || emittance_ == nullptr) return;
  unitSystem_ = MmButton()->IsChecked() ? UnitsMillimetre : UnitsCentimetre;
  ReadEmittanceCells();
  if (emittance_->GetUnits() == unitSystem_) return;
  emittance_->SetUnits(unitSystem_, FirstOrder, 0);
  if (offset_ != nullptr) offset_->SetUnits(unitSystem_, FirstOrder, 0);
  FillEmittanceCells();
}

void TBeamDlg::CmShape1D(int coordinate) {
  if (!linksReady_ || emittance_ == nullptr) return;
  emittance_->Shape(coordinate).Set1DShape(Shape1D(coordinate)->GetSelIndex());
  RefreshShapeControls();
}

void TBeamDlg::CmMode2D(int coordinate) {
  if (!linksReady_ || emittance_ == nullptr) return;
  const bool on = Mode2DBox(coordinate)->IsChecked();
  emittance_->Shape(coordinate).Set2DMode(on ? Mode2D : Mode1D);
  if (!on) UnlinkBeamCoordinate(*emittance_, coordinate);
  ShowBeamShapes();
}

void TBeamDlg::CmShape2D(int coordinate) {
  if (!linksReady_ || emittance_ == nullptr) return;
  BeamParamShape& w = emittance_->Shape(coordinate);
  w.Set2DShape(Shape2D(coordinate)->GetSelIndex());
  const int partner = w.GetLinkedCoordinate();
  if (partner >= 1 && partner <= BEAM::kSize) emittance_->Shape(partner - 1).Set2DShape(w.Get2DShape());
  ShowBeamShapes();
}

void TBeamDlg::CmLink(int coordinate) {
  if (!linksReady_ || emittance_ == nullptr) return;
  const int choice = Link(coordinate)->GetSelIndex();
  if (choice < 0 || choice == emittance_->Shape(coordinate).GetLinkedCoordinate()) return;
  const BeamLinkResult result = LinkBeamCoordinate(*emittance_, coordinate, choice);
  if (result == kBeamLinkSelf || result == kBeamLinkPartnerTaken)
    MessageBox(BeamLinkMessage(result), "Error!", win::MB_OK | win::MB_ICONSTOP);
  ShowBeamShapes();
}

void TBeamDlg::RefreshShapeControls() {
  FollowTwoDimensionalShapes(*emittance_);
  for (int i = 0; i < BEAM::kSize; ++i) {
    const bool on = emittance_->Shape(i).Is2DOn();
    Shape1D(i)->SetSelIndex(emittance_->Shape(i).Get1DShape());
    Shape1D(i)->EnableWindow(!on);
    Shape2D(i)->Show(on);
    Link(i)->Show(on);
  }
}

void TBeamDlg::ShowBeamShapes() {
  linksReady_ = false;
  for (int i = 0; i < BEAM::kSize; ++i) {
    const BeamParamShape& w = emittance_->Shape(i);
    const int partner = w.GetLinkedCoordinate();
    // The later coordinate of a linked pair follows the earlier one.
    const bool follower = partner >= 1 && partner - 1 < i && emittance_->Shape(partner - 1).GetLinkedCoordinate() == i + 1;
    Mode2DBox(i)->SetChecked(w.Is2DOn());
    Shape2D(i)->SetSelIndex(w.Get2DShape());
    Link(i)->SetSelIndex(partner);
    Mode2DBox(i)->EnableWindow(!follower);
    Shape2D(i)->EnableWindow(!follower);
    Link(i)->EnableWindow(!follower);
  }
  RefreshShapeControls();
  linksReady_ = true;
}

namespace {

// Why the beam cannot be the beam of a line with this layer crossed backwards.
std::string BeamBeyondBackwardLayerText(const BLOCK& layer, const Cproj& beam) {
  const Compound& material = static_cast<const BLOCK_Compound&>(layer).GetMaterial();
  const double least = LeastEnergyCrossingBackwards(beam, material, material.GetBeamThicknessMgCm2());
  return "A beam of " + FormatText("%.4g", beam.GetEnergy()) + " MeV/u cannot cross \"" + layer.GetName() +
         "\" (" + FormatText("%.4g", material.GetThickness()) + " " + material.GetUnitName(0) +
         ") backwards: a layer crossed backwards gives back at most the energy of the beam. This beam needs " +
         FormatText("%.4g", least) + " MeV/u or more.";
}

}  // namespace

void TBeamDlg::CmOk() {
  const int state = GetNucleusState();
  if (state == kNucleusInvalid) return;
  if (state == kNucleusUnknownToTable) {
    MessageBox("Particle is unstable!", "Error!", win::MB_OK | win::MB_ICONSTOP);
    return;
  }
  if (emittance_ != nullptr && emittance_->CheckLinks() > 0) {
    ShowBeamShapes();
    MessageBox("Beam emittance shapes have been corrected by ORSO++!", "Please check modified shapes",
               win::MB_OK | win::MB_ICONEXCLAMATION);
    return;
  }
  if (!CanClose()) return;  // the validators refuse before anything reaches the caller
  if (const BLOCK* layer = lineBeam_ && BlockLine.stripper ? BackwardLayerBeyondTheBeam(BlockLine.stripper->GetNext(),
                                                                                       *projectile_,
                                                                                       projectile_->GetEnergy())
                                                           : nullptr) {
    MessageBox(BeamBeyondBackwardLayerText(*layer, *projectile_), "Error!", win::MB_OK | win::MB_ICONSTOP);
    return;
  }
  projectile_->SetRFFrequency(CellDouble(ControlById<TEdit>(IDC_BEAM_RF_FREQUENCY)->GetText(), kCellCharacters));
  projectile_->SetBunchLength(CellDouble(ControlById<TEdit>(IDC_BEAM_BUNCH_LENGTH)->GetText(), kCellCharacters));
  if (emittance_ != nullptr) {
    MmButton()->Check();
    CmButton()->Uncheck();
    CmUnitSystem();
    callerEmittance_->Assign(*emittance_);
    if (offset_ != nullptr) callerOffset_->Assign(*offset_);
  }
  Destroy(win::IDOK);
  if (state != kNucleusStable && warnIfNotStable_ != 0)
    MessageBox("Particle is not stable!", "Warning!", win::MB_OK | win::MB_ICONINFORMATION);
}

bool RunBeamDialogWithChartPick(TDialog& owner, Cproj& beam, BEAM* emittance, int mode) {
  for (;;) {
    int result = kExitNone;
    TBeamDlg dialog(&owner, &beam, emittance, nullptr, kNucleusKindClosingPick, &result, 0, mode);
    if (dialog.Execute() == win::IDOK) break;
    if (result != kExitPickOnChart) return false;
    owner.Show(false);
    // The pick starts on the beam: a cancelled one leaves it as it was.
    CurrentNucleus.AssignFullyStripped(beam);
    SendMainWindowCommand(kCmChooseOnChart);
    if (!CurrentNucleus.IsSameNuclide(beam)) beam.AssignNuclide(CurrentNucleus);
    owner.Show(true);
  }
  CurrentNucleus.AssignFullyStripped(beam);
  return true;
}
