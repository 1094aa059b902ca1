#include "app/ShowSetup.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <utility>

#include "app/CommandIds.h"
#include "app/MainWindow.h"
#include "app/MechanismKinds.h"
#include "app/MyButtons.h"
#include "app/ProgramPictures.h"
#include "app/ProgramFonts.h"
#include "app/ShowBlock.h"
#include "dialogs/models/AbrasionFissionDlg.h"
#include "dialogs/models/settings/AbrasionFissionSettings.h"
#include "documents/options/OptionsFile.h"
#include "documents/setup/FileVersion.h"
#include "documents/startup/FileNameTable.h"
#include "models/AbrasionFissionRegion.h"
#include "models/CSfile.h"
#include "models/EPAX.h"
#include "models/NuclideCodeTables.h"
#include "models/ProductionTarget.h"
#include "models/fusion/FusionTable.h"
#include "physics/Globals.h"
#include "physics/MassTables.h"
#include "physics/MechanismNames.h"
#include "physics/NumberText.h"
#include "physics/reactions/FusionCompound.h"
#include "platform/owl/DeviceContext.h"
#include "platform/owl/Fonts.h"
#include "platform/owl/HelpPages.h"
#include "platform/owl/Messages.h"
#include "platform/owl/SvgPictures.h"
#include "platform/win/MainWindowCommands.h"
#include "separator/Block.h"
#include "separator/BlockCompound.h"
#include "separator/BlockFit.h"
#include "separator/BlockLine.h"
#include "separator/BlockTypes.h"
#include "separator/BlockWalk.h"
#include "separator/LineAcceptance.h"
#include "separator/LineOptics.h"
#include "settings/MakeDefaultMask.h"
#include "settings/MechanismOptions.h"
#include "transport/ModelCacheCounts.h"

namespace {

constexpr int kLabelFont = 1;
constexpr int kReactionFont = 3;
constexpr int kValueFont = 4;
const TColor kPanelGrey(192, 192, 192);
const TColor kFrameGrey(128, 128, 128);
const TColor kBoxFill(230, 255, 10);
const TColor kPictureFill(215, 215, 20);

QFontMetrics MetricsOf(int slot) { return QFontMetrics(WidgetFont(ProgramFont(slot))); }

bool IsFusion(int mechanism) { return mechanism == 1 || mechanism == 2; }
bool IsAbrasionFission(int mechanism) { return mechanism >= 4 && mechanism <= 6; }
// The abrasion-fission regions shown: the set bits of the low, middle and high region.
bool ShowsRegion(int region) { return (MechanismOptions.abrasionFissionRegions >> region) & 1; }
int ShownRegionCount() {
  int n = 0;
  for (int region = 0; region < kAbrasionFissionRegionCount; ++region) n += ShowsRegion(region);
  return n;
}

// 1000 N + 10 Z of a material's main ingredient, plus 1 for a mixture.
int MaterialSignature(const BLOCK* block) {
  if (!block) return 0;
  const auto& material = static_cast<const BLOCK_Compound&>(*block).GetMaterial();
  return 1000 * material.GetIngredientN(0) + 10 * material.GetIngredientZ(0) + (material.IsMixture() ? 1 : 0);
}

double ThicknessOf(const BLOCK* block) {
  return block ? static_cast<const BLOCK_Compound&>(*block).GetThickness() : 0.0;
}

// A wheel turn over the block list scrolls it as its scroll bar does: the tiles leave the turn
// to the list, which hands it to the bar while the bar is shown.
class WheelTurnsTheScrollBar final : public QObject {
 public:
  WheelTurnsTheScrollBar(QWidget& list, QScrollBar& bar) : QObject(&list), bar_(bar) { list.installEventFilter(this); }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::Wheel || bar_.isHidden()) return false;
    QCoreApplication::sendEvent(&bar_, event);
    return true;
  }

 private:
  QScrollBar& bar_;
};

}  // namespace

// ---- TShowSetup2: the block list

TShowSetup2::TShowSetup2(TWindow* parent) : TWindow(parent) { SetBkgndColor(TColor(235, 235, 85)); }

