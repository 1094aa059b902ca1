#pragma once
// The cross sections last calculated by the production model of a mechanism, copied into a
// user cross-section list: the cached abrasion-ablation results of projectile fragmentation
// (0) and fusion residues (1), the fission-fragment yields of fusion-fission (2), Coulomb
// fission (3) and the three abrasion-fission regions (4 to 6). Mechanisms 7 and 8 keep none.

class CSfile;

// Results of the mechanism are kept, still fit the settings and hold at least one value.
bool HasCalculatedCrossSections(int mechanism);
// Adds every kept result of the mechanism as a row (error 0, tagged with the mechanism):
// the abrasion-ablation results in their order, or the positive fission yields for
// Z 2 .. Zp - 2 and N 2 .. Np - 2 of the projectile. Returns the number of rows added.
int CopyCalculatedCrossSections(CSfile& list, int mechanism);
