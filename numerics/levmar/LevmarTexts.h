#pragma once
// Labels of the information vector and of the options, and the texts of the termination reasons
// of the Levenberg-Marquardt routines, as the fit reports and the demonstration print them.

// Entry k (0 to LM_INFO_SZ - 1) of the information vector.
const char* LevmarInfoLabel(int k);
// Option k (0 to LM_OPTS_SZ - 1).
const char* LevmarOptionLabel(int k);
// Reason 1 to 7 ("1 - stopped by small gradient J^T e" ...); "" for any other value.
const char* LevmarReasonText(int reason);
