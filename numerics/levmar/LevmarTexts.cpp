#include "numerics/levmar/LevmarTexts.h"

#include "numerics/levmar/Levmar.h"

namespace {

const char* const kInfoLabels[LM_INFO_SZ] = {
    "||e||_2 at initial p",   "||e||_2",
    "||J^T e||_inf",          "||Dp||_2",
    "mu/max[J^T J]_ii",       "# iterations",
    "reason for terminating", "# function evaluations",
    "# Jacobian evaluations", "# linear systems solved, i.e. # attempts for reducing error"};

const char* const kOptionLabels[LM_OPTS_SZ] = {"mu", "epsilon1  ||J^T e||_inf", "epsilon2  ||Dp||_2",
                                               "epsilon3  ||e||_2", "delta      aprrox.step"};

const char* const kReasons[] = {
    "1 - stopped by small gradient J^T e",
    "2 - stopped by small Dp",
    "3 - stopped by itmax",
    "4 - singular matrix. Restart from current p with increased mu",
    "5 - no further error reduction is possible. Restart with increased mu",
    "6 - stopped by small ||e||_2",
    "7 - stopped by invalid (i.e. NaN or Inf) \"func\" values. This is a user error"};

}  // namespace

const char* LevmarInfoLabel(int k) { return k >= 0 && k < LM_INFO_SZ ? kInfoLabels[k] : ""; }

const char* LevmarOptionLabel(int k) { return k >= 0 && k < LM_OPTS_SZ ? kOptionLabels[k] : ""; }

const char* LevmarReasonText(int reason) { return reason >= 1 && reason <= 7 ? kReasons[reason - 1] : ""; }
