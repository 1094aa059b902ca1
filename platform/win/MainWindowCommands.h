#pragma once
// The one entry through which the program gives commands to its main window, sent (the main
// window handles it before the call returns) or posted (handled when the event loop next runs).
// The calculation core, the document readers and the dialogs all use it; the application shell
// installs its main window as the entry's sink, tests install a recorder
// (platform/owl/CommandRecorder.h). Without a sink the commands go nowhere.
//
// The notification ids below are those that code without windows sends; the main window's
// command table includes them rather than defining them again.

#include <functional>

// The production mechanism or a model setting changed: menu texts, result columns and the
// setup panel follow.
inline constexpr int kCmMechanismChanged = 26203;
// The result list changed: the chart of nuclides repaints.
inline constexpr int kCmIsoTableChanged = 26204;
// The user picks the current nucleus on the chart of nuclides (a choose-a-nucleus dialog waits).
inline constexpr int kCmChooseOnChart = 26205;
// The set-up may have changed: when what the results are calculated from did, every result is
// cleared and the document is marked modified (decided once, when the command that asks ends).
inline constexpr int kCmSetupChanged = 26208;
// "C&lear all rate calculations": every result is cleared and the document is marked modified,
// whatever the set-up holds.
inline constexpr int kCmClearAllRates = 18875;
// Everything is refreshed: setting fragment, line optics, views and menus.
inline constexpr int kCmRefreshAll = 26277;
// "&Previous calculated area": the transmissions of the area last calculated, again.
inline constexpr int kCmPreviousArea = 18872;
// The separator scheme window on or off by its option.
inline constexpr int kCmToggleScheme = 19027;
// The views of the set-up refresh (a dialog that changed the current nucleus or mechanism closed).
inline constexpr int kCmRefreshSetupView = 19060;

enum class CommandDelivery { kSent, kPosted };

using MainWindowCommandSink = std::function<void(int id, CommandDelivery delivery)>;

// Installs a sink (an empty one: none); returns the previous one.
MainWindowCommandSink SetMainWindowCommandSink(MainWindowCommandSink sink);

void SendMainWindowCommand(int id);
void PostMainWindowCommand(int id);
