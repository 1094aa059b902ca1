#pragma once
// The application's windows that the reaction-model dialogs open: text windows on files and
// the comments dialog.

#include "dialogs/models/CSfileDlg.h"

CSfileDlgServices ApplicationCSfileServices();
