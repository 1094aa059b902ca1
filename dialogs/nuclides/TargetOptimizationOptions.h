#pragma once
// The "Target optimization options" dialog, opened modally from the optimum-target dialogs.

class TWindow;

void RunTargetOptimizationOptions(TWindow* parent);
