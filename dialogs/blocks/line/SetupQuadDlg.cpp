#include "dialogs/blocks/line/SetupQuadDlg.h"

#include <string>

#include "dialogs/blocks/CellText.h"
#include "dialogs/blocks/MainWindowCommandIds.h"
#include "dialogs/blocks/line/LineEditorFlags.h"
#include "platform/owl/ControlTable.h"
#include "platform/owl/HelpPages.h"
#include "platform/owl/MainWindowCommands.h"
#include "platform/owl/Pictures.h"
#include "separator/Block.h"
#include "separator/BlockDrift.h"
#include "separator/BlockFit.h"
#include "separator/BlockOptic.h"
#include "separator/editing/CutEditing.h"
#include "separator/editing/LineColumns.h"

namespace {

using K = TControlKind;
constexpr std::size_t kNameCharacters = 100;
constexpr std::size_t kNumberCharacters = 15;
constexpr std::size_t kCutCharacters = 30;
constexpr std::size_t kTextRead = 256;
constexpr int kListWidth = 1180;
constexpr int kListHeight = 260;
constexpr const char* kHelpPage = "9_2/9_2_85/9_2_91_slits.pdf";

enum GroupIds {
  G_BLOCK = 90011,
  G_SLITS = 90012,
  G_APERTURES = 90013,
  G_ANGLES = 90014,
  G_FIT = 90015,
  G_OPEN = 90016,
};

const TControlRow kRows[] = {
    {G_BLOCK, K::kGroupBox, "Selected block", {0, 1, 0, 2, 1}},
    {-1, K::kStatic, "Block type", {G_BLOCK, 0, 0}},
    {IDC_QUAD_TYPE, K::kStatic, "", {G_BLOCK, 0, 1, 1, 2}},
    {-1, K::kStatic, "Block name", {G_BLOCK, 1, 0}},
    {IDC_QUAD_NAME, K::kEdit, "", {G_BLOCK, 1, 1}, nullptr, kNameCharacters},
    {IDC_QUAD_AUTOMATIC_NAME, K::kCheckBox, "Auto\nmatic.", {G_BLOCK, 1, 2}},
    {-1, K::kStatic, "Block Length [m]", {G_BLOCK, 2, 0}},
    {IDC_QUAD_LENGTH, K::kEdit, "", {G_BLOCK, 2, 1}, "0-9. ", kNumberCharacters},
    {IDC_QUAD_ZMQ_LABEL, K::kStatic, "Charge State (Z-Q) = ", {G_BLOCK, 3, 0}},
    {IDC_QUAD_ZMQ, K::kEdit, "", {G_BLOCK, 3, 1}, "0-9", kNumberCharacters},
    {-1, K::kStatic, "Length after\nthis block [m]", {G_BLOCK, 4, 0}},
    {IDC_QUAD_LENGTH_AFTER, K::kStatic, "", {G_BLOCK, 4, 1}},

    {G_SLITS, K::kGroupBox, "Slits (mm) after this BLOCK", {0, 1, 1}},
    {-1, K::kStatic, "min", {G_SLITS, 0, 1}},
    {-1, K::kStatic, "max", {G_SLITS, 0, 2}},
    {IDC_QUAD_USE_SLIT_X, K::kCheckBox, "Use X", {G_SLITS, 1, 0}},
    {300, K::kEdit, "", {G_SLITS, 1, 1}, "0-9. -", kCutCharacters},
    {301, K::kEdit, "", {G_SLITS, 1, 2}, "0-9. -", kCutCharacters},
    {IDC_QUAD_USE_SLIT_Y, K::kCheckBox, "Use Y", {G_SLITS, 2, 0}},
    {302, K::kEdit, "", {G_SLITS, 2, 1}, "0-9. -", kCutCharacters},
    {303, K::kEdit, "", {G_SLITS, 2, 2}, "0-9. -", kCutCharacters},
    {IDC_QUAD_SLITS_RECTANGLE, K::kRadioButton, "Rectangle", {G_SLITS, 3, 1}},
    {IDC_QUAD_SLITS_ELLIPSE, K::kRadioButton, "Ellipse", {G_SLITS, 3, 2}},

    {G_APERTURES, K::kGroupBox, "Inside Aperture (mm)", {0, 1, 2}},
    {-1, K::kStatic, "min", {G_APERTURES, 0, 1}},
    {-1, K::kStatic, "max", {G_APERTURES, 0, 2}},
    {IDC_QUAD_USE_APERTURE_X, K::kCheckBox, "Use X", {G_APERTURES, 1, 0}},
    {304, K::kEdit, "", {G_APERTURES, 1, 1}, "0-9. -", kCutCharacters},
    {305, K::kEdit, "", {G_APERTURES, 1, 2}, "0-9. -", kCutCharacters},
    {IDC_QUAD_USE_APERTURE_Y, K::kCheckBox, "Use Y", {G_APERTURES, 2, 0}},
    {306, K::kEdit, "", {G_APERTURES, 2, 1}, "0-9. -", kCutCharacters},
    {307, K::kEdit, "", {G_APERTURES, 2, 2}, "0-9. -", kCutCharacters},
    {IDC_QUAD_APERTURE_RECTANGLE, K::kRadioButton, "Rectangle", {G_APERTURES, 3, 1}},
    {IDC_QUAD_APERTURE_ELLIPSE, K::kRadioButton, "Ellipse", {G_APERTURES, 3, 2}},

    {G_ANGLES, K::kGroupBox, "Angular acceptance (mrad)", {0, 2, 1}},
    {IDC_QUAD_USE_ANGLE_H, K::kCheckBox, "Use", {G_ANGLES, 0, 0}},
    {-1, K::kStatic, "Horizontal \xC2\xB1", {G_ANGLES, 0, 1}},
    {308, K::kEdit, "", {G_ANGLES, 0, 2}, "0-9. -", kCutCharacters},
    {IDC_QUAD_USE_ANGLE_V, K::kCheckBox, "Use", {G_ANGLES, 1, 0}},
    {-1, K::kStatic, "Vertical \xC2\xB1", {G_ANGLES, 1, 1}},
    {309, K::kEdit, "", {G_ANGLES, 1, 2}, "0-9. -", kCutCharacters},
    {IDC_QUAD_ANGLE_RECTANGLE, K::kRadioButton, "Rectangle", {G_ANGLES, 2, 1}},
    {IDC_QUAD_ANGLE_ELLIPSE, K::kRadioButton, "Ellipse", {G_ANGLES, 2, 2}},

    {G_FIT, K::kGroupBox, "Fit", {0, 2, 2}},
    {IDC_QUAD_FIT_MAIN, K::kCheckBox, "Use in the FIT process", {G_FIT, 0, 0}},
    {IDC_QUAD_FIT_MAIN_LABEL, K::kStatic, "Q", {G_FIT, 0, 1}},
    {IDC_QUAD_FIT_SECOND, K::kCheckBox, "", {G_FIT, 0, 2}},
    {IDC_QUAD_FIT_SECOND_LABEL, K::kStatic, "S", {G_FIT, 0, 3}},

    {G_OPEN, K::kGroupBox, "", {0, 3, 0, 1, 3}},
    {IDC_QUAD_EDIT, K::kGlyphButton, "Selected Block Edit", {G_OPEN, 0, 0}},
    {IDC_QUAD_MULTIPOLE, K::kGlyphButton, "Multipole Edit", {G_OPEN, 0, 1}},
    {IDC_QUAD_CUTS, K::kGlyphButton, "Cuts (Acceptances)", {G_OPEN, 0, 2}, nullptr, 0, kPictureSlits,
     kPictureSlitsDisabled},
    {IDC_QUAD_OPTICAL_MATRIX, K::kGlyphButton, "Optical Matrix", {G_OPEN, 1, 0}},
    {IDC_QUAD_MATRIX_PLOT, K::kGlyphButton, "Matrix Plot", {G_OPEN, 1, 1}},
    {IDC_QUAD_SIGMA_PLOT, K::kGlyphButton, "Beam-Sigma Plot", {G_OPEN, 1, 2}},
    {IDC_QUAD_MATRIX_VIEW, K::kGlyphButton, "View", {G_OPEN, 1, 3}},
    {CM_HELP, K::kButton, "Help", {}},
    {win::IDOK, K::kGlyphButton, "Quit", {}, nullptr, 0, kPictureCancel},
};

// The check boxes of the six use flags.
constexpr int kUseChecks[] = {IDC_QUAD_USE_ANGLE_H,    IDC_QUAD_USE_ANGLE_V, IDC_QUAD_USE_APERTURE_X,
                              IDC_QUAD_USE_APERTURE_Y, IDC_QUAD_USE_SLIT_X,  IDC_QUAD_USE_SLIT_Y};

bool IsDrift(const BLOCK& b, int mode) {
  return b.GetType() == kBlockDrift && static_cast<const BLOCK_Drift&>(b).GetMode() == mode && b.GetLength(false) > 0;
}
// A magnetic multipole drift of some length.
bool IsQuad(const BLOCK& b) { return IsDrift(b, kDriftMagneticMultipole); }
bool IsElectricQuad(const BLOCK& b) { return IsDrift(b, kDriftElectricQuadrupole); }

// Blocks that act on the coordinates only: they have no cuts and no matrix of their own to edit.
bool HasNoCuts(const BLOCK& b) {
  const int type = b.GetType();
  return type == kBlockFit || type == kBlockRotate || type == kBlockShift || type == kBlockDelay;
}

// The block dialogs "Selected Block Edit" opens; shifts, bunchers and delays have none here.
bool OpensBlockDialog(int type) {
  switch (type) {
    case kBlockDipole:
    case kBlockWien:
    case kBlockDrift:
    case kBlockRotate:
    case kBlockElecDipole:
    case kBlockGasFilled:
    case kBlockCompDipole:
    case kBlockRFSeparator:
    case kBlockSolenoid:
    case kBlockFit: return true;
    default: return false;
  }
}

std::string CutText(double value) { return CellNumber("%.1f", value); }

}  // namespace

