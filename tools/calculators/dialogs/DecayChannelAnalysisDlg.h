#pragma once
// TDecayChannelAnalysisDlg (" Decay channel analysis", resource 13300): the decay channel, the
// cross-section quantity of it and the mode (absolute value or a ratio to a total) of the map
// the evaporation calculator draws. "Plot" hands the choice and its mode text to the caller.

#include <array>
#include <string>

#include "platform/owl/Dialog.h"
#include "tools/calculators/DecayChannelAnalysis.h"

inline constexpr int kDecayChannelAnalysisResource = 13300;

inline constexpr int IDC_DCA_CHANNEL_GROUP = 13310;
inline constexpr int IDC_DCA_CHANNEL0 = 13311;  // .. 13321
inline constexpr int IDC_DCA_VALUE_GROUP = 13340;
inline constexpr int IDC_DCA_VALUE0 = 13341;  // .. 13344
inline constexpr int IDC_DCA_MODE_GROUP = 13350;
inline constexpr int IDC_DCA_MODE0 = 13351;  // and 13352
inline constexpr int IDC_DCA_RATIO_GROUP = 13360;
inline constexpr int IDC_DCA_RATIO0 = 13361;  // .. 13364
inline constexpr int IDC_DCA_MODE_TEXT = 13303;
inline constexpr int IDC_DCA_HELP = 9;

class TDecayChannelAnalysisDlg : public TDialog {
 public:
  TDecayChannelAnalysisDlg(TWindow* parent, DecayChannelChoiceRecord& choice, std::string& modeText,
                           int resourceId = kDecayChannelAnalysisResource);

  void SetupWindow() override;
  // "Plot": the choice and the mode text to the caller.
  void CmOk() override;
  std::optional<TCtlColors> EvCtlColor(TControl* control, TCtlColorKind kind) override;

  void UpdateControls();
  void UpdateModeText();
  const DecayChannelChoiceRecord& Choice() const { return choice_; }

 private:
  void ChannelChanged();
  void ValueChanged();
  void ModeChanged();
  void RatioChanged();
  // The index of the first checked radio of count from firstId; -1 when none is.
  int CheckedIndex(int firstId, int count) const;
  void Check(int firstId, int count, int index);
  void Enable(int id, bool enable);

  DecayChannelChoiceRecord& callerChoice_;
  std::string& callerText_;
  DecayChannelChoiceRecord choice_;
  std::string modeText_;
  bool ready_ = false;
};

// The dialog over the calculator's last run, then its map (a chart window of the run).
void RunDecayChannelAnalysis(TWindow* parent, const EvaporationCalculatorState& state);
