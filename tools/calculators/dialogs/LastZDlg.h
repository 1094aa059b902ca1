#pragma once
// The two "Choose a range to calculate" questions of long preparatory calculations: how far down
// in Z the secondary reactions in the target (TLastZ_SR_Dlg) or the abrasion-ablation cascade of
// a fragment (TLastZDlg) must reach. Both accept the widest choice by themselves after 5 s, so
// unattended runs never wait, and remember the answer for the rest of a series of nuclei.
//
// Shared state: AbrasionRange.LastZMode is the question mode of a series (1 ask every time; 2 a
// series started, first question; 3 the series answered with OK and 0 cancelled: later
// questions accept at once); StopRequested asks the running calculation to stop;
// AbrasionRange.LastZValue is the last Z shown and AbrasionRange.AbrasionLastZ the last Z of
// the coming abrasion-ablation run.

#include "physics/Celement.h"
#include "platform/owl/Dialog.h"

inline constexpr int kLastZSecondaryResource = 21460;
inline constexpr int kLastZAbrasionResource = 11460;
inline constexpr unsigned kLastZTimer = 12789;
inline constexpr unsigned kLastZTimeout = 5000;      // [ms]
inline constexpr unsigned kLastZMonteCarloTimeout = 1;  // [ms] during a Monte Carlo run

inline constexpr int kLastZAll = 11461;           // radio "All nuclei"
inline constexpr int kLastZDownTo = 11462;        // radio "down to Z="
inline constexpr int kLastZLeftmost = 11463;      // radio: typed Z, N 0
inline constexpr int kLastZEdit = 11465;          // the last Z
inline constexpr int kLastZCalculate = 21462;     // "Calculate"
inline constexpr int kLastZSecondaryN = 21463;    // static: the N of the range end
inline constexpr int kLastZMechanism = 11467;     // static: the reaction mechanism
inline constexpr int kLastZFragment = 11468;      // static: the fragment's name
inline constexpr int kLastZCrossSection = 21461;  // edit: a cross section [mb] typed by hand
inline constexpr int kLastZInputValue = 11469;    // "Input  value"

// What both questions share: the timer that accepts the widest choice, Cancel, and the series.
class TLastZBase : public TDialog {
 public:
  ~TLastZBase() override;
  void EvTimer(unsigned id) override;
  void CmCancel() override;
  // Checked radio (0 all nuclei, 1 down to Z, 2 typed Z with N 0).
  int GetMode() const { return mode_; }
  unsigned GetTimerPeriod() const { return timerPeriod_; }

 protected:
  TLastZBase(TWindow* parent, const std::string& title);
  virtual void Accept() = 0;
  // Starts the timer; the mode's radio checked and the edit read-only for "All nuclei".
  void StartQuestion(unsigned period);
  void ModeChanged();
  // The typed last Z when it lies in 1 .. the projectile's Z; else the message, and -1.
  int TypedLastZ();
  // After an accepted answer: a series started is answered.
  static void AnswerSeries();
  static bool SeriesAnswered();

  int mode_ = 1;
  bool ready_ = false;
  int radioCount_ = 2;

 private:
  unsigned timerPeriod_ = 0;
};

// The range of secondary reactions: on OK the range-end nucleus (in: the far corner of the
// area to be calculated) holds the nucleus down to which they are computed.
class TLastZ_SR_Dlg : public TLastZBase {
 public:
  TLastZ_SR_Dlg(TWindow* parent, Celement* rangeEnd, int resource = kLastZSecondaryResource);
  void SetupWindow() override;
  void CmOk() override { Accept(); }

 protected:
  void Accept() override;

 private:
  Celement* rangeEnd_;
  int lastN_ = 0;
};

// The last Z of the abrasion-ablation cascade of a fragment, or its cross section typed by hand
// (then the kind becomes -1, "cross section from the user list"). kind: the route's kind in
// (0 fragmentation, 1 fusion residue).
class TLastZDlg : public TLastZBase {
 public:
  TLastZDlg(TWindow* parent, const Celement& fragment, int* kind, int resource = kLastZAbrasionResource);
  void SetupWindow() override;
  // Enter: accepts in the last-Z edit, inputs the value in the cross-section edit.
  void CmOk() override;
  void InputValue();

 protected:
  void Accept() override;

 private:
  Celement fragment_;
  int* kind_;
};

// The abrasion-ablation route asks its last Z with TLastZDlg (start-up of the GUI).
void InstallLastZDialog();