void TShowSetup2::SetupWindow() {
  TWindow::SetupWindow();
  scrollBar_ = new QScrollBar(Qt::Vertical, GetWidget());
  scrollBar_->hide();
  QObject::connect(scrollBar_, &QScrollBar::valueChanged, GetWidget(), [this](int) { Stack(); });
  new WheelTurnsTheScrollBar(*GetWidget(), *scrollBar_);
  SetCommandHandler(kCmRefreshAll, [this] { CmRebuild(); });
  SetCommandHandler(kCmSetupViewChanged, [this] { CmSetupViewChanged(); });
  SetCommandHandler(kCmDropTileHover, [this] { DropPanelTileHovers(); });
  BuildTiles();
  ready_ = true;
  Stack();
}

bool TShowSetup2::HasScrollBar() const { return scrollBar_ && !scrollBar_->isHidden(); }

void TShowSetup2::DropTileHovers() {
  for (TShowBlock* tile : tiles_) tile->DropHover();
}

void TShowSetup2::DropPanelTileHovers() {
  if (auto* panel = dynamic_cast<TShowSetup*>(GetParentO()))
    panel->DropTileHovers();
  else
    DropTileHovers();
}

void TShowSetup2::EvMouseMove(unsigned, const TPoint&) { DropPanelTileHovers(); }

void TShowSetup2::EvMouseLeave() { DropPanelTileHovers(); }

void TShowSetup2::BuildTiles() {
  bool behindCup = false;
  const BLOCK* stripper = LineStripper();
  for (BLOCK* block = stripper ? NextActiveBlock(stripper) : nullptr; block; block = NextActiveBlock(block)) {
    const bool shown = block->GetType() != kBlockFit ||
                       (static_cast<const BLOCK_Fit&>(*block).Active != 0 && MechanismOptions.showFitBlocks != 0);
    if (shown) {
      auto* tile = new TShowBlock(this, block, behindCup);
      tile->MoveWindow(TRect(0, 4 + 40 * static_cast<int>(tiles_.size()), kTileWidth,
                             43 + 40 * static_cast<int>(tiles_.size())));
      if (IsCreated()) tile->Show(true);
      tiles_.push_back(tile);
    }
    if (block->IsFaradayCup()) behindCup = true;
  }
}

bool TShowSetup2::Holds(const BLOCK& block) const {
  return std::any_of(tiles_.begin(), tiles_.end(),
                     [&block](const TShowBlock* tile) { return tile->GetBlock() == &block; });
}

void TShowSetup2::LetGo() {
  for (TShowBlock* tile : tiles_) tile->LetGo();
  rebuildWanted_ = true;
}

bool TShowSetup2::Refill() {
  if (!rebuildWanted_ || !ready_) return false;  // before its set-up it builds from the line anyway
  CmRebuild();
  return true;
}

void TShowSetup2::CmRebuild() {
  rebuildWanted_ = IsLineChanging();
  if (rebuildWanted_) return;
  // Out of the list before they go: a tile's widget, destroyed under the mouse, lets the pointer
  // enter another window, whose hover handling walks the tiles.
  const std::vector<TShowBlock*> leaving = std::exchange(tiles_, {});
  for (TShowBlock* tile : leaving) delete tile;
  BuildTiles();
  Stack();
}

void TShowSetup2::CmSetupViewChanged() {
  if (IsLineChanging()) return;
  for (TShowBlock* tile : tiles_) {
    BLOCK* block = tile->GetBlock();
    bool linked = false;
    for (const BLOCK* b = BlockLine.first; b && !linked; b = b->GetNext()) linked = b == block;
    if (!linked || !block->IsAvailable()) {
      PostMessage(WM_COMMAND, kCmRefreshAll);
      return;
    }
    tile->CmSetupViewChanged();
  }
}

void TShowSetup2::EvSize(unsigned, const TSize&) { Stack(); }

