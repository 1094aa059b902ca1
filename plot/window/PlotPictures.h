#pragma once
// The pictures of the plot window, drawn by the program: the tool buttons (picture id = command
// id) and the three states of the Monte Carlo run button.

// Registers them with the picture table (once; later calls do nothing).
void RegisterPlotWindowPictures();
