#pragma once
// The transmission and rate commands: one nucleus, an area of nuclei, the previous area and all
// nuclei. Each nucleus is calculated for every selected mechanism (the abrasion-fission regions
// as the current one decides) and for each secondary target; the chart is refreshed every ten
// visited nuclei or stored records; Esc or a Stop button (StopRequested) asks whether to cancel.
// The window side (nucleus questions, refreshes, status texts) comes through RateCommandHost.

#include <functional>
#include <string>

#include "app/NucleusChoice.h"
#include "physics/Celement.h"
#include "platform/win/MessageBox.h"

class RateCommandHost {
 public:
  virtual ~RateCommandHost() = default;
  // The choose-a-nucleus question on the current nucleus: 1 when a nucleus was chosen, as
  // ChosenNucleusAnswer gives it.
  virtual int AskNucleus(const std::string& prompt, NucleusPurpose purpose) = 0;
  virtual void RefreshChart() = 0;
  virtual void RefreshMenus() = 0;
  // Empty text clears the status bar's message.
  virtual void ShowStatus(const std::string& text) = 0;
  // Whether the secondary-reaction data cover the rectangle of the two nuclei (false: cancelled).
  virtual bool EnsureSecondaryReactionRange(const Celement& first, const Celement& second) = 0;
  // The elapsed time of a completed area [s], when the calculation-time switch is on.
  virtual void ShowElapsedTime(long seconds) = 0;
  virtual win::HWND Owner() const = 0;
};

// The per-nucleus calculation of the current nucleus in the current mechanism (mode 0 for the
// mechanisms of one nucleus, 1 in the area loops); tests replace it.
using NucleusRateFunction = std::function<void(win::HWND owner, int mode)>;
NucleusRateFunction SetNucleusRateFunction(NucleusRateFunction calculate);

// Mechanisms 0..8 selected, the abrasion-fission regions counting as one.
int SelectedMechanismCount();

void CalculateBeamItself(RateCommandHost& host);
// Every selected mechanism and every secondary target for the current nucleus; false when the
// secondary-reaction range question was cancelled.
bool CalculateSelectedReactions(RateCommandHost& host);

// "Choose nucleus", then its rate by every selected mechanism; nothing for a nucleus the isotope
// table does not know, which the dialog told does not exist (NucleusPurpose).
void TransmissionOneNucleus(RateCommandHost& host);
void TransmissionArea(RateCommandHost& host);
void TransmissionPreviousArea(RateCommandHost& host);
void TransmissionAllNuclei(RateCommandHost& host);
// "Erase trans.calculations for:" a nucleus; true when records were removed.
bool ClearNucleusCalculations(RateCommandHost& host);
