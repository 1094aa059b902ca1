#include "dialogs/blocks/line/AccDlg.h"

#include "dialogs/blocks/BlockDialogOpener.h"
#include "dialogs/blocks/CellText.h"
#include "dialogs/blocks/line/AccLimitDlg.h"
#include "dialogs/blocks/line/AngleDMDlg.h"
#include "dialogs/blocks/line/LineList.h"
#include "physics/FormatText.h"
#include "platform/owl/ControlTable.h"
#include "platform/owl/HelpPages.h"
#include "platform/owl/Pictures.h"
#include "platform/owl/PostedMessages.h"
#include "separator/AcceptanceGeometry.h"
#include "separator/Block.h"
#include "separator/BlockOptic.h"

namespace {

using K = TControlKind;
constexpr std::size_t kCharacters = 30;
constexpr int G_ANGLES = IDC_ACC_ANGULAR_GROUP;
constexpr int G_APERTURES = IDC_ACC_APERTURE_GROUP;
constexpr int G_SLITS = IDC_ACC_SLITS_GROUP;
constexpr const char* kHelpPage = "9_2/9_2_85/9_2_91_slits.pdf";
constexpr const char* kSlitAnalysisPage = "9_2/9_2_85/9_2_96_slits_analysis.pdf";

// Labels of the angular acceptance and the apertures (hidden with them for a block of matter).
enum LabelIds {
  IDC_ACC_LABEL_HORIZONTAL = 6081,
  IDC_ACC_LABEL_VERTICAL = 6082,
  IDC_ACC_LABEL_MRAD_H = 6083,
  IDC_ACC_LABEL_MRAD_V = 6084,
  IDC_ACC_LABEL_SOLID_ANGLE = 6085,
  IDC_ACC_LABEL_MSR = 6086,
  IDC_ACC_LABEL_H_USE = 6087,
  IDC_ACC_LABEL_R26 = 6088,
  IDC_ACC_LABEL_XP = 6089,
  IDC_ACC_LABEL_V_USE = 6090,
  IDC_ACC_LABEL_R46 = 6091,
  IDC_ACC_LABEL_YP = 6092,
  IDC_ACC_Y_VALUES_GROUP = 96072,
  IDC_ACC_X_PANEL = 96073,
  IDC_ACC_Y_PANEL = 96074,
};
constexpr int P_X = IDC_ACC_X_PANEL;
constexpr int P_Y = IDC_ACC_Y_PANEL;

const TControlRow kRows[] = {
    // Angular acceptance
    {G_ANGLES, K::kGroupBox, "ANGULAR ACCEPTANCE", {0, 0, 0}},
    {IDC_ACC_SHAPE_GROUP, K::kGroupBox, "Shape", {G_ANGLES, 0, 0, 1, 2}},
    {IDC_ACC_SHAPE_RECTANGLE, K::kRadioButton, "Rectangle", {IDC_ACC_SHAPE_GROUP, 0, 0}},
    {IDC_ACC_SHAPE_ELLIPSE, K::kRadioButton, "Ellipse", {IDC_ACC_SHAPE_GROUP, 0, 1}},
    {IDC_ACC_CONVERTER, K::kButton, "mrad <-> deg", {G_ANGLES, 0, 2, 1, 2}},
    {IDC_ACC_LABEL_HORIZONTAL, K::kStatic, "Horizontal \xC2\xB1", {G_ANGLES, 1, 0}},
    {IDC_ACC_HORIZONTAL, K::kEdit, "", {G_ANGLES, 1, 1}, "0-9.", kCharacters},
    {IDC_ACC_LABEL_MRAD_H, K::kStatic, "mrad", {G_ANGLES, 1, 2}},
    {IDC_ACC_LABEL_VERTICAL, K::kStatic, "Vertical \xC2\xB1", {G_ANGLES, 2, 0}},
    {IDC_ACC_VERTICAL, K::kEdit, "", {G_ANGLES, 2, 1}, "0-9.", kCharacters},
    {IDC_ACC_LABEL_MRAD_V, K::kStatic, "mrad", {G_ANGLES, 2, 2}},
    {IDC_ACC_LABEL_SOLID_ANGLE, K::kStatic, "Solid angle", {G_ANGLES, 3, 0}},
    {IDC_ACC_SOLID_ANGLE, K::kStatic, "", {G_ANGLES, 3, 1}},
    {IDC_ACC_LABEL_MSR, K::kStatic, "msr", {G_ANGLES, 3, 2}},
    {IDC_ACC_LABEL_H_USE, K::kStatic, "Horizontal:", {G_ANGLES, 4, 0}},
    {IDC_ACC_USE_HORIZONTAL, K::kCheckBox, "Use in Calculations", {G_ANGLES, 4, 1, 1, 3}},
    {IDC_ACC_LABEL_R26, K::kStatic, "dispersion [mrad/%]", {G_ANGLES, 5, 0}},
    {IDC_ACC_R26, K::kStatic, "", {G_ANGLES, 5, 1}},
    {IDC_ACC_LABEL_XP, K::kStatic, "x ' -momentum[%] (accept./disp.)", {G_ANGLES, 6, 0}},
    {IDC_ACC_XP_MOMENTUM, K::kStatic, "", {G_ANGLES, 6, 1}},
    {IDC_ACC_LABEL_V_USE, K::kStatic, "Vertical:", {G_ANGLES, 7, 0}},
    {IDC_ACC_USE_VERTICAL, K::kCheckBox, "Use in Calculations", {G_ANGLES, 7, 1, 1, 3}},
    {IDC_ACC_LABEL_R46, K::kStatic, "dispersion [mrad/%]", {G_ANGLES, 8, 0}},
    {IDC_ACC_R46, K::kStatic, "", {G_ANGLES, 8, 1}},
    {IDC_ACC_LABEL_YP, K::kStatic, "y ' -momentum[%] (accept./disp.)", {G_ANGLES, 9, 0}},
    {IDC_ACC_YP_MOMENTUM, K::kStatic, "", {G_ANGLES, 9, 1}},
    // Apertures
    {G_APERTURES, K::kGroupBox, "APERTURES", {0, 0, 1}},
    {IDC_ACC_APERTURE_SHAPE_GROUP, K::kGroupBox, "Shape (see *)", {G_APERTURES, 0, 0}},
    {IDC_ACC_APERTURE_RECTANGLE, K::kRadioButton, "Rectangle", {IDC_ACC_APERTURE_SHAPE_GROUP, 0, 0}},
    {IDC_ACC_APERTURE_ELLIPSE, K::kRadioButton, "Ellipse", {IDC_ACC_APERTURE_SHAPE_GROUP, 1, 0}},
    {IDC_ACC_APERTURE_USE_GROUP, K::kGroupBox, "Use in Calculations", {G_APERTURES, 1, 0}},
    {IDC_ACC_APERTURE_USE_X, K::kCheckBox, "Horizontal", {IDC_ACC_APERTURE_USE_GROUP, 0, 0}},
    {IDC_ACC_APERTURE_USE_Y, K::kCheckBox, "Vertical", {IDC_ACC_APERTURE_USE_GROUP, 1, 0}},
    {IDC_ACC_SLIT_ANALYSIS, K::kGlyphButton, "Slits analysis", {G_APERTURES, 2, 0}, nullptr, 0, kPictureSlits},
    // Slits: a panel of each slit, side by side (on a narrow screen, under each other), and the
    // shape of both under the horizontal one.
    {G_SLITS, K::kGroupBox, "", {0, 1, 0, 1, 2}},
    {P_X, K::kGroupBox, "", {G_SLITS, 0, 0}},
    {P_Y, K::kGroupBox, "", {G_SLITS, 0, 1, 2, 1}},
    // Horizontal slit: its four values, its two sliders under them.
    {IDC_ACC_X_LOW_LIMIT, K::kButton, "", {P_X, 0, 0}},
    {IDC_ACC_X_LOW, K::kButton, "", {P_X, 0, 1}},
    {IDC_ACC_X_HIGH, K::kButton, "", {P_X, 0, 2}},
    {IDC_ACC_X_HIGH_LIMIT, K::kButton, "", {P_X, 0, 3}},
    {-1, K::kStatic, "dispersion (mm/%)", {P_X, 3, 0}},
    {IDC_ACC_R16, K::kStatic, "", {P_X, 3, 1}},
    {-1, K::kStatic, "x-momentum[%] (slit/dispersion)", {P_X, 3, 2}},
    {IDC_ACC_X_MOMENTUM, K::kStatic, "", {P_X, 3, 3}},
    {IDC_ACC_X_SLIT_GROUP, K::kGroupBox, "Horizontal Slit", {P_X, 4, 0, 1, 4}},
    {-1, K::kStatic, "Set", {IDC_ACC_X_SLIT_GROUP, 0, 0}},
    {IDC_ACC_X_CONJOINT, K::kRadioButton, "conjointly", {IDC_ACC_X_SLIT_GROUP, 0, 1}},
    {IDC_ACC_X_SEPARATE, K::kRadioButton, "separately", {IDC_ACC_X_SLIT_GROUP, 0, 2}},
    {IDC_ACC_X_USE, K::kCheckBox, "Use in Calculations", {IDC_ACC_X_SLIT_GROUP, 1, 1}},
    {IDC_ACC_X_SHOW, K::kCheckBox, "Show in schematics", {IDC_ACC_X_SLIT_GROUP, 1, 2}},
    {IDC_ACC_SLITS_SHAPE_GROUP, K::kGroupBox, "Slits shape (see *)", {G_SLITS, 1, 0}},
    {IDC_ACC_SLITS_RECTANGLE, K::kRadioButton, "Rectangle", {IDC_ACC_SLITS_SHAPE_GROUP, 0, 0}},
    {IDC_ACC_SLITS_ELLIPSE, K::kRadioButton, "Ellipse", {IDC_ACC_SLITS_SHAPE_GROUP, 0, 1}},
    // Vertical slit: its four values from the top down, its two sliders beside them.
    {IDC_ACC_Y_HIGH_LIMIT, K::kButton, "", {P_Y, 0, 0}},
    {IDC_ACC_Y_HIGH, K::kButton, "", {P_Y, 1, 0}},
    {IDC_ACC_Y_LOW, K::kButton, "", {P_Y, 2, 0}},
    {IDC_ACC_Y_LOW_LIMIT, K::kButton, "", {P_Y, 3, 0}},
    {IDC_ACC_Y_SLIT_GROUP, K::kGroupBox, "Vertical Slit", {P_Y, 4, 0, 1, 3}},
    {-1, K::kStatic, "Set", {IDC_ACC_Y_SLIT_GROUP, 0, 0}},
    {IDC_ACC_Y_CONJOINT, K::kRadioButton, "conjointly", {IDC_ACC_Y_SLIT_GROUP, 0, 1}},
    {IDC_ACC_Y_SEPARATE, K::kRadioButton, "separately", {IDC_ACC_Y_SLIT_GROUP, 0, 2}},
    {IDC_ACC_Y_USE, K::kCheckBox, "Use in Calculations", {IDC_ACC_Y_SLIT_GROUP, 1, 1}},
    {IDC_ACC_Y_SHOW, K::kCheckBox, "Show in schematics", {IDC_ACC_Y_SLIT_GROUP, 1, 2}},
    {IDC_ACC_Y_VALUES_GROUP, K::kGroupBox, "", {P_Y, 5, 0, 1, 3}},
    {-1, K::kStatic, "dispersion (mm/%)", {IDC_ACC_Y_VALUES_GROUP, 0, 0}},
    {IDC_ACC_R36, K::kStatic, "", {IDC_ACC_Y_VALUES_GROUP, 0, 1}},
    {-1, K::kStatic, "y-momentum[%] (slit/dispersion)", {IDC_ACC_Y_VALUES_GROUP, 1, 0}},
    {IDC_ACC_Y_MOMENTUM, K::kStatic, "", {IDC_ACC_Y_VALUES_GROUP, 1, 1}},
    {-1, K::kStatic,
     "* Only the Monte Carlo mode uses the elliptical shapes and the apertures;\n"
     "   the distribution method uses rectangular slits only.",
     {0, 2, 0, 1, 2}},
    {CM_HELP, K::kButton, "Help", {}},
    {win::IDOK, K::kGlyphButton, "OK", {}, nullptr, 0, kPictureOk},
    {win::IDCANCEL, K::kGlyphButton, "Cancel", {}, nullptr, 0, kPictureCancel},
};

// The controls of the angular acceptance and the apertures, hidden for a block of matter.
constexpr int kAnglesAndApertures[] = {
    6080, 6040, 6081, 6082, 6041, 6042, 6083, 6084, 6085, 6043, 6086, 6087, 6050, 6088, 6089, 6051, 6052,
    6090, 6060, 6091, 6061, 6092, 6062, 6175, 6176, 6177, 6169, 6170, 6171, 6172, 6173, 6181, 6180, 6182};

// The controls of one slit axis; the vertical sliders run upside down.
struct AxisControls {
  int lowLimit, highLimit, low, high, lowSlider, highSlider;
  int conjoint, separate, use, show, dispersion, momentum;
  const char* lowLimitText;
  const char* highLimitText;
  const char* lowText;
  const char* highText;
  bool upsideDown;
};
constexpr AxisControls kAxes[2] = {
    {IDC_ACC_X_LOW_LIMIT, IDC_ACC_X_HIGH_LIMIT, IDC_ACC_X_LOW, IDC_ACC_X_HIGH, IDC_ACC_X_LOW_SLIDER,
     IDC_ACC_X_HIGH_SLIDER, IDC_ACC_X_CONJOINT, IDC_ACC_X_SEPARATE, IDC_ACC_X_USE, IDC_ACC_X_SHOW, IDC_ACC_R16,
     IDC_ACC_X_MOMENTUM, "Left limit\n(aperture)\n%s mm", "Right limit\n(aperture)\n%s mm", "L slit: %s",
     "R slit: %s", false},
    {IDC_ACC_Y_LOW_LIMIT, IDC_ACC_Y_HIGH_LIMIT, IDC_ACC_Y_LOW, IDC_ACC_Y_HIGH, IDC_ACC_Y_LOW_SLIDER,
     IDC_ACC_Y_HIGH_SLIDER, IDC_ACC_Y_CONJOINT, IDC_ACC_Y_SEPARATE, IDC_ACC_Y_USE, IDC_ACC_Y_SHOW, IDC_ACC_R36,
     IDC_ACC_Y_MOMENTUM, "Bottom limit\n(aperture)\n%s mm", "Top limit\n(aperture)\n%s mm", "B slit: %s",
     "T slit: %s", true},
};

// The angular-acceptance controls of a plane (0 horizontal, 1 vertical).
struct PlaneControls {
  int edit, use, dispersion, momentum;
};
constexpr PlaneControls kPlanes[2] = {
    {IDC_ACC_HORIZONTAL, IDC_ACC_USE_HORIZONTAL, IDC_ACC_R26, IDC_ACC_XP_MOMENTUM},
    {IDC_ACC_VERTICAL, IDC_ACC_USE_VERTICAL, IDC_ACC_R46, IDC_ACC_YP_MOMENTUM},
};

// The value editors of the slit buttons: which value of which slit, under what name.
enum class SlitValue { kLowLimit, kHighLimit, kLow, kHigh };
struct SlitEditor {
  int button;
  int axis;
  SlitValue value;
  const char* name;
};
constexpr SlitEditor kEditors[] = {
    {IDC_ACC_X_HIGH_LIMIT, 0, SlitValue::kHighLimit, "Right limit"},
    {IDC_ACC_X_LOW_LIMIT, 0, SlitValue::kLowLimit, "Left limit"},
    {IDC_ACC_X_HIGH, 0, SlitValue::kHigh, "Right position"},
    {IDC_ACC_X_LOW, 0, SlitValue::kLow, "Left position"},
    {IDC_ACC_Y_HIGH_LIMIT, 1, SlitValue::kHighLimit, "Top limit"},
    {IDC_ACC_Y_LOW_LIMIT, 1, SlitValue::kLowLimit, "Bottom limit"},
    {IDC_ACC_Y_HIGH, 1, SlitValue::kHigh, "Top position"},
    {IDC_ACC_Y_LOW, 1, SlitValue::kLow, "Bottom position"},
};

std::string Trimmed(double value) { return CellNumber("%.2f", value); }

// Slider places in the slits' panels: the horizontal ones under the horizontal slit's values,
// the vertical ones beside the vertical slit's values.
void AddSliders(TDialog* dialog) {
  const auto place = [](TSlider* slider, const TLayoutCell& cell) { slider->SetLayoutCell(cell); };
  place(new THSlider(dialog, IDC_ACC_X_LOW_SLIDER), {P_X, 1, 0, 1, 4});
  place(new THSlider(dialog, IDC_ACC_X_HIGH_SLIDER), {P_X, 2, 0, 1, 4});
  place(new TVSlider(dialog, IDC_ACC_Y_HIGH_SLIDER), {P_Y, 0, 1, 4, 1});
  place(new TVSlider(dialog, IDC_ACC_Y_LOW_SLIDER), {P_Y, 0, 2, 4, 1});
}

}  // namespace

