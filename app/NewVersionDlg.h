#pragma once
// TNewVersionDlg ("Check for the new version of the code", resource 6400): asks the chosen
// version server for the number and date of the latest release, compares it with the running
// version and offers the download page and the page of changes; it also edits how often the
// check is due and which server and download page are used (InternetSettings).
//
// The server addresses and the download page are settings (ExternalLinks), empty unless the
// user sets them, so nothing is contacted until then. The request goes over HTTPS only, its
// reply is read strictly (ParseVersionReply) and nothing received is run: "Get the code" only
// opens the download page in the browser.
//
// Opened from the Help menu (interactive) or at start-up when the check is due (automatic):
// then it checks after two seconds and, finding no newer version, closes itself.

#include "platform/owl/Dialog.h"

inline constexpr int kNewVersionResource = 6400;
inline constexpr unsigned kNewVersionTimer = 4712;
inline constexpr unsigned kNewVersionTimerPeriod = 2000;  // [ms]

enum NewVersionDlgIds {
  IDC_NV_MAKE_DEFAULT = 6401,
  IDC_NV_PERIODICITY = 6405,
  IDC_NV_SERVER = 6406,
  IDC_NV_DOWNLOAD = 6407,
  IDC_NV_NEXT_DATE = 6408,
  IDC_NV_THIS_NUMBER = 6410,
  IDC_NV_THIS_DATE = 6411,
  IDC_NV_LATEST_DATE = 6412,
  IDC_NV_LATEST_NUMBER = 6413,
  IDC_NV_CHECK = 6420,
  IDC_NV_GET_CODE = 6421,
  IDC_NV_CHANGES = 6422,
  IDC_NV_NOTICE = 6431,
};

class TNewVersionDlg : public TDialog {
 public:
  TNewVersionDlg(TWindow* parent, bool automatic);

  void SetupWindow() override;
  void EvTimer(unsigned id) override;
  void CmOk() override { CmCheck(); }

  // Asks the server; returns whether a reply was read.
  bool CmCheck();
  bool NewerVersionFound() const { return newerVersion_; }
  bool IsAutomatic() const { return automatic_; }

 private:
  void ServerChanged();
  void DownloadChanged();
  void PeriodicityChanged();
  void CmGetCode();
  void CmChanges();
  void ShowNextCheckingDate();

  bool automatic_;
  bool setupDone_ = false;
  bool newerVersion_ = false;
  TComboBox* server_;
  TComboBox* download_;
  TComboBox* periodicity_;
  TStatic* nextDate_;
  TStatic* latestNumber_;
  TStatic* latestDate_;
  TStatic* notice_;
};

// Whether a version server is set up for the chosen server index.
bool IsVersionServerSet();
