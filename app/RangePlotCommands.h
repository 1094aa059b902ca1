#pragma once
// "Range distributions": where the calculated nuclides stop inside a block of matter that the
// user chooses, one depth distribution per nuclide labelled with its share stopped there.

class TMainWindow;

void PlotRangeDistributions(TMainWindow& main);
