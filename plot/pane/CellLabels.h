#pragma once
// The label fonts of cell maps: "Arial" sized from the largest cell by the style's height and
// width steps (-3 .. +6); the width is at most the largest cell width over widthDivisor.

#include <string>

#include "platform/owl/GdiObjects.h"
#include "settings/CellLabelOptions.h"

// Size factor of a step, relative to the largest cell.
double CellLabelStepFactor(int step);

TFont CellLabelFont(const CellLabelStyle& style, int maxCellWidth, int maxCellHeight,
                    int widthDivisor);

// The percentage text of a cell's extra value.
std::string CellExtraText(double extra);