TSetupQuadDlg::TSetupQuadDlg(TWindow* parent, int /*resourceId*/)
    : TLineEditorDlg(parent, "Optics settings (fast editing)") {
  CreateControls(this, kRows);
  list_ = std::make_unique<LineListView>(this, LineList::kOptics, TLayoutCell{0, 0, 0, 1, 3}, kListWidth, kListHeight,
                                         [](int row, int column) {
                                           BLOCK* b = ListedBlockAt(LineList::kOptics, row);
                                           return b ? OpticsCellText(*b, column) : std::string();
                                         });
  SetCommandHandler(CM_SELECTION_CHANGED, [this] { SelectionChanged(); });
  SetCommandHandler(CM_EDIT_BLOCK, [this] { EditBlock(); });
  SetCommandHandler(IDC_QUAD_MULTIPOLE, [this] { OpenShared(SharedBlockDialog::kMultipoles, true); });
  SetCommandHandler(IDC_QUAD_CUTS, [this] { OpenShared(SharedBlockDialog::kAcceptancesAndSlits, false); });
  SetCommandHandler(IDC_QUAD_OPTICAL_MATRIX, [this] { OpenShared(SharedBlockDialog::kBlockOpticalMatrix, false); });
  SetCommandHandler(IDC_QUAD_MATRIX_PLOT, [] { SendMainWindowCommand(kCmMatrixPlot); });
  SetCommandHandler(IDC_QUAD_SIGMA_PLOT, [] { SendMainWindowCommand(kCmBeamSigmaPlot); });
  SetCommandHandler(IDC_QUAD_MATRIX_VIEW, [] { SendMainWindowCommand(kCmMatrixView); });
  SetCommandHandler(CM_HELP, [] { OpenHelpPage(kHelpPage); });
  SetCommandHandler(IDC_QUAD_AUTOMATIC_NAME, [this] {
    AutomaticNameClicked();
    List().SetFocus();
  });
  SetChangeHandler(IDC_QUAD_NAME, [this] { NameEdited(); });
  SetChangeHandler(IDC_QUAD_LENGTH, [this] { LengthEdited(); });
  SetChangeHandler(IDC_QUAD_ZMQ, [this] { ChargeStateEdited(); });
  for (int id = IDC_QUAD_CUT_FIRST; id <= IDC_QUAD_CUT_LAST; ++id) SetChangeHandler(id, [this, id] { CutEdited(id); });

  // The check boxes and radio buttons change the block at once.
  const auto use = [this](int id, auto set) {
    SetCommandHandler(id, [this, id, set] { ChangeBlock([&](BLOCK& b) { set(b, Checked(id)); }, true, false); });
  };
  use(IDC_QUAD_USE_ANGLE_H, [](BLOCK& b, bool on) { b.GetComponentX().angularAcceptanceInUse = on; });
  use(IDC_QUAD_USE_ANGLE_V, [](BLOCK& b, bool on) { b.GetComponentY().angularAcceptanceInUse = on; });
  use(IDC_QUAD_USE_APERTURE_X, [](BLOCK& b, bool on) { b.GetComponentX().slit.SetUseAperture(on); });
  use(IDC_QUAD_USE_APERTURE_Y, [](BLOCK& b, bool on) { b.GetComponentY().slit.SetUseAperture(on); });
  const auto slitUse = [](s_slit_one& slit, bool on) {
    slit.SetUse(on);
    if (!on) slit.SetShow(false);
  };
  use(IDC_QUAD_USE_SLIT_X, [slitUse](BLOCK& b, bool on) { slitUse(b.GetComponentX().slit, on); });
  use(IDC_QUAD_USE_SLIT_Y, [slitUse](BLOCK& b, bool on) { slitUse(b.GetComponentY().slit, on); });
  const auto shape = [this](int rectangle, int ellipse, auto set, bool repaintList) {
    for (int id : {rectangle, ellipse})
      SetCommandHandler(id, [this, rectangle, set, repaintList] {
        const int s = Checked(rectangle) ? 0 : 1;
        ChangeBlock([&](BLOCK& b) { set(b, s); }, false, repaintList);
      });
  };
  shape(IDC_QUAD_ANGLE_RECTANGLE, IDC_QUAD_ANGLE_ELLIPSE,
        [](BLOCK& b, int s) {
          if (auto* optic = dynamic_cast<BLOCK_Optic*>(&b)) optic->SetAngAcceptanceShape(s);
        },
        false);
  shape(IDC_QUAD_APERTURE_RECTANGLE, IDC_QUAD_APERTURE_ELLIPSE, [](BLOCK& b, int s) { b.GetSlits().ApertureShape = s; },
        false);
  shape(IDC_QUAD_SLITS_RECTANGLE, IDC_QUAD_SLITS_ELLIPSE, [](BLOCK& b, int s) { b.GetSlits().SlitsShape = s; }, true);
  SetCommandHandler(IDC_QUAD_FIT_MAIN, [this] { FitFlagClicked(); });
  SetCommandHandler(IDC_QUAD_FIT_SECOND, [this] { FitFlagClicked(); });
}

