#pragma once
// The one place through which the editors of the separator line open one another: each block
// dialog registers under its block type code (0 to 17), and the sub-dialogs that block dialogs
// share register under their role. The line dialogs, the set-up views and every block dialog
// open dialogs only through here, so that a dialog opens the dialogs of other libraries: a type
// or role that nobody registered (a library used without the application) tells the user that
// its editor opens only in the application. The registry is listed with the program's hooks.
//
// Registration is explicit: the application (and each test) calls the registration function
// of each dialog library at start-up, for instance RegisterMaterialBlockDialogs().

#include <functional>
#include <string>

class BLOCK;
class Calibration;
class MATRIX;
class TWindow;

// The sub-dialogs that block dialogs share.
enum class SharedBlockDialog {
  kAcceptancesAndSlits,   // the acceptances and slits of a block
  kGeneralBlockSettings,  // the general settings of a block (name, drawing, filter length)
  kBlockOpticalMatrix,    // the optical matrices of a block
  kChannelCalibration,    // a channel calibration of a detector block (calibration and title)
  kMultipoles,            // the multipole fields of a drift (quadrupole, sextupole, electric quadrupole)
  kWienMatrix,            // a Wien filter's computed matrix and dispersion coefficient (matrix and coefficient)
  kTwinsolUtility,        // the twin-solenoid utility on a solenoid block
};

struct BlockDialogRequest {
  TWindow* parent = nullptr;
  BLOCK* block = nullptr;
  Calibration* calibration = nullptr;  // channel calibration: the calibration edited
  std::string title;                   // channel calibration: the signal's title
  const MATRIX* matrix = nullptr;      // Wien filter matrix: the matrix shown
  double* coefficient = nullptr;       // Wien filter matrix: the coefficient (-777 when only it is accepted)
};

// Whether the acceptances and slits dialog edits the block's cuts: not for a stripper, wedge or
// rotation block, for which it closes itself as soon as it opens. Views offer it only where true.
bool AcceptancesDialogEdits(const BLOCK& block);

// The request of a block dialog on a block.
inline BlockDialogRequest BlockRequest(TWindow* parent, BLOCK* block) {
  BlockDialogRequest request;
  request.parent = parent;
  request.block = block;
  return request;
}

// Runs the dialog modally; returns IDOK, IDCANCEL or the dialog's own result.
using BlockDialogRunner = std::function<int(const BlockDialogRequest& request)>;

void RegisterBlockDialog(int typeCode, BlockDialogRunner runner);
void RegisterSharedBlockDialog(SharedBlockDialog role, BlockDialogRunner runner);
bool IsBlockDialogRegistered(int typeCode);
bool IsSharedBlockDialogRegistered(SharedBlockDialog role);

// The dialog of the request's block, by its type code; IDCANCEL, after telling the user, when
// there is none or when a calculation runs (the events of its Esc poll brought the click in).
int OpenBlockDialog(const BlockDialogRequest& request);
int OpenSharedBlockDialog(SharedBlockDialog role, const BlockDialogRequest& request);

// Forgets every registration (tests).
void ClearBlockDialogRegistry();
