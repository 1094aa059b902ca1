#include "app/Scheme.h"

#include <QPainter>
#include <algorithm>

#include "app/CommandIds.h"
#include "app/MechanismKinds.h"
#include "dialogs/blocks/BlockDialogOpener.h"
#include "dialogs/blocks/LineAtOpening.h"
#include "documents/setup/SetupDocument.h"
#include "platform/owl/DeviceContext.h"
#include "platform/win/MainWindowCommands.h"
#include "separator/Block.h"
#include "separator/BlockLine.h"
#include "separator/BlockTypes.h"
#include "separator/BlockWalk.h"
#include "settings/MechanismOptions.h"
#include "settings/SchemeOptions.h"

SchemeDrawingState SchemeState;

void ResetSchemeState() { SchemeState = SchemeDrawingState{}; }

namespace {

constexpr int kFitWalks = 10;

TColor SchemeColourOf(SchemeColour kind) { return TColor(SchemeOptions.colours[kind]); }

// The colour key of a block's type.
SchemeColour TypeColour(const BLOCK& block) {
  switch (block.GetType()) {
    case kBlockTarget: return kSchemeTarget;
    case kBlockStripper: return kSchemeStripper;
    case kBlockWedge: return kSchemeWedge;
    case kBlockMaterial: return kSchemeMaterial;
    case kBlockFaradayCup: return kSchemeFaradayCup;
    case kBlockDipole: return kSchemeDipole;
    case kBlockElecDipole: return kSchemeElecDipole;
    case kBlockGasFilled: return kSchemeGasFilled;
    case kBlockCompDipole: return kSchemeDipoleD6;
    case kBlockWien: return kSchemeWien;
    case kBlockDrift: return block.IsZeroLengthDrift() ? kSchemeSlits : kSchemeDrift;
    case kBlockRotate: return kSchemeRotate;
    case kBlockShift: return kSchemeShift;
    case kBlockRFSeparator: return kSchemeKicker;
    case kBlockBuncher: return kSchemeBuncher;
    case kBlockSolenoid: return kSchemeSolenoid;
    case kBlockDelay: return kSchemeDelay;
    default: return kSchemeFit;
  }
}

bool IsBendingOrShift(const BLOCK& block) {
  switch (block.GetType()) {
    case kBlockDipole:
    case kBlockElecDipole:
    case kBlockGasFilled:
    case kBlockCompDipole:
    case kBlockShift: return true;
    default: return false;
  }
}

// The hit box: the block's rectangle; for small figures the box of +-2 pixels around the centre
// of the figure as drawn, kept inside it and at least one pixel wide and high. The figure's
// outline covers the pixels on its right and bottom edges too, one more column and row than the
// rectangle holds: a figure a pixel or two high (a slab, a Wien filter in a small scheme) is lit
// over its whole drawing.
TRect HitBox(const BLOCK& block, const TRect& rect) {
  if (IsBendingOrShift(block)) return rect;
  const TRect drawn(rect.left, rect.top, rect.right + 1, rect.bottom + 1);
  const int cx = (drawn.left + drawn.right) / 2;
  const int cy = (drawn.top + drawn.bottom) / 2;
  TRect box(std::max(drawn.left, cx - 2), std::max(drawn.top, cy - 2), std::min(drawn.right, cx + 2),
            std::min(drawn.bottom, cy + 2));
  box.right = std::max(box.right, box.left + 1);
  box.bottom = std::max(box.bottom, box.top + 1);
  return box;
}

bool Holds(const TRect& r, const TPoint& p) { return r.left <= p.x && p.x < r.right && r.top <= p.y && p.y < r.bottom; }

}  // namespace

void WalkSchemeLine(TDC* dc, SchemeBounds* bounds, double originX, double originY) {
  const double scale = SchemeState.scale;
  SchemePen pen;
  pen.x0 = originX;
  pen.y0 = originY;
  pen.theta = SetupDocument.schemeAngle;
  pen.Update();
  if (dc) dc->MoveTo(pen.ScreenX(), pen.ScreenY());
  bool behindCup = false;
  for (BLOCK* block = BlockLine.first; block; block = NextActiveBlock(block)) {
    SchemeBlockMark& mark = SchemeState.marks[block];
    if (bounds) mark.highlighted = false;
    SchemeFigureContext context;
    context.dc = dc;
    context.colour = behindCup          ? SchemeColourOf(kSchemeDisabled)
                     : mark.highlighted ? SchemeColourOf(kSchemeSelected)
                                        : SchemeColourOf(TypeColour(*block));
    context.quadrupoleFill = SchemeColourOf(behindCup ? kSchemeDisabled : kSchemeQuadrupole);
    context.scale = scale;
    context.unit = SchemeUnit(scale);
    context.showFitBlocks = MechanismOptions.showFitBlocks != 0;
    context.bounds = bounds;
    context.blockRect = dc ? &mark.rect : nullptr;
    DrawSchemeBlock(*block, pen, context);
    if (block->IsFaradayCup()) behindCup = true;
  }
}

void FitSchemeToClient(int width, int height) {
  const int margin = SchemeOptions.margin;
  // Blocks that left the line leave their marks behind.
  std::erase_if(SchemeState.marks, [](const auto& entry) {
    for (const BLOCK* block = BlockLine.first; block; block = block->GetNext())
      if (block == entry.first) return false;
    return true;
  });
  double step = 3.0;
  SchemeState.scale = 3.0;
  SchemeState.fitWalks = 0;
  for (;;) {
    SchemeState.bounds = SchemeBounds{};
    WalkSchemeLine(nullptr, &SchemeState.bounds, 0.0, 0.0);
    if (++SchemeState.fitWalks == kFitWalks) break;
    const SchemeBounds& b = SchemeState.bounds;
    const double bw = b.xmax - b.xmin > 1.0 ? b.xmax - b.xmin : 1.0;
    const double bh = b.ymax - b.ymin > 1.0 ? b.ymax - b.ymin : 1.0;
    const double d = std::min(width - 2.0 * margin - bw, height - 2.0 * margin - bh);
    step /= 2.0;
    SchemeState.scale = d < 0 ? std::max(SchemeState.scale - step, 0.01) : SchemeState.scale + step;
  }
  const SchemeBounds& b = SchemeState.bounds;
  SchemeState.x0 = width / 2 - (b.xmin + b.xmax) / 2.0;
  SchemeState.y0 = height / 2 - (b.ymin + b.ymax) / 2.0;
  SchemeState.originSet = true;
}

