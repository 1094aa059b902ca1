#include "app/ShowBlock.h"

#include <QFontMetrics>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <optional>

#include "app/AppResources.h"
#include "app/CommandIds.h"
#include "app/MyButtons.h"
#include "app/ProgramFonts.h"
#include "dialogs/blocks/BlockDialogOpener.h"
#include "dialogs/blocks/LineAtOpening.h"
#include "physics/CalculationRun.h"
#include "physics/NumberText.h"
#include "platform/owl/Controls.h"
#include "platform/owl/DeviceContext.h"
#include "platform/owl/Fonts.h"
#include "platform/owl/Messages.h"
#include "platform/owl/Module.h"
#include "platform/owl/BlockPictures.h"
#include "platform/owl/Pictures.h"
#include "platform/owl/PostedMessages.h"
#include "platform/win/MainWindowCommands.h"
#include "separator/Block.h"
#include "separator/BlockCompound.h"
#include "separator/BlockDrift.h"
#include "separator/BlockLine.h"
#include "separator/BlockRotate.h"
#include "separator/BlockTypes.h"
#include "separator/ProductionTargets.h"
#include "separator/SlitOne.h"

namespace {

// Font slots of the tiles: label, small label, value and slit fonts.
constexpr int kLabelFont = 3;
constexpr int kSmallLabelFont = 2;
constexpr int kValueFont = 4;
constexpr int kSlitFont = 5;

constexpr int kButtonLeft = 2;
constexpr int kButtonTop = 2;
constexpr int kButtonWidth = 97;
constexpr int kButtonHeight = 23;
constexpr int kButtonRight = kButtonLeft + kButtonWidth;

const TColor kBehindCupText(130, 130, 130);

int FontHeight(int slot) { return QFontMetrics(WidgetFont(ProgramFont(slot))).height(); }
int WidestCharacter(int slot) { return QFontMetrics(WidgetFont(ProgramFont(slot))).maxWidth(); }

bool HasXSlit(const BLOCK& block) { return block.GetSlits().xSlit && block.GetSlits().xSlit->GetShow(); }
bool HasYSlit(const BLOCK& block) { return block.GetSlits().ySlit && block.GetSlits().ySlit->GetShow(); }

std::string SlitEdge(double mm) {
  char text[32];
  std::snprintf(text, sizeof text, "%+.1f", mm);
  std::string edge = text;
  TrimNumberText(edge);
  return edge;
}

}  // namespace

TColor TShowBlock::TileColourOf(const BLOCK& block, bool behindCup) {
  if (behindCup) return TColor(180, 180, 180);
  if (block.IsOpticKind()) return TColor(180, 240, 110);
  if (!block.HasOptics()) return TColor(235, 228, 90);
  if (block.IsZeroLengthDrift()) return TColor(225, 245, 150);
  return TColor(200, 220, 90);
}

std::optional<TColor> TShowBlock::HighlightOf(const BLOCK& block, bool behindCup) {
  // Any angle turns the beam, also one the tile's "%.0f" shows as 0 degrees.
  if (!behindCup && block.GetType() == kBlockRotate && static_cast<const BLOCK_Rotate&>(block).GetAngle() != 0)
    return TColor(180, 220, 220);
  // Which of several production targets a secondary reaction happens in matters; a lone one needs no mark.
  if (IsProductionTargetBlock(&block) && GetProductionTargetNumber(nullptr) > 1) return TColor(255, 192, 192);
  return std::nullopt;
}

int TShowBlock::GlyphNumberOf(const BLOCK& block) {
  if (block.GetType() != kBlockDrift) return block.GetType();
  if (block.IsZeroLengthDrift()) return kPictureDriftSlits - kPictureBlockTypes;
  switch (static_cast<const BLOCK_Drift&>(block).GetMode()) {
    case kDriftMagneticMultipole: return kPictureQuadrupole - kPictureBlockTypes;
    case kDriftElectricQuadrupole: return kPictureElectricQuadrupole - kPictureBlockTypes;
    default: return block.GetType();
  }
}

