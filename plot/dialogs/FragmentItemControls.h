#pragma once
// The fission choices of the plot dialogs. The fission-fragment choices of the fragment-property layouts: one fragment or the sum of
// both, and the item to plot (kinetic or excitation energy, nucleons, neutrons or protons
// evaporated to get the final fragment or from the excited one). The buttons of plot types 6,
// 7 and 8 name the chosen item ("<TKE>;  Z=const").

#include <array>
#include <functional>
#include <vector>

#include "platform/owl/Dialog.h"
#include "plot/chains/PlotChoice.h"

enum FragmentItemIds {
  IDC_CS_STATE_GROUP = 7390,
  IDC_CS_FINAL = 7391,
  IDC_CS_INITIAL = 7392,
  IDC_FRAGMENTS_GROUP = 7360,
  IDC_FRAGMENTS_ONE = 7361,
  IDC_FRAGMENTS_BOTH = 7362,
  IDC_ITEM_GROUP = 7365,
  IDC_ITEM0 = 7366,  // .. 7373
};

inline constexpr int kFragmentItemCount = 8;
// Short names of the items: "TKE", "TXE", "dA_in", "dN_in", "dZ_in", "dA_out", "dN_out", "dZ_out".
const char* FragmentItemShortName(int item);

struct FragmentItemControls {
  // Declares the two groups in the dialog's grid at (row, column) and (row + 1, column); a
  // click on an item calls onItem.
  void Declare(TDialog& dialog, int row, int column, std::function<void()> onItem);
  // Checks the radios of request words 5 and 6.
  void Load(const CSPlotRequest& request);
  // Word 6 = 1 unless "Just one fragment" is checked; word 5 the checked item (0 when none).
  void Store(CSPlotRequest& request) const;
  int CheckedItem() const;
  // "<%s>;  %s=const" with the item and Z, A, N on the buttons of types 6..8.
  void RelabelTkeSums(const std::vector<TRadioButton*>& typeButtons) const;

  TRadioButton* oneFragment = nullptr;
  TRadioButton* bothFragments = nullptr;
  std::array<TRadioButton*, kFragmentItemCount> items{};
};

// "Cross sections are :" final (after de-excitation) or initial (before light-particle
// emission), request word 7; the radios have no action of their own.
struct CrossSectionStateControls {
  void Declare(TDialog& dialog, int row, int column);
  void Load(const CSPlotRequest& request);
  // Word 7 = 1 unless "Final" is checked.
  void Store(CSPlotRequest& request) const;
  void Show(bool show);

  TGroupBox* group = nullptr;
  TRadioButton* finalButton = nullptr;
  TRadioButton* initialButton = nullptr;
};
