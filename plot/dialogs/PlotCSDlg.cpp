/*
 * Implements the family of plot-choice dialogs as a chain of classes, each adding controls to the
 * one before: plot type and axis, one chain number, a range with parity and dimension, and finally
 * a calculation method. Constructors load the choice and request from CSPlotMemory, SetupWindow
 * shows them, and handlers write user changes back to the caller's arrays. The handlers are
 * virtual, so a change noticed in a base class also updates the controls of the derived one. They
 * run from controls only while ready is true; code that sets controls turns it off and then calls
 * the needed handlers itself. A confirmed dialog writes its answers back to CSPlotMemory for the
 * next use.
 */
#include "plot/dialogs/PlotCSDlg.h"

#include <QDialog>
#include <cstdlib>

#include "physics/Globals.h"
#include "platform/owl/Pictures.h"
#include "platform/win/MessageBox.h"
#include "plot/PlotFlags.h"
#include "plot/chains/DatabasePlotKinds.h"
#include "plot/dialogs/PlotCS2QgDlg.h"
#include "plot/chains/PlotMethods.h"

namespace {

constexpr std::size_t kValueCharacters = 17;

// The position of a caption is the plot type value and also the offset of its button id, so the
// order must follow the enumeration. The first five types hold constant the quantity at the same
// position in kAxisCaptions, which PlotTypeChanged relies on.
constexpr std::array<const char*, kPlotTypeCount> kTypeCaptions = {
    "Isotopes,  Z=const", "Isobars,  A=const", "Isotones, N=const", "Isospin, N-Z =const", "N-2Z=const",
    "<N>/ Z",             "sum(CS);  Z=const", "sum(CS);  A=const", "sum(CS);  N=const"};
// Take the place of the last three captions above in the fission-fragment dialogs.
constexpr std::array<const char*, 3> kFragmentTypeCaptions = {"<TKE>;  Z=const", "<TKE>;  A=const",
                                                              "<TKE>;  N=const"};
constexpr std::array<const char*, kAxisCount> kAxisCaptions = {"Z (protons)", "A (nucleons)", "N (neutrons)",
                                                               "N-Z (isospin)", "N-2Z"};

std::string CaptionOf(int resourceId) {
  switch (resourceId) {
    case kFusionPlotResource: return "Fusion cross-section plot";
    case kFissionPlotResource: return "Fission cross section plot";
    case kAbrasionFissionPlotResource: return "Abrasion-Fission cross section plot";
    case kFusFissionPlotResource: return "Fusion-Fission cross section plot";
    case kFissionFragmentPlotResource:
    case kAbrasionFissionFragmentPlotResource:
    case kFusFissionFragmentPlotResource: return "Fission TKE  &  post-scission emitted nucleons plots";
    case kDatabasePlotResource: return "Choose a Plot Type";
    case kSystematicsPlotResource: return "Systematic distributions";
    case 18821: return "Choose a Plot Type ";
    default: return "Cross section distributions";
  }
}


// The setting fragment's Z where the memory holds its stand-in.
int RememberedOrFragmentZ(int value, int standIn) { return value == standIn ? SettingFragment.GetZ() : value; }

}  // namespace

bool HasSummaryPlotTypes(int resourceId) {
  // The range test takes in every id between the two fission constants, so a new resource numbered
  // inside it would also get the summary types.
  return resourceId == kPlotCSResource || resourceId == kFusionPlotResource ||
         (resourceId >= kFissionPlotResource && resourceId <= kFusFissionFragmentPlotResource);
}

bool IsFissionFragmentResource(int resourceId) {
  return resourceId == kFissionFragmentPlotResource || resourceId == kAbrasionFissionFragmentPlotResource ||
         resourceId == kFusFissionFragmentPlotResource;
}

// ------------------------------------------------------------------------------------------
// TPlotCS0Dlg