TAccDlg::TAccDlg(TWindow* parent, BLOCK& block, int /*resourceId*/)
    : TDialog(parent, block.GetName()),
      block_(block),
      optic_(block.HasOptics() ? dynamic_cast<BLOCK_Optic*>(&block) : nullptr),
      slits_(block.GetSlits()),
      acceptance_{block.GetComponentX().angularAcceptance, block.GetComponentY().angularAcceptance},
      dispersions_(DispersionsAtBlock(block)) {
  CreateControls(this, kRows);
  AddSliders(this);
  for (int axis : {kX, kY}) {
    const AxisControls& a = kAxes[axis];
    SetCommandHandler(a.conjoint, [this, axis] { JointChanged(axis); });
    SetCommandHandler(a.separate, [this, axis] { JointChanged(axis); });
    SetCommandHandler(a.use, [this, axis] { SlitUseChanged(axis); });
  }
  for (int plane : {0, 1}) {
    SetCommandHandler(kPlanes[plane].use, [this, plane] { AngularUseChanged(plane); });
    SetChangeHandler(kPlanes[plane].edit, [this, plane] { AcceptanceEdited(plane); });
  }
  SetCommandHandler(IDC_ACC_SHAPE_RECTANGLE, [this] { AngularShapeChanged(); });
  SetCommandHandler(IDC_ACC_SHAPE_ELLIPSE, [this] { AngularShapeChanged(); });
  SetCommandHandler(IDC_ACC_CONVERTER, [this] { OpenConverter(); });
  for (const SlitEditor& e : kEditors) SetCommandHandler(e.button, [this, id = e.button] { EditSlitValue(id); });
  SetCommandHandler(CM_HELP, [] { OpenHelpPage(kHelpPage); });
  SetCommandHandler(IDC_ACC_SLIT_ANALYSIS, [] { OpenHelpPage(kSlitAnalysisPage); });
}

