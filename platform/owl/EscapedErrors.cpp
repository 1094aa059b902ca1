#include "platform/owl/EscapedErrors.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <cstdio>

#include "platform/win/Hook.h"
#include "platform/win/MessageBox.h"

namespace {

// Without the application the report offers no save.
Hook<std::function<void()>> rescueSaveHook("rescue save of the set-up");

bool reportWaiting = false;  // a report is queued or shown

std::string ReportText(const std::string& what, bool offerSave) {
  std::string text = "The last action was stopped by an error";
  text += what.empty() ? "." : ":\n\n" + what;
  text += "\n\nORSO++ keeps running, but the set-up may be left half changed.";
  if (offerSave) text += "\n\nSave the set-up under a new name now (the file it came from stays as it was)?";
  return text;
}

void ShowReport(const std::string& what) {
  struct ReportEnd {
    ~ReportEnd() { reportWaiting = false; }  // also when the save fails in its turn
  } end;
  const bool offerSave = rescueSaveHook.IsInstalled();
  const unsigned style = win::MB_ICONERROR | (offerSave ? win::MB_YESNO : win::MB_OK);
  if (win::MessageBox(nullptr, ReportText(what, offerSave), "Error", style) == win::IDYES && offerSave)
    rescueSaveHook();
}

}  // namespace

void ReportEscapedError(const std::string& what) {
  std::fprintf(stderr, "ORSO++: the last action was stopped by an error: %s\n",
               what.empty() ? "(no description)" : what.c_str());
  if (reportWaiting) return;
  reportWaiting = true;
  if (QCoreApplication* application = QCoreApplication::instance())
    QMetaObject::invokeMethod(application, [what] { ShowReport(what); }, Qt::QueuedConnection);
  else
    ShowReport(what);
}

void SetRescueSaveAction(std::function<void()> action) { rescueSaveHook.Install(std::move(action)); }
