#pragma once
// The main-window command "Transmission characteristics": one result column of the stored
// calculation records along chains of nuclides or as a map of the chart.

class TGraph;
class TWindow;

// Null for Cancel, a line without its column map or a stop.
TGraph* PlotTransmissionCharacteristics(TWindow* parent);