void TShowSetup2::Stack() {
  if (!IsCreated() || !scrollBar_) return;
  const TRect client = GetClientRect();
  int total = 0;
  for (const TShowBlock* tile : tiles_) total += tile->GetTileHeight();
  spareHeight_ = client.Height() - total;
  const bool overflow = spareHeight_ < 0;
  if (overflow) {
    const int page = std::max(1, client.Height());
    scrollBar_->blockSignals(true);
    scrollBar_->setRange(0, -spareHeight_);
    scrollBar_->setPageStep(page);
    scrollBar_->setSingleStep(10);
    scrollBar_->blockSignals(false);
    const int barWidth = scrollBar_->sizeHint().width();
    scrollBar_->setGeometry(client.Width() - barWidth, 0, barWidth, client.Height());
    scrollBar_->show();
  } else {
    scrollBar_->blockSignals(true);
    scrollBar_->setValue(0);
    scrollBar_->blockSignals(false);
    scrollBar_->hide();
  }
  const int width = client.Width() - (overflow ? scrollBar_->sizeHint().width() : 0);
  int top = overflow ? -scrollBar_->value() : 0;
  for (TShowBlock* tile : tiles_) {
    tile->MoveWindow(TRect(0, top, width, top + tile->GetTileHeight()), true);
    top += tile->GetTileHeight();
  }
  Invalidate(true);
  if (ready_ && GetParentO()) GetParentO()->PostMessage(WM_COMMAND, kCmListSpareHeight);
}

// ---- TShowSetup: the panel

TShowSetup::TShowSetup(TWindow* parent)
    : TWindow(parent, "ShowSetup"),
      lineWatch_([this](const BLOCK* leaving) { LetGoOfLine(leaving); }, [this] { RefillFromLine(); }) {
  SetBkgndColor(kPanelGrey);
  const QFontMetrics metrics = MetricsOf(kLabelFont);
  const int height = metrics.height();
  const int average = metrics.averageCharWidth();
  lh_ = static_cast<int>(1.15 * height);
  buttonHeight_ = static_cast<int>(1.12 * height);
  buttonWidth_ = 3 * average;
  x0_ = buttonWidth_ + 4;
  SetupPanelLayout.width = 34 * average + x0_;
  SetupPanelLayout.height = 30 * lh_;
  MoveWindow(TRect(SetupPanelLayout.x, SetupPanelLayout.y, SetupPanelLayout.x + SetupPanelLayout.width,
                   SetupPanelLayout.y + SetupPanelLayout.height));

  projectileButton_ = new TMyButton(this, kCmProjectileButton, "P", 3, 4, buttonWidth_, buttonHeight_, false);
  compoundButton_ = new TMyButton(this, kCmCompoundButton, "C", 3, 4, buttonWidth_, buttonHeight_, false);
  fragmentButton_ = new TMyButton(this, kCmFragmentButton, "F", 3, 4, buttonWidth_, buttonHeight_, false);
  const auto toMainWindow = [](int command) {
    return [command] { SendMainWindowCommand(command); };
  };
  SetCommandHandler(kCmProjectileButton, toMainWindow(18842));
  SetCommandHandler(kCmFragmentButton, toMainWindow(18847));
  SetCommandHandler(kCmCompoundButton, toMainWindow(18751));
  SetCommandHandler(kCmMechanismRefresh, [this] { CmMechanismChanged(); });
  SetCommandHandler(kCmRefreshAll, [this] { CmRefreshAll(); });
  SetCommandHandler(kCmSetupViewChanged, [this] { CmSetupViewChanged(); });
  SetCommandHandler(kCmSetupPanelLayout, [this] { Layout(); });
  SetCommandHandler(kCmListSpareHeight, [this] { CmListSpareHeight(); });
  SetCommandHandler(kCmSetupPanelReports, [this] { ShowPendingReports(); });
  SetCommandHandler(kCmDropTileHover, [this] { DropTileHovers(); });

  if (BLOCK* target = LineTarget()) targetTile_ = new TShowBlock(this, target, false);
  if (BLOCK* stripper = LineStripper()) stripperTile_ = new TShowBlock(this, stripper, false);
  list_ = new TShowSetup2(this);
}

TMyButton* TShowSetup::GetButton(int id) const {
  switch (id) {
    case kCmProjectileButton: return projectileButton_;
    case kCmCompoundButton: return compoundButton_;
    case kCmFragmentButton: return fragmentButton_;
    default: return nullptr;
  }
}