TAccDlg::~TAccDlg() { KillTimer(kSliderPollTimer); }

bool TAccDlg::Checked(int id) const { return Cell<TCheckBox>(id)->IsChecked(); }

void TAccDlg::Enable(int id, bool enable) { GetControl(id)->EnableWindow(enable); }

void TAccDlg::SetupWindow() {
  TDialog::SetupWindow();
  TakeApplicationIcons(*this);
  const bool matter = block_.IsMatter();
  Cell<TGroupBox>(IDC_ACC_SLITS_GROUP)
      ->SetText(FormatText("\"%s\" block : Apertures (throughout), Slits (%s)", block_.GetName().c_str(),
                           matter ? "before" : "after"));
  Cell<TStatic>(IDC_ACC_R16)->SetText(FormatText("%.2f", dispersions_.r16));
  Cell<TStatic>(IDC_ACC_R36)->SetText(FormatText("%.2f", dispersions_.r36));
  Cell<TStatic>(IDC_ACC_R26)->SetText(FormatText("%.2f", dispersions_.r26));
  Cell<TStatic>(IDC_ACC_R46)->SetText(FormatText("%.2f", dispersions_.r46));
  const bool rectangularSlits = slits_.SlitsShape == kShapeSlits;
  Cell<TRadioButton>(IDC_ACC_SLITS_RECTANGLE)->SetChecked(rectangularSlits);
  Cell<TRadioButton>(IDC_ACC_SLITS_ELLIPSE)->SetChecked(!rectangularSlits);
  for (int axis : {kX, kY}) slitUse_[axis] = Slit(axis).GetUse();
  if (matter) HideAnglesAndApertures();
  for (int plane : {0, 1}) {
    const BLOCK_Component& component = block_.GetComponent(plane);
    angularUse_[plane] = component.angularAcceptanceInUse;
    Cell<TCheckBox>(kPlanes[plane].use)->SetCheck(angularUse_[plane]);
    acceptance_[plane] = component.angularAcceptance;
    Cell<TEdit>(kPlanes[plane].edit)->SetText(FormatText("%.2f", acceptance_[plane]));
  }
  for (int axis : {kX, kY}) {
    Cell<TCheckBox>(kAxes[axis].use)->SetCheck(slitUse_[axis]);
    Cell<TCheckBox>(kAxes[axis].show)->SetCheck(Slit(axis).GetShow());
    const bool joint = Slit(axis).IsJoint();
    Cell<TRadioButton>(kAxes[axis].conjoint)->SetCheck(joint);
    Cell<TRadioButton>(kAxes[axis].separate)->SetCheck(!joint);
  }
  angularShape_ = optic_ ? optic_->GetAngAcceptanceShape() : 0;
  Cell<TRadioButton>(IDC_ACC_SHAPE_RECTANGLE)->SetCheck(angularShape_ == 0);
  Cell<TRadioButton>(IDC_ACC_SHAPE_ELLIPSE)->SetCheck(angularShape_ != 0);
  Cell<TCheckBox>(IDC_ACC_APERTURE_USE_X)->SetCheck(slits_.xSlit->GetUseAperture());
  Cell<TCheckBox>(IDC_ACC_APERTURE_USE_Y)->SetCheck(slits_.ySlit->GetUseAperture());
  const bool rectangularApertures = slits_.ApertureShape == kShapeSlits;
  Cell<TRadioButton>(IDC_ACC_APERTURE_RECTANGLE)->SetCheck(rectangularApertures);
  Cell<TRadioButton>(IDC_ACC_APERTURE_ELLIPSE)->SetCheck(!rectangularApertures);

  ready_ = true;
  for (int axis : {kX, kY}) JointChanged(axis);
  AngularShapeChanged();
  for (int axis : {kX, kY}) SlitUseChanged(axis);
  for (int plane : {0, 1}) AngularUseChanged(plane);
  SetTimer(kSliderPollTimer, kSliderPollPeriod);

  if (!AcceptancesDialogEdits(block_)) PostCommand(this, win::IDCANCEL);
}