TPlotCS0Dlg::TPlotCS0Dlg(TWindow* parent, CSPlotChoice& choice, int resourceId)
    : TDialog(parent, CaptionOf(resourceId)), choice_(choice), resourceId_(resourceId) {
  // Type and axis come from the shared memory and replace whatever the caller had put into these
  // two words.
  choice_[kChoiceType] = CSPlotMemory.plotType;
  choice_[kChoiceAxis] = CSPlotMemory.axis;
  const int types = HasSummaryPlotTypes(resourceId) ? kPlotTypeCount : kChainTypeCount;
  typeGroup = new TGroupBox(this, IDC_PLOTCS_TYPE_GROUP, "Plot type");
  typeGroup->SetLayoutCell({0, 0, 0, 2, 1});
  for (int type = 0; type < types; ++type) {
    // In a fragment dialog types 6 to 8 take entries 0 to 2 of the TKE captions; the types before
    // them keep their usual text.
    const bool fragmentCaption = type > kPlotMeanNOverZ && IsFissionFragmentResource(resourceId);
    auto* button = new TRadioButton(this, IDC_PLOTCS_TYPE0 + type,
                                    fragmentCaption ? kFragmentTypeCaptions[static_cast<std::size_t>(type - kPlotSumOverZ)]
                                                    : kTypeCaptions[static_cast<std::size_t>(type)]);
    button->SetLayoutCell({IDC_PLOTCS_TYPE_GROUP, type, 0});
    typeButtons.push_back(button);
    // The handler does nothing until SetupWindow has finished, so checking the initial buttons
    // does not count as a choice.
    SetCommandHandler(button->GetId(), [this] {
      if (ready) PlotTypeChanged();
    });
  }
  axisGroup = new TGroupBox(this, IDC_PLOTCS_AXIS_GROUP, "function of ");
  axisGroup->SetLayoutCell({0, 0, 1});
  for (int axis = 0; axis < kAxisCount; ++axis) {
    auto* button = new TRadioButton(this, IDC_PLOTCS_AXIS0 + axis, kAxisCaptions[static_cast<std::size_t>(axis)]);
    button->SetLayoutCell({IDC_PLOTCS_AXIS_GROUP, axis, 0});
    axisButtons.push_back(button);
    SetCommandHandler(button->GetId(), [this] {
      if (ready) choice_[kChoiceAxis] = CheckedIndex(axisButtons);
    });
  }
  new TGlyphButton(this, win::IDOK, "Ok", kPictureOk, 0, true);
  new TGlyphButton(this, win::IDCANCEL, "Cancel", kPictureCancel);
}

// Returns -1 when no button is checked; the callers for type and parity handle that case.
int TPlotCS0Dlg::CheckedIndex(const std::vector<TRadioButton*>& buttons) {
  for (std::size_t i = 0; i < buttons.size(); ++i)
    if (buttons[i]->IsChecked()) return static_cast<int>(i);
  return -1;
}

// An index that matches no button, such as -1, clears them all. The handlers stay silent, so a
// caller that wants the consequences of the new state must call them itself. Restoring the former
// value of ready lets this run inside code that has already turned it off.
void TPlotCS0Dlg::CheckOnly(const std::vector<TRadioButton*>& buttons, int index) {
  const bool wasReady = ready;
  ready = false;
  for (std::size_t i = 0; i < buttons.size(); ++i) buttons[i]->SetChecked(static_cast<int>(i) == index);
  ready = wasReady;
}

void TPlotCS0Dlg::SetupWindow() {
  TDialog::SetupWindow();
  // The memory is shared by dialogs with different numbers of types: a summary type remembered by
  // one may have no button in another and falls back to isotopes.
  if (choice_[kChoiceType] < 0 || choice_[kChoiceType] >= static_cast<int>(typeButtons.size()))
    choice_[kChoiceType] = kPlotIsotopes;
  CheckOnly(typeButtons, choice_[kChoiceType]);
  CheckOnly(axisButtons, choice_[kChoiceAxis]);
  // Derived classes turn this off again while they fill their own controls.
  ready = true;
}

