#include "settings/CellLabelOptions.h"

CellLabelOptions DefaultCellLabelOptions;

void ResetDefaultCellLabelOptions() { DefaultCellLabelOptions = {}; }