void TSetupQuadDlg::SetupWindow() {
  TDialog::SetupWindow();
  TakeApplicationIcons(*this);
  selectedRow_ = 0;
  list_->Setup();
  FillBlockList();
}

void TSetupQuadDlg::Closing(bool quit) {
  if (!lineAtOpening_.LineDiffers()) return;
  SendMainWindowCommand(kCmRefreshAll);
  if (quit && pending_) SetupListScrollReset = true;
}

void TSetupQuadDlg::ShowPanel(int typedEdit) {
  BLOCK* block = SelectedBlock();
  if (!block) return;
  {
    CellsBeingFilled filling(ready_);
    const auto* optic = dynamic_cast<const BLOCK_Optic*>(block);
    Cell<TStatic>(IDC_QUAD_TYPE)->SetText(block->GetLongTypeName());
    Cell<TEdit>(IDC_QUAD_NAME)->SetText(block->GetName());
    Cell<TStatic>(IDC_QUAD_LENGTH_AFTER)->SetText(CellNumber("%.4f", block->GetExitPosition()));
    auto* length = Cell<TEdit>(IDC_QUAD_LENGTH);
    length->SetText(CellNumber("%.5f", block->GetLength(false)));
    length->SetReadOnly(!(optic && optic->HasOwnMatrixSettings()));
    Cell<TCheckBox>(IDC_QUAD_AUTOMATIC_NAME)->SetChecked(!block->HasUserName());
    ApplyAutomaticName();
    ShowChargeState(*block);
    ShowFitFlags(*block);
    CorrectUnmatchedShapes(*block);
    ShowCuts(*block, typedEdit);
  }
  if (pending_) {
    SendMainWindowCommand(kCmRefreshAll);
    pending_ = false;
  }
}

