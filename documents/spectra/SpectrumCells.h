#pragma once
// A whole spectrum file in memory as the spectrum windows show it: the header records, the
// axis value of every channel and the contents of every cell, row after row.

#include <vector>

#include "documents/spectra/Spectrum.h"

struct SpectrumCells {
  SpectrumRange range;
  SpectrumHeader header;
  double xChannelWidth = 1;     // axis units per channel
  double yChannelWidth = 1;
  std::vector<float> x;         // of each channel: bin centres in the macro forms
  std::vector<float> contents;  // range.xCount x max(1, range.yCount) cells
};

// Reads the header and every cell of the spectrum's file (the file's handle is closed again).
// False when the file cannot be read; the readers tell the user why.
bool ReadSpectrumCells(G_spectre& input, SpectrumCells& out);