// A block of matter has slits only: its angular acceptance is switched off at once.
void TAccDlg::HideAnglesAndApertures() {
  block_.GetComponentX().angularAcceptanceInUse = false;
  block_.GetComponentY().angularAcceptanceInUse = false;
  Enable(IDC_ACC_USE_HORIZONTAL, false);
  Enable(IDC_ACC_USE_VERTICAL, false);
  for (int id : kAnglesAndApertures) GetControl(id)->Show(false);
}

void TAccDlg::ShowAxis(int axis) {
  CellsBeingFilled filling(ready_);
  const AxisControls& a = kAxes[axis];
  const s_slit_one& slit = Slit(axis);
  Cell<TButton>(a.lowLimit)->SetText(FormatText(a.lowLimitText, Trimmed(slit.GetLeftLimit()).c_str()));
  Cell<TButton>(a.highLimit)->SetText(FormatText(a.highLimitText, Trimmed(slit.GetRightLimit()).c_str()));
  Cell<TButton>(a.low)->SetText(FormatText(a.lowText, Trimmed(slit.GetLeft()).c_str()));
  Cell<TButton>(a.high)->SetText(FormatText(a.highText, Trimmed(slit.GetRight()).c_str()));
  const SliderRange range = SlitSliderRange(slit);
  for (int id : {a.lowSlider, a.highSlider}) {
    auto* slider = Cell<TSlider>(id);
    slider->SetRange(range.min, range.max);
    slider->SetRuler(SlitSliderTick(slit));
  }
  Cell<TSlider>(a.highSlider)->SetPosition(SliderPositionOf(slit.GetRight(), slit, a.upsideDown));
  Cell<TSlider>(a.lowSlider)->SetPosition(SliderPositionOf(slit.GetLeft(), slit, a.upsideDown));
  ShowMomentumWindow(axis);
}