int TShowBlock::ComputeHeight(const BLOCK& block) {
  // A block behind the cup keeps the height of its lines and slit gauge, drawn in grey.
  if (!block.IsAvailable() && !block.IsFaradayCup()) return 2 * kButtonTop + kButtonHeight - 1;
  int height = kButtonTop + kButtonHeight;
  const bool x = HasXSlit(block), y = HasYSlit(block);
  if (x || y) height += FontHeight(kSlitFont) + 5;
  if (x && y) height += FontHeight(kSlitFont) + 1;
  if (!x && !y) height = std::max(height, FontHeight(kLabelFont) + FontHeight(kValueFont));
  if (block.GetType() == kBlockWien || block.GetType() == kBlockElecDipole)
    height = std::max(height, 3 * FontHeight(kSmallLabelFont));
  // A shift's third line, one value line below the second, whole above the bottom line.
  if (block.GetType() == kBlockShift) height = std::max(height, 3 * FontHeight(kValueFont) - 2);
  return height;
}

TShowBlock::TShowBlock(TWindow* parent, BLOCK* block, bool behindCup)
    : TWindow(parent), block_(block), behindCup_(behindCup) {
  tileColour_ = TileColourOf(*block, behindCup);
  background_ = tileColour_;
  button_ = new TMyGlyphButton(this, kTileButtonId, block->GetName(), kButtonLeft, kButtonTop, kButtonWidth,
                               kButtonHeight, false);
  button_->SetFaceColor(block->HasOptics() ? TColor(210, 240, 8) : TColor(230, 240, 8));
  button_->SetDisabledFaceColor(tileColour_);
  button_->SetLayoutStyle(2);
  button_->SetTextOrigin(0, 0);
  button_->SetGlyphOrigin(40, 1);
  SetGlyphs(GlyphNumberOf(*block));
  button_->SetFont(ProgramFont(kSmallLabelFont));
  if (block->IsFaradayCup()) {
    cupCheck_ = new TCheckBox(this, kTileCupCheckId, "");
    cupCheck_->MoveWindow(TRect(140, 1, 154, 15));
  }
  SetCommandHandler(kTileButtonId, [this] { OpenBlockDialog(); });
  SetCommandHandler(kTileCupCheckId, [this] { CmCupSwitch(); });
  SetCommandHandler(kCmSetupViewChanged, [this] { CmSetupViewChanged(); });
  SetBkgndColor(background_);
}

void TShowBlock::SetGlyphs(int number) {
  glyphNumber_ = number;
  button_->SetGlyph(kPictureBlockTypes + number, kGlyphUp);
  button_->SetGlyph(kPictureBlockTypesFocus + number, kGlyphFocus);
  button_->SetGlyph(kPictureBlockTypesDown + number, kGlyphDown);
  button_->SetGlyph(kPictureBlockTypesDisabled + number, kGlyphDisabled);
}

void TShowBlock::SetupWindow() {
  TWindow::SetupWindow();
  if (!block_) return;
  if (cupCheck_) cupCheck_->SetChecked(block_->IsAvailable());
  RebuildTexts(false);
  ready_ = true;
}

void TShowBlock::RebuildTexts(bool notify) {
  if (!block_) return;
  texts_ = TileTextsOf(*block_);
  background_ = HighlightOf(*block_, behindCup_).value_or(tileColour_);
  SetBkgndColor(background_);
  const int height = ComputeHeight(*block_);
  const bool heightChanged = height != height_;
  height_ = height;
  button_->SetCaption(block_->GetName());
  button_->EnableWindow(block_->IsAvailable() && !behindCup_);
  // A drift switched to another mode or length shows its other picture.
  if (const int glyph = GlyphNumberOf(*block_); glyph != glyphNumber_) {
    SetGlyphs(glyph);
    button_->Invalidate();
  }
  if (heightChanged && ready_ && GetParentO())
    GetParentO()->PostMessage(WM_SIZE);
  else
    Invalidate(true);
  // The line changed under an editor: the main window resets the setting fragment and the
  // line's optics at once (never from a repaint).
  if (notify) {
    LineChangedFlag = true;
    PostMainWindowCommand(kCmResetFragment);
  }
}

