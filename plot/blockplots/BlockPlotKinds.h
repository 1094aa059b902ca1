#pragma once
// The block-distribution plots of the "1D-Plot" menu: which block and which kind of plot a menu
// id asks for, and what each kind shows in its panes. Command id = 36301 + 500 k + n: k the
// plot kind of the menu (0..12), n the position of the block counted from the first block over
// every block that is no fit block (enabled or not).

#include <array>
#include <optional>
#include <vector>

class BLOCK;

inline constexpr int kFirstBlockPlotId = 36301;
inline constexpr int kBlockPlotKindStride = 500;
inline constexpr int kBrhoSelectionKind = 11;
inline constexpr int kWedgeSelectionKind = 12;
inline constexpr int kChargeStateKind = 8;

// The kinds K of the plots (K = k of the menu but where the rules below change it).
enum BlockPlotKind {
  kPlotBlockSelection = 0,
  kPlotAngle = 1,
  kPlotXSpace = 2,
  kPlotYSpace = 3,
  kPlotMomentum = 4,
  kPlotEnergy = 5,
  kPlotTke = 6,
  kPlotErho = 7,
  kPlotChargeStates = 8,
  kPlotDebug = 9,
  kPlotDebugFission = 10,
  kPlotBrhoSelection = 11,
  kPlotWedgeSelection = 12,
  kPlotMatterXSpace = 13,
  kPlotMatterYSpace = 14,
  kPlotMatterMomentum = 15,
  kPlotMatterEnergy = 16,
  kPlotMatterTke = 17,
  kPlotDebugDelta = 18,
};

struct BlockPlotChoice {
  BLOCK* block = nullptr;
  int kind = 0;  // K
};

// The block and kind of a menu id; none beyond the end of the line or for an id of no kind.
// Target to stripper: k 1, 4..8 and 11 on the target plot the stripper-after-target block;
// k 2, 3 on matter become 13, 14; k 4, 5, 6 on matter behind the stripper or on a gas-filled
// block become 15, 16, 17.
std::optional<BlockPlotChoice> ChooseBlockPlot(int id);
int BlockPlotId(int k, int n);

// Where a pane's curves come from.
enum class PaneSource {
  kNone,
  kPreviousAngle,          // angle behind the previous block (first block: the beam's)
  kAngle,                  // angle behind the block
  kPreviousAfterSlits,     // position behind the previous block's slits (first block: beam)
  kBeforeSlits,            // position before the block's slits
  kAfterSlits,             // position behind the block's slits
  kInputMomentum,          // momentum behind the entrance slits
  kOutputMomentum,         // momentum behind the block
  kPreviousOutputMomentum, // momentum behind the previous block
};
// How a momentum distribution is shown.
enum class PaneConversion { kAsIs, kBrho, kErho, kEnergy, kTke };
// The area factor of a pane's curves on top of the rate at the block's entrance.
enum class AreaFactor { kOne, kAngular, kAngularAndSpace, kTransmission };
// The pane layouts (rectangles in thousandths of the window, top = 1000).
enum class PaneLayout { kOne, kSideBySide, kTwoByTwo, kThreeByTwo, kThreePanes };

inline constexpr int kDispersionPlane = -1;  // the plane of the wedge or the dispersion

struct PaneSpec {
  const char* subtitle;
  PaneSource source;
  PaneSource atOwnTarget;    // the source at the fragment's own production target (kNone: empty)
  int plane;                 // 0 X, 1 Y, kDispersionPlane
  PaneConversion conversion;
  int column;                // legend column: offset from the block's first column, -1 none
  AreaFactor factor;
  const char* xTitle;        // null: "X (mm)" or "Y (mm)" by the plane
  const char* unit;
};

struct KindSpec {
  const char* suffix;
  std::vector<PaneSpec> panes;
  PaneLayout layout;
};

// The panes of a kind (the debug kinds 9, 10 and 18: subtitles only, and the x titles of 10).
const KindSpec& GetKindSpec(int kind);
bool IsDebugKind(int kind);

struct PaneRect {
  double left, top, right, bottom;
};
// The rectangles of the layout; for three panes the slit use decides: with a slit in use the
// middle pane sits below, otherwise the outer panes take half the window each and the middle
// one is hidden.
std::vector<PaneRect> PaneRects(PaneLayout layout, bool slitInUse);