void TShowSetup::SetupWindow() {
  TWindow::SetupWindow();
  SetTimer(kSetupPictureTimer, 10000);
  ready_ = true;
  Layout();
}

void TShowSetup::EvSize(unsigned, const TSize&) { Layout(); }

void TShowSetup::Layout() {
  const int m = MechanismOptions.reaction;
  laidOutMechanism_ = m;
  const int width = GetClientRect().Width() > 0 ? GetClientRect().Width() : SetupPanelLayout.width;
  const int height = GetClientRect().Height() > 0 ? GetClientRect().Height() : SetupPanelLayout.height;
  int y = 5;
  projectileButton_->MoveWindow(3, y - 1, buttonWidth_, buttonHeight_);
  y += 2 * lh_ - 3;
  compoundButton_->Show(IsFusion(m));
  if (IsFusion(m)) {
    compoundButton_->MoveWindow(3, y, buttonWidth_, buttonHeight_);
    y += lh_;
  }
  abrasionFissionBox_ = TRect();
  if (IsAbrasionFission(m)) {
    const int n = ShownRegionCount();
    abrasionFissionBox_ = TRect(2, y - 1, width / 2 + 35, y + n * (lh_ - 2) + 3);
    y += n * (lh_ - 2) + 4;
  }
  fragmentButton_->Show(m != kIsolMechanism);
  fragmentButton_->SetText(m == 1 ? "R" : "F");
  if (m == kIsolMechanism)
    y -= lh_;
  else
    fragmentButton_->MoveWindow(3, y, buttonWidth_, buttonHeight_);
  reactionBox_ = TRect(1, 1, width - 3, y + lh_ + 3);
  y += lh_ + 5;
  for (TShowBlock* tile : {targetTile_, stripperTile_}) {
    if (!tile) continue;
    tile->Show(m != kIsolMechanism);
    if (m == kIsolMechanism) continue;
    tile->MoveWindow(TRect(2, y, 2 + width - 7, y + tile->GetTileHeight()), true);
    y += tile->GetTileHeight();
  }
  tileBox_ = TRect(1, reactionBox_.bottom + 2, width - 3, y);
  const int pictureTop = std::max(y + 70, height - 200 - extraHeight_);
  pictureArea_ = TRect(1, pictureTop, width - 3, height - 2);
  listFrame_ = TRect(1, tileBox_.bottom + 1, width - 3, pictureTop - 2);
  if (list_) list_->MoveWindow(TRect(listFrame_.left + 1, listFrame_.top + 1, listFrame_.right - 1, listFrame_.bottom - 1), true);
  Invalidate(true);
}

void TShowSetup::CmListSpareHeight() {
  if (!list_) return;
  const int spare = list_->GetSpareHeight();
  if (spare == 0 || (spare < 0 && extraHeight_ == 0)) return;
  const int extra = std::max(0, extraHeight_ + spare);
  if (extra == extraHeight_) return;
  extraHeight_ = extra;
  Layout();
}

void TShowSetup::EvTimer(unsigned id) {
  if (id != kSetupPictureTimer || CalculationBusyCount > 0) return;
  pictureIndex_ = (pictureIndex_ + 1) % kSetupPanelPictureCount;
  Invalidate(true);
}

void TShowSetup::SaveMarkedOptionGroups() {
  if (!IsMakeDefaultMaskEmpty()) WriteOptionsFile(std::nullopt, false);
}

void TShowSetup::CmMechanismChanged() {
  Layout();
  RefreshAbrasionFissionRegions();
  CheckCompoundNucleus();
  SaveMarkedOptionGroups();
}

void TShowSetup::CmRefreshAll() {
  for (TShowBlock* tile : {targetTile_, stripperTile_})
    if (tile) tile->CmSetupViewChanged();
  if (list_) list_->CmRebuild();
  Layout();
  RefreshAbrasionFissionRegions();
  CheckCompoundNucleus();
  SaveMarkedOptionGroups();
}

void TShowSetup::CmSetupViewChanged() {
  for (TShowBlock* tile : {targetTile_, stripperTile_})
    if (tile) tile->CmSetupViewChanged();
  if (list_) list_->CmSetupViewChanged();
  RefreshAbrasionFissionRegions();
  CheckCompoundNucleus();
  SaveMarkedOptionGroups();
  Invalidate(true);
}