void TShowBlock::CmSetupViewChanged() {
  if (!block_) return;
  ready_ = false;
  RebuildTexts(false);
  ready_ = true;
}

void TShowBlock::DropHover() {
  constexpr std::intptr_t kButtonFocused = 8;  // of BM_GETSTATE
  // Reached from the posted command of a tile, after the mouse may have come onto this button.
  if (!button_->IsCreated() || button_->GetWidget()->underMouse()) return;
  if (button_->SendMessage(BM_GETSTATE) & kButtonFocused) button_->SendMessage(WM_KILLFOCUS);
}

void TShowBlock::LetGo() {
  block_ = nullptr;
  ready_ = false;
  slitGauge_ = TRect(-1, -1, -1, -1);
  button_->EnableWindow(false);
  Invalidate(true);
}

void TShowBlock::Take(BLOCK& block) {
  block_ = &block;
  if (!IsCreated()) return;
  if (cupCheck_) cupCheck_->SetChecked(block_->IsAvailable());
  RebuildTexts(false);
  ready_ = true;
}

void TShowBlock::OpenBlockDialog() {
  if (!ready_ || !block_ || behindCup_) return;
  const int type = block_->GetType();
  if (type == kBlockTarget || type == kBlockStripper) {
    SendMainWindowCommand(type == kBlockTarget ? kCmTargetDialog : kCmStripperDialog);
    RebuildTexts(false);
    return;
  }
  if (!AcceptedLineChange([this] { return ::OpenBlockDialog(BlockRequest(this, block_)); })) return;
  RebuildTexts(true);
  PostMainWindowCommand(kCmNotifyScheme);
}

void TShowBlock::OpenAcceptances() {
  if (!block_ || behindCup_) return;
  if (!AcceptedLineChange([this] {
        return OpenSharedBlockDialog(SharedBlockDialog::kAcceptancesAndSlits, BlockRequest(this, block_));
      }))
    return;
  PostMainWindowCommand(kCmResetFragment);
  Invalidate(true);
}

bool TShowBlock::OnSlitGauge(const TPoint& point) const {
  // The gauge of a block whose slits the acceptances dialog does not edit only shows them.
  if (!block_ || behindCup_ || !AcceptancesDialogEdits(*block_)) return false;
  const TRect& g = slitGauge_;
  return g.left >= 0 && g.left <= point.x && point.x < g.right && g.top <= point.y && point.y < g.bottom;
}

void TShowBlock::EvLButtonDown(unsigned, const TPoint& point) {
  if (!block_ || behindCup_) return;
  if (OnSlitGauge(point))
    OpenAcceptances();
  else
    OpenBlockDialog();
}

// A right click anywhere on the tile opens the acceptances and slits (of a block whose slits
// that dialog edits), also when the block shows no slit gauge.
void TShowBlock::EvRButtonDown(unsigned, const TPoint&) {
  if (!block_ || behindCup_ || !AcceptancesDialogEdits(*block_)) return;
  OpenAcceptances();
}

void TShowBlock::EvMouseMove(unsigned, const TPoint& point) {
  if (!IsCreated()) return;
  // Off the button: no button of the panel is under the mouse.
  if (GetParentO() && GetClientRect().Contains(point)) PostCommand(GetParentO(), kCmDropTileHover);
  if (OnSlitGauge(point))
    GetWidget()->setCursor(TModule::LoadCursor(kCursorSlitGauge));
  else
    GetWidget()->unsetCursor();
}