void TAccDlg::ShowMomentumWindow(int axis) {
  const double dispersion = axis == kX ? dispersions_.r16 : dispersions_.r36;
  Cell<TStatic>(kAxes[axis].momentum)->SetText(Trimmed(MomentumWindow(Slit(axis).GetWidth(), dispersion)));
}

void TAccDlg::JointChanged(int axis) {
  if (!ready_) return;
  const AxisControls& a = kAxes[axis];
  const bool joint = Checked(a.conjoint);
  Slit(axis).SetSymmetric(joint, kEdgeExchange);
  for (int id : {a.lowLimit, a.low, a.lowSlider}) Enable(id, !joint);
  ShowAxis(axis);
}

void TAccDlg::SlitUseChanged(int axis) {
  if (!ready_) return;
  const AxisControls& a = kAxes[axis];
  const bool used = Checked(a.use);
  slitUse_[axis] = used;
  for (int id : {a.show, a.low, a.high, a.lowSlider, a.highSlider, a.conjoint, a.separate, a.dispersion, a.momentum})
    Enable(id, used);
  if (used)
    JointChanged(axis);
  else
    Cell<TCheckBox>(a.show)->Uncheck();
}

void TAccDlg::AngularUseChanged(int plane) {
  if (!ready_) return;
  const PlaneControls& p = kPlanes[plane];
  angularUse_[plane] = Checked(p.use);
  for (int id : {p.edit, p.dispersion, p.momentum}) Enable(id, angularUse_[plane]);
}

