#pragma once
// The main-window command "PACE4 & GEMINI calculations plot": a result file of the outside
// evaporation codes chosen and its cross sections shown on the chart of nuclides.

class TWindow;

// The file chosen last and its folder are kept for the next use.
void PlotPaceGeminiResults(TWindow* parent);
