#include "app/NewVersionDlg.h"

#include <algorithm>

#include "app/ProgramRevision.h"
#include "app/ToolLinks.h"
#include "documents/startup/VersionCheck.h"
#include "physics/CalendarDates.h"
#include "platform/http/Http.h"
#include "settings/ExternalLinks.h"
#include "settings/InternetSettings.h"
#include "settings/MakeDefaultMask.h"

namespace {

constexpr const char* kNotSetText = "(address not set)";
// The dialog's caption, also that of its messages about addresses not set up. "Connection
// error!" keeps the caption "FTP" the program has always given it.
constexpr const char* kNewVersionCaption = "Check for the new version of the code";

int ServerIndex() {
  return std::clamp(InternetSettings.versionWebSite, 0, static_cast<int>(ExternalLinks.versionServers.size()) - 1);
}

TStatic* AddText(TDialog* dialog, int id, const std::string& text, int row, int column, int span = 1) {
  auto* label = new TStatic(dialog, id, text);
  label->SetLayoutCell({0, row, column, 1, span});
  return label;
}

template <class Control>
Control* Place(Control* control, int row, int column, int span = 1) {
  control->SetLayoutCell({0, row, column, 1, span});
  return control;
}

}  // namespace

bool IsVersionServerSet() { return !ExternalLinks.versionServers[ServerIndex()].empty(); }

TNewVersionDlg::TNewVersionDlg(TWindow* parent, bool automatic)
    : TDialog(parent, kNewVersionCaption), automatic_(automatic) {
  AddText(this, -1, "use ORSO-server", 0, 0);
  server_ = Place(new TComboBox(this, IDC_NV_SERVER), 0, 1, 3);
  AddText(this, -1, "Use ORSO web-site", 1, 0);
  download_ = Place(new TComboBox(this, IDC_NV_DOWNLOAD), 1, 1, 3);
  AddText(this, -1, "Checking periodicity", 2, 0);
  periodicity_ = Place(new TComboBox(this, IDC_NV_PERIODICITY), 2, 1, 3);
  AddText(this, -1, "Next checking date", 3, 0);
  nextDate_ = AddText(this, IDC_NV_NEXT_DATE, " ", 3, 1, 3);
  AddText(this, -1, "Your version ", 4, 0);
  AddText(this, IDC_NV_THIS_NUMBER, "", 4, 1);
  AddText(this, -1, "from", 4, 2);
  AddText(this, IDC_NV_THIS_DATE, "", 4, 3);
  AddText(this, -1, "Last version", 5, 0);
  latestNumber_ = AddText(this, IDC_NV_LATEST_NUMBER, "", 5, 1);
  AddText(this, -1, "from", 5, 2);
  latestDate_ = AddText(this, IDC_NV_LATEST_DATE, "", 5, 3);
  notice_ = AddText(this, IDC_NV_NOTICE, "A new version of ORSO++ is available!", 6, 0, 4);
  Place(new TButton(this, IDC_NV_CHECK, "Check for the new version now"), 7, 0, 2);
  Place(new TButton(this, IDC_NV_GET_CODE, "Get the code"), 7, 2, 2);
  Place(new TButton(this, IDC_NV_CHANGES, "See last versions description"), 8, 0, 2);
  Place(new TCheckBox(this, IDC_NV_MAKE_DEFAULT, "Make default"), 8, 2);
  Place(new TButton(this, win::IDCANCEL, "Quit"), 8, 3);
  // The dialog has no OK: Enter checks (CmOk).
  Place(new TButton(this, win::IDOK, "Check", true), 9, 3)->Show(false);
  notice_->Show(false);

  SetCommandHandler(IDC_NV_SERVER, [this] { ServerChanged(); });
  SetCommandHandler(IDC_NV_DOWNLOAD, [this] { DownloadChanged(); });
  SetCommandHandler(IDC_NV_PERIODICITY, [this] { PeriodicityChanged(); });
  SetCommandHandler(IDC_NV_CHECK, [this] { CmCheck(); });
  SetCommandHandler(IDC_NV_GET_CODE, [this] { CmGetCode(); });
  SetCommandHandler(IDC_NV_CHANGES, [this] { CmChanges(); });
  SetCommandHandler(IDC_NV_MAKE_DEFAULT, [] { SetMakeDefaultBit(kMakeDefaultInternet); });
}

