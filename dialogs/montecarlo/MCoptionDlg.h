#pragma once
// TMCoptionDlg ("MC transmission options", resource 1056): the Monte Carlo options of the
// settings record (option-file section "MC_options"): optics order, straggling, detector
// resolutions, apertures, losses, charge states, where the reaction happens in the target, the
// width of integer-valued plots, the conventions of coordinates and signs, and the options of
// the outside rays file. OK writes them back; Cancel changes nothing.

#include <array>

#include "platform/owl/Dialog.h"

inline constexpr int kMCoptionResource = 1056;

enum MCoptionDlgIds {
  IDC_MCOPT_ORDER_GROUP = 9101,
  IDC_MCOPT_ORDER1 = 9110,  // .. 9114
  IDC_MCOPT_HIGHEST = 9100,
  IDC_MCOPT_CS_INDEPENDENT = 8321,
  IDC_MCOPT_STRAGGLING_GROUP = 8310,
  IDC_MCOPT_STRAG_ANGULAR = 8311,
  IDC_MCOPT_STRAG_ENERGY = 8312,
  IDC_MCOPT_STRAG_LATERAL = 8313,
  IDC_MCOPT_RESOLUTION = 8314,
  IDC_MCOPT_XY_RESOLUTION = 8315,
  IDC_MCOPT_ACCEPTANCE = 8329,
  IDC_MCOPT_BORE = 8366,
  IDC_MCOPT_ENVELOPE_SHOW = 8365,
  IDC_MCOPT_XY_GROUP = 18290,
  IDC_MCOPT_XY_ABSOLUTE = 18291,
  IDC_MCOPT_XY_LOCAL = 18292,
  IDC_MCOPT_DEFECT = 8316,
  IDC_MCOPT_LOSS_REACTION = 8320,
  IDC_MCOPT_CHARGE = 8319,
  IDC_MCOPT_MIDDLE_GROUP = 8322,
  IDC_MCOPT_MIDDLE_ANGLES = 8317,
  IDC_MCOPT_MIDDLE_MOMENTA = 8318,
  IDC_MCOPT_SIGMA_GROUP = 8395,
  IDC_MCOPT_SIGMA_X = 8396,
  IDC_MCOPT_SIGMA_Y = 8397,
  IDC_MCOPT_OUTSIDE_GROUP = 18285,
  IDC_MCOPT_RECYCLE = 18287,
  IDC_MCOPT_FILE_SIGMAS = 18286,
  IDC_MCOPT_RADIAL_GROUP = 8330,
  IDC_MCOPT_RADIAL_POSITIVE = 8331,
  IDC_MCOPT_RADIAL_SIGNED = 8332,
  IDC_MCOPT_MAKE_DEFAULT = 10519,
  IDC_MCOPT_HELP = 9,
};

inline constexpr int kMcOpticsOrders = 5;
inline constexpr double kSmallestIntegerPlotSigma = 0.001;
inline constexpr double kLargestIntegerPlotSigma = 0.5;

class TMCoptionDlg : public TDialog {
 public:
  // correlated: the Monte Carlo dialog's reaction is one of the mechanisms 2 to 7, whose angular
  // and momentum distributions go together; mode: its isotope source (0..3).
  TMCoptionDlg(TWindow* parent, bool correlated, int mode, int resourceId = kMCoptionResource);

  void SetupWindow() override;
  void CmOk() override;
  void CmHelp();
  // A click on "for Angular distributions": the momenta follow it for a correlated reaction.
  void CmMiddleAngles();

  std::array<TRadioButton*, kMcOpticsOrders> orderRadios{};
  TStatic* highestText;
  TCheckBox* crossSectionsIndependent;
  TCheckBox* angularStraggling;
  TCheckBox* energyStraggling;
  TCheckBox* lateralStraggling;
  TCheckBox* resolution;
  TCheckBox* xyResolution;
  TCheckBox* angularAcceptance;
  TCheckBox* bore;
  TCheckBox* envelopeShow;
  TRadioButton* xyAbsolute;
  TRadioButton* xyLocal;
  TCheckBox* defect;
  TCheckBox* lossReaction;
  TCheckBox* charge;
  TCheckBox* middleAngles;
  TCheckBox* middleMomenta;
  TEdit* sigmaX;
  TEdit* sigmaY;
  TCheckBox* recycle;
  TCheckBox* fileSigmas;
  TRadioButton* radialPositive;
  TRadioButton* radialSigned;
  TCheckBox* makeDefault;

 private:
  bool correlated_;
  int mode_;
  bool ready_ = false;
};