void TShowSetup::LetGoOfLine(const BLOCK* leaving) {
  const auto shows = [leaving](const TShowBlock* tile) { return tile && tile->GetBlock() == leaving; };
  if (leaving && !shows(targetTile_) && !shows(stripperTile_) && !(list_ && list_->Holds(*leaving))) return;
  for (TShowBlock* tile : {targetTile_, stripperTile_})
    if (tile) tile->LetGo();
  if (list_) list_->LetGo();
  Invalidate(true);
}

void TShowSetup::RefillFromLine() {
  bool refilled = false;
  for (const auto& [tile, block] : {std::pair{targetTile_, LineTarget()}, std::pair{stripperTile_, LineStripper()}})
    if (tile && !tile->GetBlock() && block) {
      tile->Take(*block);
      refilled = true;
    }
  if (list_ && list_->Refill()) refilled = true;
  if (refilled) Layout();
}

void TShowSetup::CheckCompoundNucleus() {
  const int m = MechanismOptions.reaction;
  const bool fusionInUse = IsFusion(m) || (MechanismOptions.reactionSelection & 0b110) != 0;
  if (!fusionInUse || !LineTarget()) return;
  CompoundSignature now;
  now.target = MaterialSignature(LineTarget());
  now.stripper = MaterialSignature(LineStripper());
  now.projectile = 1000 * GlobalProjectile.GetN() + 10 * GlobalProjectile.GetZ();
  now.energy = GlobalProjectile.GetEnergy();
  now.targetThickness = ThicknessOf(LineTarget());
  now.stripperThickness = ThicknessOf(LineStripper());
  if (now == compoundSignature_) return;
  compoundSignature_ = now;
  LineFusionCompound();  // the program's compound follows the new beam or target
  ComputeFusionThroughTarget();
  if (GetIsoTableCode(FusionCompoundNucleus()) <= 0)
    MessageBox("This compound nucleus doesn't exist!", "\"ORSO++\" -  Attention!", win::MB_OK | win::MB_ICONINFORMATION);
}

void TShowSetup::RefreshAbrasionFissionRegions() {
  if (!IsAbrasionFission(MechanismOptions.reaction) || !AbrasionFissionRegions) return;
  if (AbrasionFissionRegions->Refresh(1) || AbrasionFissionDlgOpen) return;
  MessageBox("AF excitation energy regions have been changed due to modifications in the beam-target combination.",
             "Check AF settings", win::MB_OK | win::MB_ICONINFORMATION);
  Invalidate(true);
}

void TShowSetup::EvMouseMove(unsigned, const TPoint& point) {
  const bool inside = abrasionFissionBox_.Contains(point);
  const bool onPicture = pictureTarget_.Contains(point);
  if (QWidget* widget = GetWidget()) {
    widget->setCursor(inside || onPicture ? Qt::PointingHandCursor : Qt::ArrowCursor);
    widget->setToolTip(onPicture ? SetupPanelPictureAt(std::max(pictureIndex_, 0)).title : QString());
  }
  LightAbrasionFissionBox(inside);
  DropTileHovers();
}

void TShowSetup::EvMouseLeave() {
  LightAbrasionFissionBox(false);
  DropTileHovers();
}

void TShowSetup::DropTileHovers() {
  for (TShowBlock* tile : {targetTile_, stripperTile_})
    if (tile) tile->DropHover();
  if (list_) list_->DropTileHovers();
}

void TShowSetup::LightAbrasionFissionBox(bool lit) {
  if (lit == abrasionFissionHover_) return;
  abrasionFissionHover_ = lit;
  Invalidate(true);
}

void TShowSetup::EvLButtonDown(unsigned modifiers, const TPoint& point) { EvRButtonDown(modifiers, point); }

void TShowSetup::EvRButtonDown(unsigned, const TPoint& point) {
  if (pictureTarget_.Contains(point)) {
    OpenHelpPage(SetupPanelPictureAt(std::max(pictureIndex_, 0)).manualPage);
    return;
  }
  if (!abrasionFissionBox_.Contains(point)) return;
  abrasionFissionHover_ = false;
  RunAbrasionFissionSettings(this);
  Layout();
}