void TSetupQuadDlg::ShowFitFlags(const BLOCK& block) {
  const bool quad = IsQuad(block);
  const bool fit = block.GetType() == kBlockFit;
  GetControl(IDC_QUAD_MULTIPOLE)->EnableWindow(quad);
  GetControl(IDC_QUAD_FIT_MAIN)->Show(fit || quad || IsElectricQuad(block));
  for (int id : {IDC_QUAD_FIT_SECOND, IDC_QUAD_FIT_MAIN_LABEL, IDC_QUAD_FIT_SECOND_LABEL}) GetControl(id)->Show(quad);
  if (fit) {
    Cell<TCheckBox>(IDC_QUAD_FIT_MAIN)->SetChecked(static_cast<const BLOCK_Fit&>(block).Active);
  } else if (quad || IsElectricQuad(block)) {
    const auto& optic = static_cast<const BLOCK_Optic&>(block);
    Cell<TCheckBox>(IDC_QUAD_FIT_MAIN)->SetChecked(optic.FitUseCount(0) > 0);
    Cell<TCheckBox>(IDC_QUAD_FIT_SECOND)->SetChecked(optic.FitUseCount(1) > 0);
  }
}

void TSetupQuadDlg::ShowCuts(const BLOCK& block, int typedEdit) {
  const s_slit_one* slits[2] = {&block.GetComponentX().slit, &block.GetComponentY().slit};
  // A cut not in use shows a blank; the limits show whether their aperture is used or not.
  const auto show = [&](int id, bool enabled, bool shown, double value) {
    auto* edit = Cell<TEdit>(id);
    if (id != typedEdit) edit->SetText(shown ? CutText(value) : " ");
    edit->EnableWindow(enabled);
  };
  for (int axis : {0, 1}) {
    const s_slit_one& slit = *slits[axis];
    show(300 + 2 * axis, slit.GetUse(), slit.GetUse(), slit.GetLeft());
    show(301 + 2 * axis, slit.GetUse(), slit.GetUse(), slit.GetRight());
    show(304 + 2 * axis, slit.GetUseAperture(), true, slit.GetLeftLimit());
    show(305 + 2 * axis, slit.GetUseAperture(), true, slit.GetRightLimit());
    const BLOCK_Component& component = block.GetComponent(axis);
    show(308 + axis, component.angularAcceptanceInUse, component.angularAcceptanceInUse,
         component.angularAcceptance);
  }
  const bool flags[6] = {block.GetComponentX().angularAcceptanceInUse, block.GetComponentY().angularAcceptanceInUse,
                         slits[0]->GetUseAperture(), slits[1]->GetUseAperture(), slits[0]->GetUse(),
                         slits[1]->GetUse()};
  const bool noCuts = HasNoCuts(block);
  for (int i = 0; i < 6; ++i) {
    Cell<TCheckBox>(kUseChecks[i])->SetChecked(flags[i]);
    GetControl(kUseChecks[i])->EnableWindow(!noCuts);
  }
  GetControl(IDC_QUAD_CUTS)->EnableWindow(!noCuts);
  GetControl(IDC_QUAD_OPTICAL_MATRIX)->EnableWindow(!noCuts);
  const auto* optic = dynamic_cast<const BLOCK_Optic*>(&block);
  const int shapes[3][3] = {
      {IDC_QUAD_ANGLE_RECTANGLE, IDC_QUAD_ANGLE_ELLIPSE, optic ? optic->GetAngAcceptanceShape() : 0},
      {IDC_QUAD_APERTURE_RECTANGLE, IDC_QUAD_APERTURE_ELLIPSE, block.GetSlits().ApertureShape},
      {IDC_QUAD_SLITS_RECTANGLE, IDC_QUAD_SLITS_ELLIPSE, block.GetSlits().SlitsShape}};
  for (const auto& s : shapes) {
    Cell<TRadioButton>(s[0])->SetChecked(s[2] == 0);
    Cell<TRadioButton>(s[1])->SetChecked(s[2] != 0);
  }
}