void TPlotCS0Dlg::PlotTypeChanged() {
  const int checked = CheckedIndex(typeButtons);
  if (checked >= 0) choice_[kChoiceType] = checked;
  const int type = choice_[kChoiceType];
  const bool chain = IsChainType(type);
  // Along a chain its own constant cannot be the axis: for type 0, Z = const, the button of axis
  // 0, Z, is disabled. For a summary type no axis can be chosen.
  for (int axis = 0; axis < kAxisCount; ++axis)
    axisButtons[static_cast<std::size_t>(axis)]->EnableWindow(chain && axis != type);
  // An axis that has just become impossible is replaced by the default of the type; a still valid
  // one is kept.
  if (!chain || choice_[kChoiceAxis] == type) choice_[kChoiceAxis] = PlotTypeRule(type).defaultAxis;
  CheckOnly(axisButtons, choice_[kChoiceAxis]);
}

void TPlotCS0Dlg::CmOk() {
  CSPlotMemory.plotType = choice_[kChoiceType];
  CSPlotMemory.axis = choice_[kChoiceAxis];
  CloseWindow(win::IDOK);
}

// ------------------------------------------------------------------------------------------
// TPlotCS1Dlg

TPlotCS1Dlg::TPlotCS1Dlg(TWindow* parent, CSPlotChoice& choice, CSPlotRequest& request, bool derived,
                         int resourceId)
    : TPlotCS0Dlg(parent, choice, resourceId), request_(request), derived_(derived) {
  // The memory may hold a marker instead of a number, in which case the Z of the setting fragment
  // is taken at this moment.
  request_[kRequestLower] = RememberedOrFragmentZ(CSPlotMemory.lower, CSPlotMemoryRecord::kSettingFragmentLower);
  rangeGroup = new TGroupBox(this, IDC_PLOTCS_RANGE_GROUP, "");
  rangeGroup->SetLayoutCell({0, 1, 1});
  lowerLabel = new TStatic(this, IDC_PLOTCS_LOWER_LABEL, "Z = ");
  lowerLabel->SetLayoutCell({IDC_PLOTCS_RANGE_GROUP, 0, 0});
  lowerEdit = new TEdit(this, IDC_PLOTCS_LOWER, kValueCharacters);
  lowerEdit->SetLayoutCell({IDC_PLOTCS_RANGE_GROUP, 0, 1});
  SetChangeHandler(IDC_PLOTCS_LOWER, [this] {
    if (ready) LowerChanged();
  });
}

// Text without a leading number, including an empty field, gives 0.
int TPlotCS1Dlg::EditValue(const TEdit* edit) { return std::atoi(edit->GetText().c_str()); }

// Turns ready off because setting the text would otherwise run the change handler, which reads the
// fields back into the request.
void TPlotCS1Dlg::WriteEdit(TEdit* edit, int value) {
  const bool wasReady = ready;
  ready = false;
  edit->SetText(std::to_string(value));
  ready = wasReady;
}

void TPlotCS1Dlg::SetupWindow() {
  TPlotCS0Dlg::SetupWindow();
  ready = false;
  WriteEdit(lowerEdit, request_[kRequestLower]);
  ready = true;
  // A derived dialog makes this call itself once its own fields are filled; made here, it would
  // reach overrides whose controls are not set up yet.
  if (!derived_) PlotTypeChanged();
  // The marker asks for a dialog without the axis group. It is cleared once used, so the caller
  // does not get it back as part of the answer.
  if (choice_[kChoiceMarker] == kHideAxisChoice) {
    choice_[kChoiceMarker] = 0;
    axisGroup->Show(false);
    for (TRadioButton* button : axisButtons) button->Show(false);
  }
}

// The limits and labels depend on the type, so both are renewed after the base has settled it.
// Both calls are virtual and cover the upper field too where there is one.
void TPlotCS1Dlg::PlotTypeChanged() {
  TPlotCS0Dlg::PlotTypeChanged();
  SetValidators();
  UpdateLabels();
}

void TPlotCS1Dlg::LowerChanged() { request_[kRequestLower] = EditValue(lowerEdit); }

void TPlotCS1Dlg::UpdateLabels() { lowerLabel->SetText(std::string(PlotTypeRule(choice_[kChoiceType]).label) + " = "); }

void TPlotCS1Dlg::SetValidators() {
  const CSPlotTypeRule& rule = PlotTypeRule(choice_[kChoiceType]);
  lowerEdit->SetValidator(new TRangeValidator(rule.lowest, rule.highest));
}

// ------------------------------------------------------------------------------------------
// TPlotCS2Dlg

