#pragma once
// TShowSetup: the setup panel at the left edge of the main window. From top to bottom: the
// reaction (projectile with energy and intensity, compound nucleus, setting fragment) with the
// letter buttons of their dialogs, the tiles of the target and the stripper, the scrolling list
// of the other blocks (TShowSetup2) and an area with the loaded files, the version, the line's
// momentum acceptance, the production mechanism and a picture that changes every ten seconds.
// Painting only draws: the checks and the saving of marked option groups run in the
// notification handlers, and a report of the model that a paint finds (a user mass-excess file
// made, a wrong dispersion of the line) is told by a message the panel posts itself. While a
// long calculation holds CalculationBusyCount above 0 the panel neither paints nor changes its
// picture. Before blocks of the tiles leave the line the tiles let go of them;
// they are made again from the line once it is whole.

#include <QPointer>
#include <memory>
#include <vector>

#include "platform/owl/Window.h"
#include "separator/LineChange.h"

class QScrollBar;
class TMyButton;
class TShowBlock;
class BLOCK;

inline constexpr int kCmProjectileButton = 12001;
inline constexpr int kCmFragmentButton = 12013;
inline constexpr int kCmCompoundButton = 12023;
inline constexpr int kCmListSpareHeight = 13298;
// Posted by the panel to itself: the reports it has to tell the user (ShowPendingReports).
inline constexpr int kCmSetupPanelReports = 13297;
inline constexpr unsigned kSetupPictureTimer = 16200;

// The block list: one tile per enabled block after the stripper, stacked without gaps, with a
// vertical scroll bar and narrower tiles when they need more height than the list has; the
// wheel scrolls it then, over its tiles too.
class TShowSetup2 : public TWindow {
 public:
  explicit TShowSetup2(TWindow* parent);

  void SetupWindow() override;
  void EvSize(unsigned sizeType, const TSize& size) override;

  // Deletes the tiles and builds them again from the line (26277); while the line changes,
  // once it is whole (Refill).
  void CmRebuild();
  // Each tile refreshes its texts; a tile whose block left the line makes the list rebuild.
  void CmSetupViewChanged();

  const std::vector<TShowBlock*>& Tiles() const { return tiles_; }
  // Whether a tile shows the block.
  bool Holds(const BLOCK& block) const;
  // Every tile lets go of its block.
  void LetGo();
  // The tiles built again when they let go or a rebuild waited for the line; false when
  // nothing was to do.
  bool Refill();
  // Client height less the summed tile heights (negative when they do not fit).
  int GetSpareHeight() const { return spareHeight_; }
  bool HasScrollBar() const;
  // The tiles' buttons drop their hover look (but the one under the mouse).
  void DropTileHovers();
  // Over the list but off its tiles, or gone from it: no tile's button keeps its hover look.
  void EvMouseMove(unsigned modifiers, const TPoint& point) override;
  void EvMouseLeave() override;

 private:
  void BuildTiles();
  void Stack();
  // The tiles of the panel the list stands in drop their hover look (the list's alone outside
  // a panel).
  void DropPanelTileHovers();

  std::vector<TShowBlock*> tiles_;
  QPointer<QScrollBar> scrollBar_;
  int spareHeight_ = 0;
  bool ready_ = false;
  bool rebuildWanted_ = false;
};

class TShowSetup : public TWindow {
 public:
  explicit TShowSetup(TWindow* parent);

  void SetupWindow() override;
  void Paint(TDC& dc, bool erase, const TRect& rect) override;
  void EvSize(unsigned sizeType, const TSize& size) override;
  void EvTimer(unsigned id) override;
  // Over the abrasion-fission box: the hand cursor and the box lit; over the picture: the hand
  // cursor and the picture's title as tool tip. Over the panel itself no tile's button keeps
  // its hover look.
  void EvMouseMove(unsigned modifiers, const TPoint& point) override;
  // The mouse gone from the panel leaves the abrasion-fission box unlit and no tile's button lit.
  void EvMouseLeave() override;
  // A click (either button) in the abrasion-fission box opens the abrasion-fission settings, on
  // the picture the manual's section about what it shows.
  void EvLButtonDown(unsigned modifiers, const TPoint& point) override;
  void EvRButtonDown(unsigned modifiers, const TPoint& point) override;