void TSetupQuadDlg::LengthEdited() {
  BLOCK* block = SelectedBlock();
  if (!ready_ || !block) return;
  pending_ = true;
  block->SetLength(CellDouble(Cell<TEdit>(IDC_QUAD_LENGTH)->GetText(), kTextRead), false);
  List().Invalidate();
  CellsBeingFilled filling(ready_);
  Cell<TStatic>(IDC_QUAD_LENGTH_AFTER)->SetText(CellNumber("%.3f", block->GetExitPosition()));
}

void TSetupQuadDlg::CutEdited(int id) {
  BLOCK* block = SelectedBlock();
  if (!ready_ || !block) return;
  const double v = CellDouble(Cell<TEdit>(id)->GetText(), kTextRead);
  s_slit_one& x = block->GetComponentX().slit;
  s_slit_one& y = block->GetComponentY().slit;
  // The edge as stored, for the slit edits.
  double stored = v;
  switch (id) {
    case 300:
      x.SetLow(v, kEdgeMoveRight);
      stored = x.GetLeft();
      break;
    case 301:
      x.SetHigh(v, kEdgeMoveLeft);
      stored = x.GetRight();
      break;
    case 302:
      y.SetLow(v, kEdgeMoveRight);
      stored = y.GetLeft();
      break;
    case 303:
      y.SetHigh(v, kEdgeMoveLeft);
      stored = y.GetRight();
      break;
    case 304: x.SetLowerLimit(v, kEdgeMoveRight); break;
    case 305: x.SetUpperLimit(v, kEdgeMoveLeft); break;
    case 306: y.SetLowerLimit(v, kEdgeMoveRight); break;
    case 307: y.SetUpperLimit(v, kEdgeMoveLeft); break;
    case 308: block->GetComponentX().angularAcceptance = v; break;
    case 309: block->GetComponentY().angularAcceptance = v; break;
  }
  // An edge that a limit or the other edge moved is shown as it is stored.
  ShowPanel(stored == v ? id : kNoEdit);
}