BLOCK* SchemeBlockAt(const TPoint& point) {
  for (BLOCK* block = BlockLine.first; block; block = NextActiveBlock(block)) {
    const auto found = SchemeState.marks.find(block);
    if (found != SchemeState.marks.end() && Holds(HitBox(*block, found->second.rect), point)) return block;
  }
  return nullptr;
}

TScheme::TScheme(TWindow* parent)
    : TWindow(parent),
      lineWatch_([this](const BLOCK*) { LetGoOfLine(); },
                 [this] {
                   if (IsCreated()) FitToWindow();
                 }) {
  MoveWindow(TRect(400, 300, 400 + 232, 300 + 139));
  SetCommandHandler(kCmNotifyScheme, [this] { FitToWindow(); });
}

void TScheme::SetupWindow() {
  TWindow::SetupWindow();
  if (!SchemeState.originSet) {
    SchemeState.x0 = SchemeState.y0 = SchemeOptions.margin;
    SchemeState.originSet = true;
  }
}

void TScheme::Paint(TDC& dc, bool, const TRect&) {
  if (!background_.isNull()) dc.BitBlt(0, 0, background_);
  if (!(SchemeState.scale > 0) || IsLineChanging()) return;
  WalkSchemeLine(&dc, nullptr, SchemeState.x0, SchemeState.y0);
}

void TScheme::LetGoOfLine() {
  SchemeState.marks.clear();
  Invalidate(true);
}

void TScheme::FitToWindow() {
  if (IsLineChanging()) return;  // the end of the change fits the new line
  const TRect client = GetClientRect();
  FitSchemeToClient(client.Width(), client.Height());
  Invalidate(true);
}

void TScheme::ReportSetupChange() {
  PostMainWindowCommand(kCmSetupChanged);
  FitToWindow();
}

void TScheme::EvSize(unsigned, const TSize& size) {
  const int width = size.cx > 0 ? size.cx : GetClientRect().Width();
  const int height = size.cy > 0 ? size.cy : GetClientRect().Height();
  if (width <= 0 || height <= 0) return;
  MakeBackground(width, height);
  FitToWindow();
}

// The panel behind the figures, made once per client size: grey with a light bevel, or black
// with a grey one.
void TScheme::MakeBackground(int width, int height) {
  if (background_.width() == width && background_.height() == height) return;
  const bool grey = SchemeOptions.background == 0;
  QPixmap picture(width, height);
  picture.fill(grey ? QColor(184, 184, 184) : QColor(0, 0, 0));
  QPainter painter(&picture);
  const QColor light = grey ? QColor(235, 235, 235) : QColor(150, 150, 150);
  const QColor dark = grey ? QColor(110, 110, 110) : QColor(70, 70, 70);
  for (int i = 0; i < 2; ++i) {
    painter.setPen(light);
    painter.drawLine(i, i, width - 1 - i, i);
    painter.drawLine(i, i, i, height - 1 - i);
    painter.setPen(dark);
    painter.drawLine(i, height - 1 - i, width - 1 - i, height - 1 - i);
    painter.drawLine(width - 1 - i, i, width - 1 - i, height - 1 - i);
  }
  painter.end();
  background_ = picture;
}

void TScheme::Highlight(const BLOCK* hit) {
  for (auto& [block, mark] : SchemeState.marks) {
    const bool wanted = block == hit;
    if (mark.highlighted == wanted) continue;
    mark.highlighted = wanted;
    Invalidate(true);
  }
}

void TScheme::EvMouseMove(unsigned, const TPoint& point) {
  if (!IsLineChanging()) Highlight(SchemeBlockAt(point));
}

void TScheme::EvMouseLeave() { Highlight(nullptr); }

// After an editor the mouse is where the user left it: the next move over the scheme lights
// the block under it again.
void TScheme::EvLButtonDown(unsigned, const TPoint& point) {
  BLOCK* block = SchemeBlockAt(point);
  if (!block || !SchemeState.marks[block].highlighted) return;
  const int type = block->GetType();
  if (type == kBlockTarget || type == kBlockStripper) {
    if (MechanismOptions.reaction == kIsolMechanism) return;
    SendMainWindowCommand(type == kBlockTarget ? kCmTargetDialog : kCmStripperDialog);
    Highlight(nullptr);
    FitToWindow();
    return;
  }
  const bool changed = AcceptedLineChange([this, block] { return OpenBlockDialog(BlockRequest(this, block)); });
  Highlight(nullptr);
  if (changed) ReportSetupChange();
}

void TScheme::EvRButtonDown(unsigned, const TPoint& point) {
  BLOCK* block = SchemeBlockAt(point);
  if (!block || !SchemeState.marks[block].highlighted || !AcceptancesDialogEdits(*block)) return;
  const bool changed = AcceptedLineChange([this, block] {
    return OpenSharedBlockDialog(SharedBlockDialog::kAcceptancesAndSlits, BlockRequest(this, block));
  });
  Highlight(nullptr);
  if (!changed) return;
  PostMainWindowCommand(kCmResetFragment);
}