  // The notifications: mechanism changed (26202), refresh all (26277), the set-up views
  // changed (26209); each also saves the option groups marked for the default option file
  // and runs the pending compound-nucleus check.
  void CmMechanismChanged();
  void CmRefreshAll();
  void CmSetupViewChanged();
  // The picture area takes the block list's spare height, or gives it back (13298).
  void CmListSpareHeight();
  // When the projectile, the target or the stripper changed while a fusion mechanism is in
  // use: the compound nucleus again, and a message when it does not exist.
  void CheckCompoundNucleus();
  // Tells and clears the reports of the model: the user mass-excess file was created (not told
  // on the first run after installation), the line's dispersion went wrong.
  void ShowPendingReports();

  TShowSetup2* GetBlockList() const { return list_; }
  TShowBlock* GetTargetTile() const { return targetTile_; }
  TShowBlock* GetStripperTile() const { return stripperTile_; }
  TMyButton* GetButton(int id) const;
  const TRect& GetReactionBox() const { return reactionBox_; }
  const TRect& GetTileBox() const { return tileBox_; }
  const TRect& GetPictureArea() const { return pictureArea_; }
  // The picture shown (-1 before the first change).
  int GetPictureIndex() const { return pictureIndex_; }
  // Where the picture was drawn last; empty when none was.
  const TRect& GetPictureTarget() const { return pictureTarget_; }
  // Empty unless an abrasion-fission mechanism is current.
  const TRect& GetAbrasionFissionBox() const { return abrasionFissionBox_; }
  bool IsAbrasionFissionBoxLit() const { return abrasionFissionHover_; }
  int GetLineHeight() const { return lh_; }
  // The buttons of every tile, the target's, the stripper's and the list's, drop their hover
  // look (but the one under the mouse).
  void DropTileHovers();
  // The energy line of the reaction box: value, unit and intensity.
  static std::string EnergyLine(int mechanism);

 private:
  void Layout();
  // The abrasion-fission box lit (the mouse over it) or not, repainted when that changes.
  void LightAbrasionFissionBox(bool lit);
  void SaveMarkedOptionGroups();
  // Every tile lets go before a block of the tiles leaves the line; they show the line again
  // once it is whole.
  void LetGoOfLine(const BLOCK* leaving);
  void RefillFromLine();
  int PaintReaction(TDC& dc, int mechanism);
  // The region lines of the abrasion-fission box from y; returns the y below the box.
  int PaintAbrasionFissionBox(TDC& dc, int y);
  // The column of the model-cache counters at the right of the reaction box.
  void PaintCacheCounters(TDC& dc, int mechanism);
  // The regions made for another beam or target go back to their defaults, with a message.
  void RefreshAbrasionFissionRegions();
  void PaintPictureArea(TDC& dc, int mechanism);
  // The current picture, centred in the room of the picture area under its texts; a click on it
  // opens its manual page.
  void PaintPicture(TDC& dc, const TRect& room);

  int lh_ = 18;
  int buttonHeight_ = 17;
  int buttonWidth_ = 24;
  int x0_ = 28;
  int extraHeight_ = 0;
  int pictureIndex_ = -1;
  int laidOutMechanism_ = 0;  // the mechanism the buttons and tiles are placed for
  bool ready_ = false;
  TMyButton* projectileButton_ = nullptr;
  TMyButton* compoundButton_ = nullptr;
  TMyButton* fragmentButton_ = nullptr;
  TRect reactionBox_, tileBox_, pictureArea_, listFrame_, abrasionFissionBox_;
  TRect pictureTarget_;  // where the picture was drawn last; empty when none was
  bool abrasionFissionHover_ = false;
  TShowSetup2* list_ = nullptr;
  TShowBlock* targetTile_ = nullptr;
  TShowBlock* stripperTile_ = nullptr;
  // The signatures of the last compound-nucleus check.
  struct CompoundSignature {
    int target = -1, stripper = -1, projectile = -1;
    double energy = -1.0, targetThickness = -1.0, stripperThickness = -1.0;
    friend bool operator==(const CompoundSignature&, const CompoundSignature&) = default;
  } compoundSignature_;
  LineWatch lineWatch_;
};