void TNewVersionDlg::SetupWindow() {
  notice_->Show(false);
  ControlById<TStatic>(IDC_NV_THIS_NUMBER)->SetText(kRunningVersion);
  ControlById<TStatic>(IDC_NV_THIS_DATE)->SetText(ProgramRevisionDate());
  ShowNextCheckingDate();
  for (std::size_t i = 0; i < ExternalLinks.versionServers.size(); ++i) {
    const std::string& address = ExternalLinks.versionServers[i];
    server_->AddString(address.empty() ? "server " + std::to_string(i + 1) + " " + kNotSetText : address);
  }
  const std::string& site = ExternalLinks.downloadSite;
  download_->AddString(site.empty() ? std::string("download page ") + kNotSetText : site);
  for (const char* text : kPeriodicityTexts) periodicity_->AddString(text);
  server_->SetSelIndex(ServerIndex());
  download_->SetSelIndex(0);
  periodicity_->SetSelIndex(std::clamp(InternetSettings.periodicity, 0, kLastCheckPeriodicity));
  setupDone_ = true;
  if (automatic_) SetTimer(kNewVersionTimer, kNewVersionTimerPeriod);
}

void TNewVersionDlg::ShowNextCheckingDate() {
  nextDate_->SetText(ShownCheckingDate(InternetSettings.periodicity, InternetSettings.checkingDate));
}

void TNewVersionDlg::EvTimer(unsigned id) {
  if (id != kNewVersionTimer) return;
  KillTimer(kNewVersionTimer);
  CmCheck();
}

bool TNewVersionDlg::CmCheck() {
  const std::string& server = ExternalLinks.versionServers[ServerIndex()];
  if (server.empty()) {
    MessageBox("No version server is set up. Its address (https) is the key \"VersionServer" +
                   std::to_string(ServerIndex() + 1) +
                   "\" of the [Links] section of the program settings file zidova.ini.",
               kNewVersionCaption, win::MB_OK | win::MB_ICONINFORMATION);
    return false;
  }
  const http::Reply reply = http::Get(server + "version", kVersionReplyLimit);
  if (!reply.success) {
    MessageBox("Connection error!", "FTP", win::MB_OK | win::MB_ICONERROR);
    return false;
  }
  const std::optional<LatestVersion> latest = ParseVersionReply(reply.text);
  if (latest) {
    latestNumber_->SetText(latest->number);
    latestDate_->SetText(latest->date);
    newerVersion_ = IsNewerThanRunning(latest->number);
  }
  notice_->Show(newerVersion_);
  if (automatic_ && !newerVersion_) Destroy(win::IDCANCEL);
  return latest.has_value();
}

void TNewVersionDlg::ServerChanged() {
  if (setupDone_) InternetSettings.versionWebSite = server_->GetSelIndex();
}

void TNewVersionDlg::DownloadChanged() {
  if (setupDone_) InternetSettings.ftpSite = download_->GetSelIndex();
}

void TNewVersionDlg::PeriodicityChanged() {
  if (!setupDone_) return;
  InternetSettings.periodicity = periodicity_->GetSelIndex();
  InternetSettings.checkingDate = CheckingDateAfter(Today(), InternetSettings.periodicity);
  ShowNextCheckingDate();
}

void TNewVersionDlg::CmGetCode() {
  const std::string& site = ExternalLinks.downloadSite;
  if (site.empty()) {
    MessageBox("No download page is set up. Its address is the key \"DownloadSite\" of the [Links] section of "
               "the program settings file zidova.ini.",
               kNewVersionCaption, win::MB_OK | win::MB_ICONINFORMATION);
    return;
  }
  Launchers().openAddress(site);
}

void TNewVersionDlg::CmChanges() {
  const std::string& site = ExternalLinks.webSite;
  if (site.empty()) {
    MessageBox("The program's web site is not set up. Its address is the key \"WebSite\" of the [Links] "
               "section of the program settings file zidova.ini.",
               kNewVersionCaption, win::MB_OK | win::MB_ICONINFORMATION);
    return;
  }
  Launchers().openAddress(site + "changes.html");
}