void TShowBlock::EvMouseLeave() {
  if (IsCreated() && GetParentO()) PostCommand(GetParentO(), kCmDropTileHover);
}

void TShowBlock::CmCupSwitch() {
  if (!ready_ || !block_ || !cupCheck_) return;
  // A running calculation works on the line as it is: the box goes back.
  if (RefuseInsideCalculation(GetHandle())) {
    cupCheck_->SetChecked(block_->IsAvailable());
    return;
  }
  block_->SetAvailable(cupCheck_->IsChecked());
  PostMainWindowCommand(kCmRefreshAll);
}

void TShowBlock::Paint(TDC& dc, bool, const TRect&) {
  const TRect client = GetClientRect();
  TColor textBackground = background_;
  if (block_ && !behindCup_ && (block_->GetType() == kBlockWedge || block_->GetType() == kBlockMaterial) &&
      static_cast<const BLOCK_Compound&>(*block_).GetThickness() < 0)
    textBackground = TColor(255, 210, 210);
  dc.SetBkColor(textBackground);
  dc.SetBkMode(TRANSPARENT);
  dc.SelectObject(TPen{TColor(128, 128, 128), 1, PS_SOLID});
  dc.MoveTo(0, 0);
  dc.LineTo(client.right, 0);
  dc.MoveTo(0, client.bottom - 1);
  dc.LineTo(client.right, client.bottom - 1);
  if (!block_ || (!block_->IsAvailable() && !block_->IsFaradayCup())) return;
  const int x1 = kButtonRight + 1;
  const int c = (x1 + client.right - 1) / 2;
  if (HasTileValueLines(*block_))
    PaintValueLines(dc, x1, c);
  else
    PaintTexts(dc, x1, c);
  PaintSlitGauge(dc);
}

void TShowBlock::PaintValueLines(TDC& dc, int x1, int c) {
  const int h = FontHeight(kSmallLabelFont);
  const int tops[] = {1, h, 2 * h - 1};
  const auto lines = TileValueLinesOf(*block_);
  for (std::size_t i = 0; i < lines.size() && i < 3; ++i) {
    const int y = tops[i];
    // The gas-filled dipole's gas line is labelled in grey.
    const TColor label = block_->GetType() == kBlockGasFilled && i == 1 ? TColor(70, 70, 70) : TColor(180, 70, 70);
    dc.SelectObject(ProgramFont(kSmallLabelFont));
    dc.SetTextColor(behindCup_ ? kBehindCupText : label);
    dc.SetTextAlign(TA_LEFT | TA_TOP);
    dc.TextOut(x1 + 2, y, lines[i].label);
    dc.SelectObject(ProgramFont(kValueFont));
    dc.SetTextColor(behindCup_ ? kBehindCupText : TColor(50, 50, 255));
    dc.SetTextAlign(TA_RIGHT | TA_TOP);
    dc.TextOut(c + 3, y, lines[i].value);
    dc.SetTextColor(behindCup_ ? kBehindCupText : TColor(0, 128, 255));
    dc.SetTextAlign(TA_LEFT | TA_TOP);
    dc.TextOut(c + 7, y, lines[i].unit);
  }
}