void TAccDlg::AngularShapeChanged() {
  if (!ready_) return;
  angularShape_ = Checked(IDC_ACC_SHAPE_RECTANGLE) ? 0 : 1;
  ShowSolidAngle();
}

void TAccDlg::AcceptanceEdited(int plane) {
  if (!ready_) return;
  acceptance_[plane] = CellDouble(Cell<TEdit>(kPlanes[plane].edit)->GetText(), kCharacters);
  ShowSolidAngle();
}

void TAccDlg::ShowSolidAngle() {
  if (!ready_) return;
  const double angularDispersion[2] = {dispersions_.r26, dispersions_.r46};
  for (int plane : {0, 1})
    Cell<TStatic>(kPlanes[plane].momentum)
        ->SetText(Trimmed(MomentumWindow(2 * acceptance_[plane], angularDispersion[plane])));
  Cell<TStatic>(IDC_ACC_SOLID_ANGLE)->SetText(Trimmed(AcceptanceSolidAngle(acceptance_[0], acceptance_[1], angularShape_)));
}

void TAccDlg::OpenConverter() {
  if (TAngleDM_Dlg(this, &acceptance_[0], &acceptance_[1]).Execute() != win::IDOK) return;
  {
    CellsBeingFilled filling(ready_);
    for (int plane : {0, 1}) Cell<TEdit>(kPlanes[plane].edit)->SetText(Trimmed(acceptance_[plane]));
  }
  ShowSolidAngle();
}

