#pragma once
// TCNscanDlg ("Brho scanning"): the nucleus with its charge states for a Brho scan of the line,
// the Brho range, and optionally a background rate over a rectangle of nuclei with the
// primary-beam transmission. The caller's values change only on an accepted OK.

#include <array>

#include "dialogs/nuclides/CN2Dlg.h"

inline constexpr int kBrhoScanResource = 1048;
inline constexpr int IDC_SCAN_MIN = 9666;
inline constexpr int IDC_SCAN_MAX = 9667;
inline constexpr int IDC_SCAN_CORNER1 = 7170;
inline constexpr int IDC_SCAN_CORNER2 = 7171;
inline constexpr int IDC_SCAN_MIN_Z = 7172;
inline constexpr int IDC_SCAN_MIN_N = 7173;
inline constexpr int IDC_SCAN_MAX_Z = 7174;
inline constexpr int IDC_SCAN_MAX_N = 7175;
inline constexpr int IDC_SCAN_BACKGROUND = 7176;
inline constexpr int IDC_SCAN_PRIMARY = 7177;

// The caller's six area words.
enum ScanAreaWord { kCorner1Z, kCorner1N, kCorner2Z, kCorner2N, kBackgroundSwitch, kPrimaryBeamSwitch };

class TCNscanDlg : public TCN2Dlg {
 public:
  TCNscanDlg(TWindow* parent, Creglage* nucleus, int kind, int* result, double* brhoMin, double* brhoMax,
             int* area, int resource = kBrhoScanResource);

  void SetupWindow() override;
  void CmOk() override;

  const Celement& GetCorner(int k) const { return k == 0 ? corner1 : corner2; }

 private:
  void ShowCorners();
  void EnableBackground();
  // The choose-a-nucleus dialog on corner k; the current nucleus is left as it was.
  void CmChooseCorner(int k);

  double* brhoMin;
  double* brhoMax;
  bool ready = false;
  Celement corner1;
  Celement corner2;
  std::array<int, 6> areaWords;
  std::array<int, 4> bounds{};  // smallest Z, smallest N, largest Z, largest N
  int* area;
  TCheckBox* backgroundCheck;
  TCheckBox* primaryCheck;
};
