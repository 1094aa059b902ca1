#pragma once
// The block dialogs of this library in the block-dialog opener, and the main window's target
// and stripper commands.

class TWindow;

// Registers the dialogs of the target (type 0), the stripper (1), wedges (2), material blocks
// (3) and Faraday cups (4), and the channel calibration of the detector signals, with the
// opener (dialogs/blocks/BlockDialogOpener.h).
void RegisterMaterialBlockDialogs();

// The target command: the fusion-target dialog for the reactions that need one main target
// element (mechanisms 1 to 6, and projectile fragmentation with the abrasion-ablation model),
// else the target dialog, on the production target, mode 0. After OK of the fusion dialog the
// target's main ingredient is put first. With the same-angle switch on, the stripper then takes
// the target's tilt (said in a box unless the stripper has no thickness). Returns the dialog's
// result; the caller refreshes.
bool UsesFusionTargetDialog();
int RunTargetDialog(TWindow* parent);
// The stripper command: the stripper dialog on the stripper block, mode 0. Returns the
// dialog's result; after OK the caller sends the set-up-changed command. With the same-angle
// switch on, the target takes the stripper's tilt (said in a box).
int RunStripperDialog(TWindow* parent);