std::string TShowSetup::EnergyLine(int mechanism) {
  std::string number, unit;
  const double energy = GlobalProjectile.GetEnergy();
  if (mechanism == kIsolMechanism) {
    number = ShownNumber("%.2f", GlobalProjectile.GetSourceVoltage());
    unit = "KV";
  } else if (energy >= 1.0) {
    number = ShownNumber("%.2f", energy);
    unit = "MeV/u";
  } else {
    number = ShownNumber("%.2f", energy * 1000.0);
    unit = "KeV/u";
  }
  return number + " " + unit + "   " + GlobalProjectile.FormatIntensity();
}

namespace {

bool UserMassFileReported() { return GlobalMass && GlobalMass->UserFileCreated(); }

}  // namespace

void TShowSetup::ShowPendingReports() {
  if (UserMassFileReported()) {
    GlobalMass->ClearUserFileCreated();
    // The first run after installation makes the file as a matter of course.
    if (!StartFlags.programIniMissing)
      MessageBox("User's mass excess file has been created on the base of AME2003 database",
                 GlobalMass->GetUserFilePath().filename().string(), win::MB_OK | win::MB_ICONINFORMATION);
  }
  if (LineDispersionWrong) {
    LineDispersionWrong = false;
    MessageBox("Momentum Dispersion is wrong! Check!", "Probable Error!", win::MB_OK | win::MB_ICONWARNING);
  }
}

void TShowSetup::Paint(TDC& dc, bool, const TRect&) {
  if (CalculationBusyCount > 0) return;
  // A message box is no part of a paint: the reports are told once the paint is over.
  if (UserMassFileReported() || LineDispersionWrong) PostMessage(WM_COMMAND, kCmSetupPanelReports);
  // The texts follow the buttons and tiles: a mechanism only tried in a dialog that is still
  // open shows once it is confirmed and the panel laid out again.
  const int m = laidOutMechanism_;
  dc.SelectObject(TPen{kFrameGrey, 1, PS_SOLID});
  dc.SelectObject(TBrush{kBoxFill, false});
  dc.Rectangle(reactionBox_);
  if (m != kIsolMechanism) dc.Rectangle(tileBox_);
  dc.Rectangle(listFrame_);
  dc.SelectObject(TBrush{kPictureFill, false});
  dc.Rectangle(pictureArea_);
  dc.SetBkMode(TRANSPARENT);
  PaintCacheCounters(dc, m);
  PaintReaction(dc, m);
  PaintPictureArea(dc, m);
}

void TShowSetup::PaintPicture(TDC& dc, const TRect& room) {
  const SetupPanelPicture& picture = SetupPanelPictureAt(std::max(pictureIndex_, 0));
  const QRectF part = SvgPartBounds(picture.file, kSetupPanelPart);
  pictureTarget_ = TRect();
  if (part.isEmpty()) return;
  // At the panel's picture width, shrunk by steps of 2/3 until it fits the room under the texts;
  // too small a picture is left out (and a room without width or height never fits).
  const QSizeF size = part.size() * (kSetupPanelPictureWidth / part.width());
  double scale = 1;
  while (scale > 0.15 && size.width() * scale > room.Width()) scale *= 2.0 / 3;
  while (scale > 0.15 && size.height() * scale > room.Height()) scale *= 2.0 / 3;
  if (scale <= 0.15) return;
  const int width = static_cast<int>(size.width() * scale);
  const int height = static_cast<int>(size.height() * scale);
  const int left = room.left + (room.Width() - width) / 2;
  const int top = room.top + (room.Height() - height) / 2;
  pictureTarget_ = TRect(left, top, left + width, top + height);
  const QRectF target(left, top, width, height);
  dc.Painter().fillRect(target, Qt::white);
  DrawSvgPart(dc.Painter(), picture.file, kSetupPanelPart, target);
}

