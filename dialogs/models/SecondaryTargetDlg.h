#pragma once
// TSecondaryTargetDlg ("Options of Fragment Production in Material (wedge)", resource 1086):
// how fragments made in the matter behind the production target are computed, the number of
// points, the chained production, the kinematics method, the rate threshold and the rectangle
// of daughters followed, chosen by two corner nuclei. Everything is stored on OK.

#include <array>
#include <functional>

#include "physics/Celement.h"
#include "dialogs/models/settings/SettingsNotifications.h"
#include "platform/owl/Dialog.h"

inline constexpr int kSecondaryTargetResource = 1086;

enum SecondaryTargetDlgIds {
  IDC_SECTARGET_POINTS16 = 8601,
  IDC_SECTARGET_POINTS8 = 8602,
  IDC_SECTARGET_TERTIARY_YES = 8603,
  IDC_SECTARGET_TERTIARY_NO = 8604,
  IDC_SECTARGET_METHOD0 = 8605,  // .. 8607: "Distribution", "Gaussian", "Dispersion"
  IDC_SECTARGET_ACCURATE = 8610,
  IDC_SECTARGET_FAST = 8611,
  IDC_SECTARGET_THRESHOLD = 8612,
  IDC_SECTARGET_CORNER0 = 8613,  // and 8614: the first and second corner
  IDC_SECTARGET_MIN_Z = 8615,
  IDC_SECTARGET_MAX_Z = 8616,
  IDC_SECTARGET_MIN_N = 8617,
  IDC_SECTARGET_MAX_N = 8618,
  IDC_SECTARGET_STATISTICS = 8619,
  IDC_SECTARGET_POINTS_GROUP = 8620,
  IDC_SECTARGET_TERTIARY_GROUP = 8621,
  IDC_SECTARGET_METHOD_GROUP = 8622,
  IDC_SECTARGET_RECTANGLE_GROUP = 8623,
  IDC_SECTARGET_MAKE_DEFAULT = 10519,
  IDC_SECTARGET_HELP = 9,
};

// The statistics window of fragment production that the "Show statistics" button runs modally
// over its owner; installed by the application (the window lives in a higher layer). Without
// the application the button says that the statistics open only there.
using SecondaryTargetStatisticsRunner = std::function<void(TWindow* owner)>;
void SetSecondaryTargetStatisticsRunner(SecondaryTargetStatisticsRunner runner);

class TSecondaryTargetDlg : public TDialog {
 public:
  // notifier: where the notifications go (empty: the window that opened the dialog).
  explicit TSecondaryTargetDlg(TWindow* parent, SettingsNotifier notifier = {});

  void SetupWindow() override;
  void CmOk() override;
  void ChooseCorner(int corner);
  void SetAllAccurate();
  void SetAllFast();
  void EnableDimension();
  void ShowCorners();
  void ShowStatistics();
  void CmHelp();

  // Lets the user choose a nucleus, starting from the one given; false when cancelled. The
  // choose-a-nucleus dialog by default; tests script it.
  std::function<bool(TWindow* owner, Celement& nucleus)> chooseNucleus;
  // The first and second corner nuclei.
  const Celement& GetCorner(int corner) const { return corners_[static_cast<std::size_t>(corner)]; }

  TRadioButton* points16;
  TRadioButton* points8;
  TRadioButton* tertiaryYes;
  TRadioButton* tertiaryNo;
  std::array<TRadioButton*, 3> methodRadios{};
  TEdit* thresholdEdit;
  std::array<TButton*, 2> cornerButtons{};
  std::array<TStatic*, 4> bounds{};  // min Z, max Z, min N, max N
  TButton* statisticsButton;
  TCheckBox* makeDefaultBox;

 private:
  SettingsNotifier notifier_;
  std::array<Celement, 2> corners_;
  bool ready_ = false;
};

// The dialog, modally on parent; IDOK or IDCANCEL.
int RunSecondaryTargetOptions(TWindow* parent);