TPlotCS2Dlg::TPlotCS2Dlg(TWindow* parent, CSPlotChoice& choice, CSPlotRequest& request, int resourceId)
    : TPlotCS1Dlg(parent, choice, request, true, resourceId) {
  request_[kRequestUpper] = RememberedOrFragmentZ(CSPlotMemory.upper, CSPlotMemoryRecord::kSettingFragmentUpper);
  request_[kRequestMethod] = CSPlotMemory.method;
  request_[kRequestParity] = CSPlotMemory.parity;
  upperLabel = new TStatic(this, IDC_PLOTCS_UPPER_LABEL, "Z max = ");
  upperLabel->SetLayoutCell({IDC_PLOTCS_RANGE_GROUP, 1, 0});
  upperEdit = new TEdit(this, IDC_PLOTCS_UPPER, kValueCharacters);
  upperEdit->SetLayoutCell({IDC_PLOTCS_RANGE_GROUP, 1, 1});
  SetChangeHandler(IDC_PLOTCS_UPPER, [this] {
    if (ready) UpperChanged();
  });
  parityGroup = new TGroupBox(this, IDC_PLOTCS_PARITY_GROUP, "Chains");
  parityGroup->SetLayoutCell({0, 2, 1});
  // The order has to match the parity constants, because CheckedIndex is stored directly as the
  // parity.
  const char* parityCaptions[] = {"All", "Odd", "Even"};
  for (int parity = 0; parity < 3; ++parity) {
    auto* button = new TRadioButton(this, IDC_PLOTCS_PARITY0 + parity, parityCaptions[parity]);
    button->SetLayoutCell({IDC_PLOTCS_PARITY_GROUP, 0, parity});
    parityButtons.push_back(button);
    SetCommandHandler(button->GetId(), [this] {
      if (ready) ParityChanged();
    });
  }
  dimensionGroup = new TGroupBox(this, IDC_PLOTCS_DIMENSION_GROUP, "Dimension of the plot");
  dimensionGroup->SetLayoutCell({0, 2, 0});
  const char* dimensionCaptions[] = {"ONE-dimensional", "TWO-dimensional"};
  for (int dimension = 0; dimension < 2; ++dimension) {
    auto* button = new TRadioButton(this, IDC_PLOTCS_ONE_DIMENSION + dimension, dimensionCaptions[dimension]);
    button->SetLayoutCell({IDC_PLOTCS_DIMENSION_GROUP, dimension, 0});
    dimensionButtons.push_back(button);
    SetCommandHandler(button->GetId(), [this] {
      if (ready) DimensionChanged();
    });
  }
  chartButton = new TButton(this, IDC_PLOTCS_NZ_CHART, "NZ chart");
  chartButton->SetLayoutCell({0, 3, 1});
  SetCommandHandler(IDC_PLOTCS_NZ_CHART, [this] {
    if (ready) NZChartPreset();
  });
}

void TPlotCS2Dlg::SetupWindow() {
  TPlotCS1Dlg::SetupWindow();
  // The fields and buttons are set first in silence; the two calls at the end then derive labels,
  // limits and enabling from the complete state.
  ready = false;
  CheckOnly(parityButtons, request_[kRequestParity]);
  CheckOnly(dimensionButtons, CSPlotMemory.Dimension != 0 ? 1 : 0);
  WriteEdit(upperEdit, request_[kRequestUpper]);
  ready = true;
  PlotTypeChanged();
  ParityChanged();
}

// Reads both fields, so the request holds a matching pair whichever one was edited, and then
// rechecks whether Odd and Even still make sense.
void TPlotCS2Dlg::LowerChanged() {
  request_[kRequestLower] = EditValue(lowerEdit);
  request_[kRequestUpper] = EditValue(upperEdit);
  ParityChanged();
}

// The qualified name avoids virtual dispatch: a derived UpperChanged calls this method and then
// adds its own step, and a virtual call would run the derived LowerChanged as well.
void TPlotCS2Dlg::UpperChanged() { TPlotCS2Dlg::LowerChanged(); }