int TShowSetup::PaintReaction(TDC& dc, int m) {
  const int nameColumn = x0_ + 12 * MetricsOf(kReactionFont).averageCharWidth();
  const auto label = [&](int y, const char* text, TColor colour) {
    dc.SelectObject(ProgramFont(kReactionFont));
    dc.SetTextColor(colour);
    dc.SetTextAlign(TA_LEFT | TA_TOP);
    dc.TextOut(x0_, y, text);
  };
  const auto name = [&](int y, const std::string& text) {
    dc.SelectObject(ProgramFont(kReactionFont));
    dc.SetTextColor(TColor::Black);
    dc.TextOut(nameColumn, y, text);
  };
  int y = 5;
  label(y, "rojectile", TColor(255, 0, 0));
  name(y, GlobalProjectile.GetName(2));
  dc.SelectObject(ProgramFont(kValueFont));
  dc.SetTextColor(TColor::Black);
  dc.TextOut(x0_ + 5, y + lh_, EnergyLine(m));
  y += 2 * lh_ - 3;
  if (IsFusion(m) && LineTarget()) {
    label(y, "ompound", TColor(0, 0, 255));
    const C_fusion_compound compound(GlobalProjectile, static_cast<const BLOCK_Compound&>(*LineTarget()).GetMaterial());
    name(y, compound.GetName(1));
    y += lh_ + 1;
  }
  if (IsAbrasionFission(m)) y = PaintAbrasionFissionBox(dc, y);
  if (m != kIsolMechanism) {
    label(y, m == 1 ? "esidual" : "ragment", TColor(255, 0, 0));
    name(y, SettingFragment.GetName(MechanismOptions.chargeStateOption == 1 ? 2 : 1));
    if (SettingFragment.GetZ() == GlobalProjectile.GetZ() && SettingFragment.GetN() == GlobalProjectile.GetN()) {
      const char* marker = (SettingFragment.IsBeam() || m == 0) ? "=beam=" : IsFusion(m) ? "_residue_" : "_fragment_";
      dc.SelectObject(ProgramFont(kValueFont));
      dc.SetTextColor(TColor(255, 0, 0));
      dc.SetTextAlign(TA_RIGHT | TA_TOP);
      dc.TextOut(reactionBox_.right - 6, y + 2, marker);
    }
  }
  return y;
}

void TShowSetup::PaintCacheCounters(TDC& dc, int m) {
  const std::vector<ModelCacheCount> counts = ModelCacheCounts(m);
  if (counts.empty()) return;
  const QFontMetrics metrics = MetricsOf(kValueFont);
  const int right = GetClientRect().Width();
  const int lineX = right - 10 - 5 * metrics.averageCharWidth();
  const int step = metrics.height() - 2;
  const TColor green(0, 170, 85);
  dc.SelectObject(ProgramFont(kValueFont));
  dc.SelectObject(TPen{green, 1, PS_SOLID});
  dc.SetTextColor(green);
  dc.SetTextAlign(TA_CENTER | TA_TOP);
  int y = 2;
  for (const ModelCacheCount& entry : counts) {
    char count[16];
    std::snprintf(count, sizeof count, "%4d", entry.count);
    const int centre = (lineX + right) / 2;
    dc.TextOut(centre, y, entry.label);
    dc.TextOut(centre, y + step, count);
    y += 2 * step + 1;
    dc.MoveTo(lineX, y - 2 * step - 1);
    dc.LineTo(lineX, y);
    dc.LineTo(right - 4, y);
    y += 2;
  }
}

