#pragma once
// TQAMTisoDlg: the two parameters of the map that locates the facility's isotopes, the number
// of days to run and the minimum number of events. OK takes them, a days value not above 0
// becoming 1.0 and an events value below 1 becoming 1; Quit leaves them.

#include "platform/owl/Dialog.h"

inline constexpr int kQAMTisoResource = 31015;
inline constexpr int kQAMTDaysEditId = 31016;
inline constexpr int kQAMTEventsEditId = 31017;

class TQAMTisoDlg : public TDialog {
 public:
  TQAMTisoDlg(TWindow* parent, double& days, int& events, int resourceId = kQAMTisoResource);

  void SetupWindow() override;
  void CmOk() override;

  TEdit* daysEdit;
  TEdit* eventsEdit;

 private:
  double& days_;
  int& events_;
};