void TPlotCS2Dlg::UpdateLabels() {
  const std::string label = PlotTypeRule(choice_[kChoiceType]).label;
  lowerLabel->SetText(label + "min = ");
  upperLabel->SetText(label + "max = ");
}

void TPlotCS2Dlg::SetValidators() {
  TPlotCS1Dlg::SetValidators();
  const CSPlotTypeRule& rule = PlotTypeRule(choice_[kChoiceType]);
  upperEdit->SetValidator(new TRangeValidator(rule.lowest, rule.highest));
}

void TPlotCS2Dlg::ParityChanged() {
  const int checked = CheckedIndex(parityButtons);
  request_[kRequestParity] = checked < 0 ? kParityAll : checked;
  // Odd and Even need at least two chain numbers. For 50 to 50, or a reversed range, the parity
  // returns to All and the two buttons are disabled. Widening the range enables them again but
  // does not bring the former choice back.
  const bool range = request_[kRequestLower] < request_[kRequestUpper];
  if (!range && request_[kRequestParity] != kParityAll) {
    request_[kRequestParity] = kParityAll;
    CheckOnly(parityButtons, kParityAll);
  }
  parityButtons[kParityOdd]->EnableWindow(range);
  parityButtons[kParityEven]->EnableWindow(range);
}

// The dimension is kept only in CSPlotMemory and not in the request, so it changes there at once,
// even if the dialog is cancelled later.
void TPlotCS2Dlg::DimensionChanged() {
  CSPlotMemory.Dimension = dimensionButtons[0]->IsChecked() ? 0 : 1;
  axisGroup->SetText(CSPlotMemory.Dimension == 0 ? "function of" : "Vertical Axis");
}

void TPlotCS2Dlg::ConfirmChoice() {
  // Equal limits are accepted and mean a single chain. A reversed range leaves the dialog open
  // with the memory of limits, parity, method, type and axis unchanged.
  if (request_[kRequestUpper] < request_[kRequestLower]) {
    win::MessageBox(GetHandle(), "Upper Limit < Lower Limit", "Error!", win::MB_OK | win::MB_ICONERROR);
    return;
  }
  CSPlotMemory.upper = request_[kRequestUpper];
  CSPlotMemory.method = request_[kRequestMethod];
  CSPlotMemory.parity = request_[kRequestParity];
  CSPlotMemory.lower = request_[kRequestLower];
  CSPlotMemory.plotType = choice_[kChoiceType];
  CSPlotMemory.axis = choice_[kChoiceAxis];
  CloseWindow(win::IDOK);
}

void TPlotCS2Dlg::NZChartPreset() {
  // Everything is set in silence first, since a handler running between two steps would combine
  // new values with old ones.
  ready = false;
  CheckOnly(parityButtons, kParityAll);
  CheckOnly(dimensionButtons, 1);
  CheckOnly(typeButtons, kPlotIsotones);
  // Axis 0 is Z, so the preset is a map of the isotones from N = 0 to 200 with Z as the vertical
  // axis.
  choice_[kChoiceAxis] = 0;
  CheckOnly(axisButtons, 0);
  WriteEdit(lowerEdit, 0);
  WriteEdit(upperEdit, 200);
  ready = true;
  // Runs by hand the handlers that were silenced above. LowerChanged brings 0 and 200 into the
  // request; the overrides of a derived dialog then also adjust the method to the new range.
  ParityChanged();
  DimensionChanged();
  PlotTypeChanged();
  LowerChanged();
  UpperChanged();
}

// ------------------------------------------------------------------------------------------
// TPlotCSnewDlg

TPlotCSnewDlg::TPlotCSnewDlg(TWindow* parent, CSPlotChoice& choice, CSPlotRequest& request, int kind,
                             int resourceId)
    : TPlotCS2Dlg(parent, choice, request, resourceId), kind_(kind) {
  methodLabel = new TStatic(this, IDC_PLOTCS_METHOD_LABEL, "cross-section calculation method to draw a plot");
  methodLabel->SetLayoutCell({0, 4, 0, 1, 2});
  methodList = new TComboBox(this, IDC_PLOTCS_METHOD_LIST);
  methodList->SetLayoutCell({0, 5, 0, 1, 2});
  SetCommandHandler(IDC_PLOTCS_METHOD_LIST, [this] {
    if (ready) request_[kRequestMethod] = methodList->GetSelIndex();
  });
}

