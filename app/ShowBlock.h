#pragma once
// TShowBlock: the tile of one block of the separator line in the setup panel. A glyph button
// with the block's name opens the block's dialog; beside it the block's main settings as short
// labelled values, below it a gauge of the slit jaws when the block has slits (a click there
// opens the acceptances and slits, where that dialog edits the block's slits; elsewhere the
// gauge only shows them; a right click anywhere on the tile opens them too). The tile's colour
// tells the block's kind; a rotation and, in a line with several, each production target are
// marked. Every tile after the line's first Faraday cup is grey, its button disabled, and it
// ignores clicks; it keeps its height, its lines and its slit gauge, drawn in grey. A tile that let go of its block (the block leaves the line) paints its frame
// only and ignores clicks until its panel builds the tiles again.

#include <optional>
#include <string>

#include "app/BlockTileTexts.h"
#include "platform/owl/Window.h"

class BLOCK;
class TCheckBox;
class TMyGlyphButton;

inline constexpr int kTileButtonId = 13203;
inline constexpr int kTileCupCheckId = 13204;
inline constexpr int kTileWidth = 250;
// Posted by a tile to its panel or list as the mouse moves over it or leaves it: the tiles'
// buttons drop their hover look (the setup panel's every tile).
inline constexpr int kCmDropTileHover = 13299;

class TShowBlock : public TWindow {
 public:
  TShowBlock(TWindow* parent, BLOCK* block, bool behindCup);

  void SetupWindow() override;
  void Paint(TDC& dc, bool erase, const TRect& rect) override;
  void EvLButtonDown(unsigned modifiers, const TPoint& point) override;
  void EvRButtonDown(unsigned modifiers, const TPoint& point) override;
  // Over a slit gauge that opens the slits the cursor tells so (kCursorSlitGauge).
  void EvMouseMove(unsigned modifiers, const TPoint& point) override;
  // The mouse gone from the tile: no tile's button keeps its hover look.
  void EvMouseLeave() override;

  // Texts, colours, height and button state from the block; with notify the main window hears
  // that the line changed (reset of the setting fragment and the line).
  void RebuildTexts(bool notify);
  // The button's dialog of the block (or the main window's target and stripper editors). After
  // an OK that changed the line the main window resets the line and drops the results; an OK
  // without a change keeps them, and the document unchanged.
  void OpenBlockDialog();
  // The acceptances and slits of the block; the same after its OK.
  void OpenAcceptances();
  // The refresh of 26209: texts again, without notification.
  void CmSetupViewChanged();
  // The button drops its hover look, unless the mouse is over it.
  void DropHover();
  // Keeps no block from now on.
  void LetGo();
  // Shows the block again (the same kind of block the tile was made for: the target or the
  // stripper of a line made again).
  void Take(BLOCK& block);

  BLOCK* GetBlock() const { return block_; }
  int GetTileHeight() const { return height_; }
  bool IsBehindCup() const { return behindCup_; }
  TColor GetTileColour() const { return tileColour_; }
  const BlockTileTexts& GetTexts() const { return texts_; }
  TMyGlyphButton* GetButton() const { return button_; }
  int GetGlyphNumber() const { return glyphNumber_; }
  const TRect& GetSlitGauge() const { return slitGauge_; }

  // The tile's height for its block (without the window: from the program fonts), behind the
  // cup or not.
  static int ComputeHeight(const BLOCK& block);
  // The tile colour by the block's kind.
  static TColor TileColourOf(const BLOCK& block, bool behindCup);
  // The background that marks a rotation by a non-zero angle, or a production target of a line
  // with more than one; none for other blocks.
  static std::optional<TColor> HighlightOf(const BLOCK& block, bool behindCup);
  // The number of the button's glyphs (kPictureBlockTypes + it): the block's type, for a drift
  // in its multipole or electric-quadrupole mode or of zero length the drift's own pictures.
  static int GlyphNumberOf(const BLOCK& block);

 private:
  void PaintValueLines(TDC& dc, int x1, int c);
  void PaintTexts(TDC& dc, int x1, int c);
  void PaintSlitGauge(TDC& dc);
  void CmCupSwitch();
  bool OnSlitGauge(const TPoint& point) const;
  void SetGlyphs(int number);

  BLOCK* block_;
  bool behindCup_;
  bool ready_ = false;
  TMyGlyphButton* button_ = nullptr;
  TCheckBox* cupCheck_ = nullptr;
  TColor tileColour_;
  TColor background_;
  int height_ = 39;
  int glyphNumber_ = 0;
  BlockTileTexts texts_;
  TRect slitGauge_{-1, -1, -1, -1};
};