void TAccDlg::EditSlitValue(int button) {
  for (const SlitEditor& e : kEditors) {
    if (e.button != button) continue;
    s_slit_one& slit = Slit(e.axis);
    // The limits bound the edges; each limit is bounded by the other one only.
    double lower = slit.GetLeftLimit();
    double upper = slit.GetRightLimit();
    double value = 0;
    switch (e.value) {
      case SlitValue::kHighLimit:
        value = upper;
        upper = kNoBound;
        break;
      case SlitValue::kLowLimit:
        value = lower;
        lower = kNoBound;
        break;
      case SlitValue::kHigh: value = slit.GetRight(); break;
      case SlitValue::kLow: value = slit.GetLeft(); break;
    }
    if (TAccLimitDlg(this, &value, lower, upper, e.name).Execute() != win::IDOK) return;
    switch (e.value) {
      case SlitValue::kHighLimit: slit.SetUpperLimit(value, kEdgeMoveLeft); break;
      case SlitValue::kLowLimit: slit.SetLowerLimit(value, kEdgeMoveRight); break;
      case SlitValue::kHigh: slit.SetHigh(value, kEdgeMoveLeft); break;
      case SlitValue::kLow: slit.SetLow(value, kEdgeMoveRight); break;
    }
    ShowAxis(e.axis);
    return;
  }
}