int TShowSetup::PaintAbrasionFissionBox(TDC& dc, int y) {
  const bool lit = abrasionFissionHover_;
  dc.SelectObject(TPen{lit ? TColor(60, 138, 140) : kPictureFill, 1, PS_SOLID});
  dc.SelectObject(TBrush{lit ? TColor::White : kBoxFill, false});
  dc.Rectangle(abrasionFissionBox_);
  const int below = y + ShownRegionCount() * (lh_ - 2) + 4;  // the fragment line, as laid out
  if (!AbrasionFissionRegions) return below;
  const bool warning = AbrasionFissionRegions->AnyRegionFlag();
  const int nameColumn = x0_ + 12 * MetricsOf(kReactionFont).averageCharWidth();
  static constexpr const char* kLabels[kAbrasionFissionRegionCount] = {"LowEx: ", " MidEx:", "HighEx:"};
  // Columns measured in the value font, so the energy never runs into its label.
  dc.SelectObject(ProgramFont(kValueFont));
  const int energyRight = 5 + dc.GetTextExtent("HighEx: 000").cx;
  y += 3;
  for (int region = 0; region < kAbrasionFissionRegionCount; ++region) {
    if (!ShowsRegion(region)) continue;
    const AF_FissileNucleus& nucleus = *AbrasionFissionRegions->Region(region);
    dc.SelectObject(ProgramFont(kValueFont));
    dc.SetTextAlign(TA_LEFT | TA_TOP);
    dc.SetTextColor(TColor(90, 90, 5));
    dc.TextOut(5, y, kLabels[region]);
    dc.SetTextAlign(TA_RIGHT | TA_TOP);
    dc.SetTextColor(warning ? TColor(255, 0, 0) : TColor(90, 90, 140));
    char energy[32];
    std::snprintf(energy, sizeof energy, "%.0f", nucleus.GetExcitationEnergy());
    dc.TextOut(energyRight, y, energy);
    dc.SetTextAlign(TA_LEFT | TA_TOP);
    dc.SetTextColor(warning ? TColor(255, 0, 0) : TColor(60, 138, 140));
    dc.TextOut(energyRight + 2, y, "MeV");
    dc.SelectObject(ProgramFont(kReactionFont));
    dc.SetTextColor(TColor(151, 153, 80));
    dc.TextOut(nameColumn, y, nucleus.GetName(0) + " *");
    y += lh_ - 3;
  }
  return below;
}

void TShowSetup::PaintPictureArea(TDC& dc, int m) {
  const int step = lh_ - 4;
  int y = pictureArea_.top + 1;
  dc.SelectObject(ProgramFont(kValueFont));
  dc.SetTextAlign(TA_LEFT | TA_TOP);
  const auto line = [&](const char* labelText, const std::string& value) {
    dc.SetTextColor(TColor(230, 100, 100));
    dc.TextOut(3, y, labelText);
    dc.SetTextColor(TColor(158, 100, 200));
    dc.TextOut(3 + dc.GetTextExtent("config:").cx + 5, y, value.substr(0, 24));
    y += step;
  };
  line("config:", FileNameText(kSlotConfigurationTitle));
  line("option:", FileNameText(kSlotOptionsTitle));
  if (MechanismOptions.crossSectionFromFile && UserCrossSectionList.GetRowCount() > 0)
    line("CS file:", std::filesystem::path(UserCrossSectionList.GetFileName().value_or("")).filename().string());
  line("version:", "10.0.10");
  // The line's momentum acceptance at the right.
  const int right = pictureArea_.right - 2 * dc.GetTextExtent("version:").cx / 3 - 1;
  dc.SetTextAlign(TA_CENTER | TA_TOP);
  dc.SetTextColor(TColor(210, 120, 120));
  dc.TextOut(right, pictureArea_.top + 1, "dp/p");
  dc.SetTextColor(TColor(180, 70, 70));
  // The line's blocks are read only once it is whole.
  if (!IsLineChanging())
    dc.TextOut(right, pictureArea_.top + 1 + step, ShownNumber("%.2f", LineMomentumAcceptance()) + "%");
  dc.SetTextColor(TColor(210, 150, 150));
  dc.TextOut(right, pictureArea_.top + 1 + 2 * step, "total");
  // The production mechanism at the bottom.
  std::string mechanism = MechanismName(m);
  if (m == 0 && MechanismOptions.crossSectionModel == 0) {
    mechanism += "-AA";
    if (MechanismOptions.fastAbrasionMode == 1) mechanism += " fast";
  }
  dc.SetTextColor(TColor(50, 50, 255));
  const int mechanismTop = std::min(pictureArea_.bottom - lh_ + 2, y + lh_ - 4);
  dc.TextOut(GetClientRect().Width() / 2, mechanismTop, mechanism);
  const TRect room(pictureArea_.left + 2, mechanismTop + lh_ - 2, pictureArea_.right - 2, pictureArea_.bottom - 2);
  PaintPicture(dc, room);
}
