/*
 * Provides two reusable groups of radio buttons that the fission dialogs embed, and moves their
 * state to and from the words of a plot request. Declare must come first, since it creates the
 * buttons that the other methods use without a null test. After that a dialog calls Load at setup
 * and Store at confirmation. The fragment group also reports item clicks through a callback, which
 * lets the dialog rename its plot-type buttons after the checked item.
 */
#include "plot/dialogs/FragmentItemControls.h"

namespace {

// Indexed by item number, in the same order as kItemCaptions, the button ids from IDC_ITEM0 and
// the item word of the request; a reordering has to cover them together.
constexpr std::array<const char*, kFragmentItemCount> kShortNames = {"TKE",   "TXE",    "dA_in",  "dN_in",
                                                                     "dZ_in", "dA_out", "dN_out", "dZ_out"};
constexpr std::array<const char*, kFragmentItemCount> kItemCaptions = {
    "Kinetic energy in CMS  (final fragment(s))",
    "Excitation energy of fragment(s)",
    "dA_in", "dN_in", "dZ_in", "dA_out", "dN_out", "dZ_out"};  // _in: evaporated to get the final
                                                             // fragment; _out: from the excited one

}  // namespace

const char* FragmentItemShortName(int item) {
  // A number outside 0 to 7 gives an empty string, never null, so the result can go straight into
  // a std::string.
  return item >= 0 && item < kFragmentItemCount ? kShortNames[static_cast<std::size_t>(item)] : "";
}

void FragmentItemControls::Declare(TDialog& dialog, int row, int column, std::function<void()> onItem) {
  (new TGroupBox(&dialog, IDC_FRAGMENTS_GROUP, "Fragments"))->SetLayoutCell({0, row, column});
  oneFragment = new TRadioButton(&dialog, IDC_FRAGMENTS_ONE, "Just one fragment");
  oneFragment->SetLayoutCell({IDC_FRAGMENTS_GROUP, 0, 0});
  bothFragments = new TRadioButton(&dialog, IDC_FRAGMENTS_BOTH, "Sum of both fragments");
  bothFragments->SetLayoutCell({IDC_FRAGMENTS_GROUP, 1, 0});
  (new TGroupBox(&dialog, IDC_ITEM_GROUP, "Choose item to plot"))->SetLayoutCell({0, row + 1, column, 3, 1});
  for (int item = 0; item < kFragmentItemCount; ++item) {
    auto* button = new TRadioButton(&dialog, IDC_ITEM0 + item, kItemCaptions[static_cast<std::size_t>(item)]);
    button->SetLayoutCell({IDC_ITEM_GROUP, item, 0});
    items[static_cast<std::size_t>(item)] = button;
    // Each item button gets the callback. The one-or-both radios above get none, because the item
    // name does not depend on them.
    dialog.SetCommandHandler(button->GetId(), onItem);
  }
}

void FragmentItemControls::Load(const CSPlotRequest& request) {
  oneFragment->SetChecked(request[kRequestBothFragments] == 0);
  bothFragments->SetChecked(request[kRequestBothFragments] != 0);
  // An item number outside 0 to 7 leaves every button unchecked; CheckedItem then reports 0, and
  // Store would write that.
  for (int item = 0; item < kFragmentItemCount; ++item)
    items[static_cast<std::size_t>(item)]->SetChecked(item == request[kRequestItem]);
}

int FragmentItemControls::CheckedItem() const {
  for (int item = 0; item < kFragmentItemCount; ++item)
    if (items[static_cast<std::size_t>(item)]->IsChecked()) return item;
  return 0;
}

void FragmentItemControls::Store(CSPlotRequest& request) const {
  request[kRequestBothFragments] = oneFragment->IsChecked() ? 0 : 1;
  request[kRequestItem] = CheckedItem();
}

void FragmentItemControls::RelabelTkeSums(const std::vector<TRadioButton*>& typeButtons) const {
  const char* axes[] = {"Z", "A", "N"};
  const std::string item = FragmentItemShortName(CheckedItem());
  for (int k = 0; k < 3; ++k) {
    // Relies on the Z, A and N types having consecutive numbers from kPlotSumOverZ. With item 1
    // checked, k = 1 yields "<TXE>;  A=const".
    const std::size_t type = static_cast<std::size_t>(kPlotSumOverZ + k);
    // A dialog with fewer type buttons simply skips the missing ones.
    if (type < typeButtons.size()) typeButtons[type]->SetText("<" + item + ">;  " + axes[k] + "=const");
  }
}

void CrossSectionStateControls::Declare(TDialog& dialog, int row, int column) {
  group = new TGroupBox(&dialog, IDC_CS_STATE_GROUP, "Cross sections are :");
  group->SetLayoutCell({0, row, column});
  finalButton = new TRadioButton(&dialog, IDC_CS_FINAL, "Final (after deexcitation)");
  finalButton->SetLayoutCell({IDC_CS_STATE_GROUP, 0, 0});
  initialButton = new TRadioButton(&dialog, IDC_CS_INITIAL, "Initial (before light particle emission)");
  initialButton->SetLayoutCell({IDC_CS_STATE_GROUP, 1, 0});
}

void CrossSectionStateControls::Load(const CSPlotRequest& request) {
  // Any nonzero word counts as initial; Store later reduces it to 0 or 1.
  finalButton->SetChecked(request[kRequestInitial] == 0);
  initialButton->SetChecked(request[kRequestInitial] != 0);
}

void CrossSectionStateControls::Store(CSPlotRequest& request) const {
  request[kRequestInitial] = finalButton->IsChecked() ? 0 : 1;
}

// Hides or shows the frame together with its radios without touching their check marks. A caller
// whose dialog may lack this group must test group for null first, as TFusionPlotDlg does.
void CrossSectionStateControls::Show(bool show) {
  group->Show(show);
  finalButton->Show(show);
  initialButton->Show(show);
}