void TAccDlg::EvTimer(unsigned timerId) {
  if (timerId == kSliderPollTimer) PollSliders();
}

// A closed dialog takes no more slider positions: they would undo Cancel's restoration.
void TAccDlg::StopPolling() {
  KillTimer(kSliderPollTimer);
  ready_ = false;
}

void TAccDlg::PollSliders() {
  if (!ready_) return;
  for (int axis : {kX, kY})
    if (PollAxis(axis)) return;
}

// At most one change per tick: the high edge first, then the low one of a slit that is not
// joint. A dragged edge that passes the other stops 1 mm short of it.
bool TAccDlg::PollAxis(int axis) {
  const AxisControls& a = kAxes[axis];
  s_slit_one& slit = Slit(axis);
  auto* high = Cell<TSlider>(a.highSlider);
  auto* low = Cell<TSlider>(a.lowSlider);
  const int highValue = SliderValueAt(high->GetPosition(), slit, a.upsideDown);
  if (highValue != static_cast<int>(slit.GetRight())) {
    slit.SetHigh(highValue, kEdgeMoveRight);
    if (slit.IsJoint()) low->SetPosition(SliderPositionOf(slit.GetLeft(), slit, a.upsideDown));
    ShowAxis(axis);
    return true;
  }
  if (slit.IsJoint()) return false;
  const int lowValue = SliderValueAt(low->GetPosition(), slit, a.upsideDown);
  if (lowValue == static_cast<int>(slit.GetLeft())) return false;
  slit.SetLow(lowValue, kEdgeMoveLeft);
  ShowAxis(axis);
  return true;
}

void TAccDlg::CmOk() {
  CutChoice choice{};
  choice.slitsEllipse = !Checked(IDC_ACC_SLITS_RECTANGLE);
  choice.xSlitUsed = slitUse_[kX];
  choice.ySlitUsed = slitUse_[kY];
  choice.hasAngularShape = optic_ != nullptr;
  choice.angularEllipse = angularShape_ == 1;
  choice.horizontalAngleUsed = angularUse_[0];
  choice.verticalAngleUsed = angularUse_[1];
  // The apertures of a block of matter are neither shown nor used: nothing to check there.
  choice.aperturesEllipse = !block_.IsMatter() && !Checked(IDC_ACC_APERTURE_RECTANGLE);
  choice.xApertureUsed = Checked(IDC_ACC_APERTURE_USE_X);
  choice.yApertureUsed = Checked(IDC_ACC_APERTURE_USE_Y);
  if (const char* caption = EllipticalCutsConflict(choice)) {
    MessageBox(kEllipticalCutsRefusal, caption, win::MB_OK | win::MB_ICONERROR);
    return;
  }
  if (!CanClose()) return;
  StopPolling();
  slits_.SlitsShape = Checked(IDC_ACC_SLITS_RECTANGLE) ? kShapeSlits : kShapeEllipse;
  slits_.ApertureShape = Checked(IDC_ACC_APERTURE_RECTANGLE) ? kShapeSlits : kShapeEllipse;
  if (optic_) optic_->SetAngAcceptanceShape(angularShape_);
  const int apertureUse[2] = {IDC_ACC_APERTURE_USE_X, IDC_ACC_APERTURE_USE_Y};
  for (int axis : {kX, kY}) {
    Slit(axis).SetUse(slitUse_[axis]);
    Slit(axis).SetUseAperture(Checked(apertureUse[axis]));
    Slit(axis).SetShow(Checked(kAxes[axis].show));
    BLOCK_Component& component = block_.GetComponent(axis);
    component.angularAcceptanceInUse = angularUse_[axis];
    component.angularAcceptance = acceptance_[axis];
  }
  block_.GetSlits() = slits_;
  Destroy(win::IDOK);
}

void TAccDlg::CmCancel() {
  StopPolling();
  lineAtOpening_.PutBack();
  Destroy(win::IDCANCEL);
}
