#pragma once
// What a slit leaves of each point of the fragment's component set. A point stands for the ions
// of one momentum (with the lower and upper widths of its momentum, energy and positions) at
// one momentum-correlated position; behind optics its momentum widths spread its ions over
// positions on either side (its position widths). A slit in a dispersive plane takes part of
// that spread: the ions of the point that pass are those whose position, with the image of the
// sources around it, falls in the window, and they have the narrower spread of momenta that the
// window selects.

class distribution;

// Weights every point of the target's first component set by the share of its ions that pass
// the slit and narrows each side of its spread (the momentum, energy and position widths of
// that side, in both planes) to the r.m.s. deviation of the ions of that side that pass. plane:
// the slit's plane. pass: on the position axis of the plane [mm], the share of the ions at a
// position that pass (the slit's window folded with the image of the sources), up to a common
// factor. The momentum becomes the set's abscissa, also when nothing passes; the intensities
// keep their scale up to that factor.
void CutPointSpreadsAtSlit(const distribution& pass, int plane);