// Keeps the list and the request on the same index; setting only one of them would let the plot
// use a method other than the one shown.
void TPlotCSnewDlg::SelectMethod(int index) {
  methodList->SetSelIndex(index);
  request_[kRequestMethod] = index;
}

void TPlotCSnewDlg::SetupWindow() {
  TPlotCS2Dlg::SetupWindow();
  // The list is filled only now, after the base set-up has already run the virtual handlers once.
  // The calls below repeat them with the filled list.
  ready = false;
  methodList->ClearList();
  for (const std::string& entry : PlotMethodEntries(kind_, request_[kRequestNoAllMethods] != kNoAllMethods))
    methodList->AddString(entry);
  // Starting from the last method lets UpperChanged settle the choice: a single chain keeps it,
  // while a range such as 50 to 60 moves on to the default of the kind.
  SelectMethod(LastMethod());
  methodList->EnableWindow(methodList->GetCount() > 1);
  ready = true;
  UpperChanged();
  DimensionChanged();
  // In hidden plot mode the remembered answers are confirmed without the user. A refused range
  // leaves the dialog unconfirmed, and Execute then goes on to the normal loop.
  if (HiddenPlotFlag) ConfirmChoice();
}

int TPlotCSnewDlg::Execute() {
  // The window has to be created before the result is tested, because the set-up may already have
  // confirmed it. A failed creation counts as Cancel.
  if (!Create()) return win::IDCANCEL;
  // Confirmed at set-up in hidden plot mode: no modal loop.
  if (HiddenPlotFlag && Dialog()->result() == win::IDOK) return win::IDOK;
  return TPlotCS2Dlg::Execute();
}

void TPlotCSnewDlg::PlotTypeChanged() {
  TPlotCS2Dlg::PlotTypeChanged();
  const bool chain = IsChainType(choice_[kChoiceType]);
  for (TRadioButton* button : dimensionButtons) button->EnableWindow(chain);
  // Summary types are one-dimensional and use the last method, so both are forced here.
  if (!chain) {
    CheckOnly(dimensionButtons, 0);
    SelectMethod(LastMethod());
  }
  // CheckOnly did not run the handler, so this call is what stores the dimension in CSPlotMemory.
  DimensionChanged();
}

// A single chain takes the last method, and several chains take the default in its place. Any
// other method the user picked survives a change between ranges of several chains.
void TPlotCSnewDlg::FollowRange() {
  if (!IsChainType(choice_[kChoiceType])) return;
  if (request_[kRequestLower] == request_[kRequestUpper])
    SelectMethod(LastMethod());
  else if (request_[kRequestMethod] == LastMethod())
    SelectMethod(DefaultMethodOfKind(kind_));
}

void TPlotCSnewDlg::LowerChanged() {
  TPlotCS2Dlg::LowerChanged();
  FollowRange();
}

void TPlotCSnewDlg::UpperChanged() {
  TPlotCS2Dlg::UpperChanged();
  FollowRange();
}

void TPlotCSnewDlg::DimensionChanged() {
  TPlotCS2Dlg::DimensionChanged();
  // Switching to a map of several chains selects the default method whatever was chosen before;
  // the base call must come first because it stores the dimension tested here.
  if (CSPlotMemory.Dimension == 1 && request_[kRequestLower] != request_[kRequestUpper])
    SelectMethod(DefaultMethodOfKind(kind_));
}

void TPlotCSnewDlg::ConfirmChoice() {
  // The user can still pick the last method from the list after the range was set, since that
  // handler stores the index unchecked. It is therefore replaced here for several chains, and for
  // a map even when the limits are equal; a one-dimensional plot of one chain keeps it.
  const bool manyChainsOrMap = CSPlotMemory.Dimension == 1 || request_[kRequestLower] != request_[kRequestUpper];
  if (IsChainType(choice_[kChoiceType]) && request_[kRequestMethod] == LastMethod() && manyChainsOrMap)
    request_[kRequestMethod] = DefaultMethodOfKind(kind_);
  TPlotCS2Dlg::ConfirmChoice();
}
