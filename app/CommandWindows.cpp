#include "app/CommandWindows.h"

#include "app/App.h"
#include "app/CommandIds.h"
#include "app/CommentsDlg.h"
#include "app/ListWindows.h"
#include "app/PlotRunView.h"
#include "app/ShowBitWin.h"
#include "app/ShowCalc.h"
#include "dialogs/blocks/material/ThicknessDlg.h"
#include "dialogs/models/ConvolutionDlg.h"
#include "dialogs/models/MechanismFusionDlg.h"
#include "dialogs/montecarlo/CN_MC_Dlg.h"
#include "dialogs/nuclides/CNSDlg.h"
#include "dialogs/nuclides/DifCSFileDlg.h"
#include "platform/owl/PictureWindows.h"
#include "platform/owl/StatusText.h"
#include "platform/owl/StyledLinesWindows.h"
#include "platform/owl/TextFileWindows.h"
#include "plot/dialogs/ChannelCalibrationDlg.h"
#include "plot/dialogs/CharacteristicPlotDlgs.h"
#include "plot/dialogs/PlotDialogServices.h"
#include "physics/Globals.h"
#include "physics/reactions/ReactionProducts.h"
#include "plot/window/PlotWindow.h"
#include "separator/BlockCible.h"
#include "separator/BlockLine.h"
#include "settings/MechanismOptions.h"
#include "tools/kinematics/KinematicsPlots.h"
#include "tools/kinematics/dialogs/KinematicsPlotWindows.h"
#include "tools/utilities/fragmentplot/FragmentPlotWindows.h"
#include "tools/calculators/dialogs/FusionCalcDlg.h"
#include "tools/calculators/dialogs/ReactionCharacteristicsDlg.h"

void OpenListWindowOnFile(TWindow* parent, const std::string& path, const TRect& frame) {
  auto* window = new TListWin(parent, path, true);
  window->MoveWindow(frame.left, frame.top, frame.Width(), frame.Height());
  window->SetDeleteOnClose(true);
  window->Show();
}

namespace {

// Shows a new text window with its caption and lines; it is deleted when the user closes it.
template <class ListWindow>
void ShowLinesIn(ListWindow* window, const std::string& caption, const std::vector<std::string>& lines) {
  window->SetDeleteOnClose(true);
  window->Create();
  window->SetCaption(caption);
  for (const std::string& line : lines) window->AddLine(line);
  window->UpdateExtent();
  window->Show();
}

// The reaction kinematics plot of a two-body reaction of the differential cross-section
// dialog: in the production target, energies just after the reaction, no marks.
void PlotTwoBodyReactionKinematics(const ReactionCinematiqueDistribution& kinematics, double E) {
  ReactionKinematicsRequest request;
  request.energy = E;
  request.A = &kinematics.GetBeam();
  request.exA = static_cast<double>(kinematics.GetBeam().GetExcitation());
  request.B = &kinematics.GetTarget();
  request.exB = static_cast<double>(kinematics.GetTarget().GetExcitation());
  request.C = &kinematics.GetFragment();
  request.exC = static_cast<double>(kinematics.GetFragment().GetExcitation());
  request.D = &kinematics.GetResidue();
  request.exD = static_cast<double>(kinematics.GetResidue().GetExcitation());
  request.material = BlockLine.target ? &BlockLine.target->GetMaterial() : kinematics.GetMaterial();
  request.q = kinematics.GetQValue();
  OpenKinematicsPlotWindow(BuildReactionKinematicsPlot(request), kPlotOrdinary);
}

}  // namespace

void OpenListWindowOnLines(TWindow* parent, const std::string& caption,
                           const std::vector<std::string>& lines) {
  ShowLinesIn(new TListWin(parent, "", false), caption, lines);
}

void OpenListShowWindowOnLines(TWindow* parent, const std::string& caption,
                               const std::vector<std::string>& lines) {
  ShowLinesIn(new TListShowWindow(parent, std::max(60, static_cast<int>(lines.size())), 1), caption, lines);
}

void InstallCommandWindows() {
  SetTextFileWindowOpener(OpenListWindowOnFile);
  SetTwoBodyMonteCarloPlotter([](TWindow* owner, const ReactionCinematiqueDistribution& kinematics, double E,
                                 const distribution* cmAngular, const std::string& angularFile) {
    OpenFragmentKinematicsPlot(owner, kinematics, E, true, 0, "TWO BODY reaction", cmAngular, angularFile);
  });
  SetReactionKinematicsPlotter([](TWindow*, const ReactionCinematiqueDistribution& kinematics, double E) {
    PlotTwoBodyReactionKinematics(kinematics, E);
  });
  SetTextLinesWindowOpener(OpenListWindowOnLines);
  SetStyledLinesWindowOpener(OpenListShowWindowOnLines);
  SetPictureWindowOpener(OpenShowBitWin);
  SetCommentsEditor([](TWindow* parent, std::string& text) {
    return TCommentsDlg(parent, text, kCommentsWithHintResource).Execute() == win::IDOK;
  });
  SetCalibrationEditor([](TWindow* parent, Calibration& calibration, const std::string& title) {
    return TChannelCalibrationDlg(parent, calibration, title).Execute() == win::IDOK;
  });
  SetNucleusChooser([](TWindow* parent, Celement& nucleus, const std::string& caption) {
    return TCNSDlg(parent, &nucleus, caption, kNucleusKindNoChart, nullptr, false, kChooseNucleusResource)
               .Execute() == win::IDOK;
  });
  SetMaterialEditor([](TWindow* parent, Compound& material, const std::string& caption) {
    return TThicknessDlg(parent, material, caption, kThicknessModeFull).Execute() == win::IDOK;
  });
  SetMonteCarloStatisticsOpener(OpenMonteCarloStatistics);
  SetMcDistributionRunner([](TWindow* dialog, const Creglage& nucleus, int mechanism) {
    TWindow* main = dialog ? dialog->GetParentO() : nullptr;
    CurrentNucleus = nucleus;
    const int savedMechanism = MechanismOptions.reaction;
    MechanismOptions.reaction = mechanism;
    if (main) main->EvCommand(kCmCalculateSelectedReactions);
    MechanismOptions.reaction = savedMechanism;
    auto* window = new TShowCalc(main ? main : dialog, nucleus, kShowCalcFull);
    window->SetDeleteOnClose(true);
    window->Create();
    window->Show(true);
  });
  SetStatusTextShower([](const std::string& text) {
    if (TApp* app = GetApp()) app->ShowStatusMessage(text);
  });
  SetReactionCharacteristicsRunner(RunReactionCharacteristics);
  SetFusionCalculatorOpener(RunFusionCalculator);
  TConvolutionDlg::analysisChooser = ChooseConvolutionAnalysis;
}
