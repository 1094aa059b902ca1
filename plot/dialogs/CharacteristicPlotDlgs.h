#pragma once
// Plot choices of one characteristic of many nuclides over chains or the chart (resource
// 18823): the cross-section plot choice with a list of characteristics instead of the methods,
// and only the five chain types (the mean N / Z and the sums disabled). Two dialogs use it:
// the result columns of the stored calculation records and the characteristics of the
// convolution momentum model. The chosen entry goes to request word 2 and is remembered.

#include <string>
#include <vector>

#include "plot/dialogs/PlotCSDlg.h"

enum CharacteristicPlotDlgIds {
  IDC_CHARACTERISTIC_PROMPT = 7194,
};

class TPlotCSCharacteristicDlg : public TPlotCS2Dlg {
 public:
  // memory: the process-wide remembered entry, read at set-up and written on OK.
  TPlotCSCharacteristicDlg(TWindow* parent, CSPlotChoice& choice, CSPlotRequest& request, const std::string& caption,
                           const std::string& prompt, std::vector<std::string> entries, int& memory);

  void SetupWindow() override;
  void ConfirmChoice() override;

  TStatic* promptText;
  TComboBox* characteristicList;

 private:
  std::vector<std::string> entries_;
  int& memory_;
};

// The result columns of the calculation records ("%02d  " and the column's text).
class TPlotCStransDlg : public TPlotCSCharacteristicDlg {
 public:
  TPlotCStransDlg(TWindow* parent, CSPlotChoice& choice, CSPlotRequest& request);
  // The base's preset, then the list selects entry 3.
  void NZChartPreset() override;
};

// The ten characteristics of the convolution momentum model.
class TPlotCS_VelocityConvolution_Dlg : public TPlotCSCharacteristicDlg {
 public:
  TPlotCS_VelocityConvolution_Dlg(TWindow* parent, CSPlotChoice& choice, CSPlotRequest& request);
};

// The characteristic chosen last in the convolution dialog (process-wide).
extern int ConvolutionCharacteristicMemory;

struct ConvolutionAnalysisChoice;
// The convolution dialog's choice of its analysis plot through TPlotCS_VelocityConvolution_Dlg;
// false for Cancel.
bool ChooseConvolutionAnalysis(TWindow* parent, ConvolutionAnalysisChoice& choice);