void TShowBlock::PaintTexts(TDC& dc, int x1, int c) {
  const auto colour = [this](TColor normal) { return behindCup_ ? kBehindCupText : normal; };
  if (block_->GetType() == kBlockShift) {
    dc.SelectObject(ProgramFont(kValueFont));
    dc.SetTextColor(colour(TColor(50, 30, 255)));
    dc.SetTextAlign(TA_LEFT | TA_TOP);
    const int h = FontHeight(kValueFont);
    dc.TextOut(x1 + 7, 1, texts_.text1);
    dc.TextOut(x1 + 7, h - 1, texts_.text2);
    dc.TextOut(x1 + 7, 2 * h - 3, texts_.text3);
    return;
  }
  int font = block_->HasOptics() ? kSmallLabelFont : kLabelFont;
  TColor first = block_->HasOptics() ? TColor(200, 70, 70) : TColor(80, 80, 80);
  if (block_->GetType() == kBlockFit) {
    font = kValueFont;
    first = TColor(60, 40, 245);
  } else if (block_->GetType() == kBlockDrift) {
    font = kSmallLabelFont;
    // The kind of a multipole in blue.
    if (static_cast<const BLOCK_Drift&>(*block_).MultipoleKind() >= 0) first = TColor(10, 10, 200);
  }
  dc.SelectObject(ProgramFont(font));
  dc.SetTextColor(colour(first));
  dc.SetTextAlign(TA_CENTER | TA_TOP);
  dc.TextOut(c, 1, texts_.text1);
  const int y = FontHeight(font) - 1;
  dc.SelectObject(ProgramFont(kValueFont));
  dc.SetTextColor(colour(TColor(50, 30, 255)));
  dc.SetTextAlign(TA_RIGHT | TA_TOP);
  dc.TextOut(c + 3, y, texts_.text2);
  dc.SetTextColor(colour(TColor(0, 158, 255)));
  dc.SetTextAlign(TA_LEFT | TA_TOP);
  dc.TextOut(c + 7, y, texts_.text3);
}

void TShowBlock::PaintSlitGauge(TDC& dc) {
  const bool x = HasXSlit(*block_), y = HasYSlit(*block_);
  slitGauge_ = TRect(-1, -1, -1, -1);
  if (!x && !y) return;
  const int rowHeight = FontHeight(kSlitFont) + 2;
  const int mid = (kButtonRight + 2) / 2;
  const int w = WidestCharacter(kSlitFont);
  const int grey = block_->HasOptics() ? 222 : 255;
  const TColor jaw = behindCup_ ? tileColour_ : TColor(grey, 255, 90);
  const TColor gap = behindCup_ ? tileColour_ : TColor(grey, 255, 125);
  dc.SelectObject(TPen{behindCup_ ? kBehindCupText : TColor(0, 255, 128), 1, PS_SOLID});
  dc.SelectObject(ProgramFont(kSlitFont));
  dc.SetBkMode(TRANSPARENT);
  int top = kButtonTop + kButtonHeight + 1;
  const int firstTop = top;
  int bottom = top;
  const struct {
    bool present;
    const s_slit_one* slit;
    const char* letter;
  } rows[] = {{x, block_->GetSlits().xSlit, "H"}, {y, block_->GetSlits().ySlit, "V"}};
  for (const auto& row : rows) {
    if (!row.present) continue;
    bottom = top + rowHeight;
    dc.SelectObject(TBrush{jaw, false});
    dc.Rectangle(TRect(2, top, mid - w, bottom));
    dc.Rectangle(TRect(mid + w, top, kButtonRight, bottom));
    dc.SelectObject(TBrush{gap, false});
    dc.Rectangle(TRect(mid - w - 1, top, mid + w, bottom));
    dc.SetTextColor(behindCup_ ? kBehindCupText : TColor(100, 100, 100));
    dc.SetTextAlign(TA_RIGHT | TA_TOP);
    dc.TextOut(mid - w - 3, top + 1, SlitEdge(row.slit->GetLeft()));
    dc.SetTextAlign(TA_LEFT | TA_TOP);
    dc.TextOut(mid + w + 3, top + 1, SlitEdge(row.slit->GetRight()));
    dc.SetTextColor(behindCup_ ? kBehindCupText : TColor(200, 80, 255));
    dc.SetTextAlign(TA_CENTER | TA_TOP);
    dc.TextOut(mid - 1, top + 1, row.letter);
    top = bottom - 1;
  }
  slitGauge_ = TRect(2, firstTop, kButtonRight, bottom);
}