void TSetupQuadDlg::ChangeBlock(const std::function<void(BLOCK&)>& change, bool redrawRow, bool repaintList) {
  BLOCK* block = SelectedBlock();
  if (!ready_ || !block) return;
  change(*block);
  if (redrawRow) List().RedrawItems(selectedRow_, selectedRow_);
  ShowPanel();
  if (repaintList) List().Invalidate();
  List().SetFocus();
}

void TSetupQuadDlg::FitFlagClicked() {
  const bool main = Checked(IDC_QUAD_FIT_MAIN);
  const bool second = Checked(IDC_QUAD_FIT_SECOND);
  ChangeBlock(
      [&](BLOCK& b) {
        if (auto* fit = dynamic_cast<BLOCK_Fit*>(&b)) {
          fit->Active = main ? 1 : 0;
        } else if (auto* drift = dynamic_cast<BLOCK_Drift*>(&b)) {
          drift->BFitting().use = main ? 1 : 0;
          // The second field's box is shown for a magnetic multipole only.
          if (IsQuad(b)) drift->SFitting().use = second ? 1 : 0;
        }
      },
      true, false);
}

void TSetupQuadDlg::EditBlock() {
  BLOCK* block = SelectedBlock();
  if (!ready_ || !block || !OpensBlockDialog(block->GetType())) return;
  if (OpenBlockDialog(BlockRequest(this, block)) == win::IDOK) pending_ = true;
  List().Invalidate();
  ShowPanel();
  List().SetFocus();
}

void TSetupQuadDlg::OpenShared(SharedBlockDialog role, bool pendsChange) {
  BLOCK* block = SelectedBlock();
  if (!ready_ || !block) return;
  if (role == SharedBlockDialog::kMultipoles && !IsQuad(*block) && !IsElectricQuad(*block)) return;
  if (OpenSharedBlockDialog(role, BlockRequest(this, block)) == win::IDOK) {
    if (pendsChange) pending_ = true;
    List().RedrawItems(selectedRow_, selectedRow_);
  }
  ShowPanel();
  List().SetFocus();
}
