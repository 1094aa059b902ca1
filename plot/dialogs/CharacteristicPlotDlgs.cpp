/*
 * Runs the plot-choice dialog with a list of characteristics in place of cross-section methods.
 * The two concrete dialogs build their entry texts and pass them, with a reference to a
 * process-wide remembered index, to the shared base. Set-up fills the list and restores that
 * index; confirming writes the zero-based selection to the memory and the request.
 * ChooseConvolutionAnalysis runs the convolution dialog and copies its choice, request and
 * remembered dimension into the caller's record.
 */
#include "plot/dialogs/CharacteristicPlotDlgs.h"

#include <algorithm>
#include <array>
#include <utility>

#include "models/ConvolutionPlots.h"
#include "physics/FormatText.h"
#include "plot/chains/TransmissionCharacteristics.h"
#include "separator/BlockLine.h"
#include "separator/CalcBlock.h"

int ConvolutionCharacteristicMemory = 0;

namespace {

constexpr int kFirstDisabledType = kPlotMeanNOverZ;  // types 0..4, the chains, can be chosen
constexpr int kCharacteristicTextLimit = 100;
constexpr int kNZChartColumn = 3;

// The entries number the columns from 0, so the printed number equals the list index sent in the
// request. Without a column map the list is empty.
std::vector<std::string> ResultColumnEntries() {
  std::vector<std::string> entries;
  const CalcBlock* columns = BlockLine.columnMap;
  const int count = columns ? columns->GetCount() : 0;
  for (int c = 0; c < count; ++c)
    entries.push_back((FormatText("%02d  ", c) + TransmissionColumnText(*columns, c)).substr(0, kCharacteristicTextLimit));
  return entries;
}

// The printed number is one more than the list index: "FWHM*g" reads "03 :   FWHM*g" but is stored
// and requested as 2.
std::vector<std::string> ConvolutionEntries() {
  static const std::array<const char*, 10> kNames = {"v/v0: mean", "v/v0: peak", "FWHM*g",    "sigma*g",   "sigma",
                                                     "PsigmaL*g",  "PsigmaR*g",  "Asymmetry", "SepEnergy", "tau"};
  std::vector<std::string> entries;
  for (std::size_t i = 0; i < kNames.size(); ++i)
    entries.push_back(FormatText("%02d :   ", static_cast<int>(i) + 1) + kNames[i]);
  return entries;
}

}  // namespace

// The memory is held by reference, so the variable behind it must outlive the dialog.
TPlotCSCharacteristicDlg::TPlotCSCharacteristicDlg(TWindow* parent, CSPlotChoice& choice, CSPlotRequest& request,
                                                   const std::string& caption, const std::string& prompt,
                                                   std::vector<std::string> entries, int& memory)
    : TPlotCS2Dlg(parent, choice, request, kPlotCSResource), entries_(std::move(entries)), memory_(memory) {
  SetCaption(caption);
  promptText = new TStatic(this, IDC_CHARACTERISTIC_PROMPT, prompt);
  promptText->SetLayoutCell({0, 4, 0, 1, 2});
  characteristicList = new TComboBox(this, IDC_PLOTCS_METHOD_LIST);
  characteristicList->SetLayoutCell({0, 5, 0, 1, 2});
}

void TPlotCSCharacteristicDlg::SetupWindow() {
  // A remembered mean N / Z or sum plot is not offered here: isotopes instead.
  if (choice_[kChoiceType] >= kFirstDisabledType) choice_[kChoiceType] = kPlotIsotopes;
  TPlotCS2Dlg::SetupWindow();
  characteristicList->ClearList();
  for (const std::string& entry : entries_) characteristicList->AddString(entry);
  const int last = static_cast<int>(entries_.size()) - 1;
  // An index remembered from a longer list falls back to the last entry: 12 with ten entries
  // selects 9. The inner max keeps the clamp bounds in order when there are no entries.
  characteristicList->SetSelIndex(std::clamp(memory_, 0, std::max(last, 0)));
  static const std::array<const char*, 3> kSumOver = {"Z", "A", "N"};
  // The first disabled type keeps its caption; the later ones are renamed for sums of the
  // characteristic, and all of them are greyed out. The name table has three entries, so at most
  // three sum types may follow.
  for (std::size_t type = kFirstDisabledType; type < typeButtons.size(); ++type) {
    if (type > kPlotMeanNOverZ) typeButtons[type]->SetText(FormatText("sum(value); %s=const", kSumOver[type - kPlotSumOverZ]));
    typeButtons[type]->EnableWindow(false);
  }
}

void TPlotCSCharacteristicDlg::ConfirmChoice() {
  // With nothing selected the first entry is taken.
  const int selected = std::max(characteristicList->GetSelIndex(), 0);
  memory_ = selected;
  request_[kRequestMethod] = selected;
  // The entry is no cross-section method: the method remembered for the cross-section plots stays.
  const int method = CSPlotMemory.method;
  TPlotCS2Dlg::ConfirmChoice();
  CSPlotMemory.method = method;
}

TPlotCStransDlg::TPlotCStransDlg(TWindow* parent, CSPlotChoice& choice, CSPlotRequest& request)
    : TPlotCSCharacteristicDlg(parent, choice, request, "Choose a Plot Type",
                               "transmission characteristic to draw a plot", ResultColumnEntries(),
                               TransCharacteristicMemory) {}

// Only the selection moves here; the remembered index changes when the choice is confirmed.
void TPlotCStransDlg::NZChartPreset() {
  TPlotCS2Dlg::NZChartPreset();
  characteristicList->SetSelIndex(kNZChartColumn);
}

TPlotCS_VelocityConvolution_Dlg::TPlotCS_VelocityConvolution_Dlg(TWindow* parent, CSPlotChoice& choice,
                                                                 CSPlotRequest& request)
    : TPlotCSCharacteristicDlg(parent, choice, request, "Fragment momentum distribution :  <Convolution> method",
                               "Convolution method characteristic to draw a plot", ConvolutionEntries(),
                               ConvolutionCharacteristicMemory) {}

// On Cancel the caller's record stays untouched. The quantity is the zero-based list index, not
// the number printed in the entry.
bool ChooseConvolutionAnalysis(TWindow* parent, ConvolutionAnalysisChoice& choice) {
  CSPlotChoice plotChoice{};
  CSPlotRequest request{};
  if (TPlotCS_VelocityConvolution_Dlg(parent, plotChoice, request).Execute() != win::IDOK) return false;
  // The chain types 0..4 keep Z, A, N, N - Z and N - 2Z constant: the axis kinds of the same number.
  choice.dimension = CSPlotMemory.Dimension == 1 ? 2 : 1;
  choice.constantAxis = plotChoice[kChoiceType];
  choice.variableAxis = plotChoice[kChoiceAxis];
  choice.first = request[kRequestLower];
  choice.last = request[kRequestUpper];
  choice.parity = request[kRequestParity];
  choice.quantity = request[kRequestMethod];
  return true;
}
