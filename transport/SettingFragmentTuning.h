#pragma once
// The separator tuned on the setting fragment: its momentum behind the stripper, the reference
// momenta of the optical blocks carried through the matter of the line, the retuning of single
// blocks from their dispersive neighbours and on the middle of the slits, and the primary beam
// that gives the first section's rigidity.
//
// Momenta in MeV/c, energies in MeV/u, thicknesses in mg/cm2 along the beam, Brho in T m.

class BLOCK;
class Celement;

// Failure codes of the setting-fragment run.
inline constexpr double kNegativeFissionCrossSection = -780.0;
inline constexpr int kNoBeamOrFragment = -1;
inline constexpr int kNoSettingMomentum = -2;

// The setting fragment's momentum behind the stripper (peak or mean by "BrhoMaxMean"; for
// fission-like fragments the choice of "BrhoMaxMeanLeftRight"); 0 when it cannot be made,
// -780 for a negative fission cross section, or a code of -777 or below of the reaction step.
// Installed as the separator model's TransportSettingFragment (separator/TransportServices.h),
// through which the line's blocks and commands call it.
double CalcSettingFragmentMomentum();
// Tunes every optical block after the stripper on the setting fragment, carried through the
// layers of the line up to the first Faraday cup, and recomputes the optics. 1 tuned; -1 no
// beam or no setting fragment; -2 no momentum (the first section start gets Brho 0); a code
// of -777 or below from a fission-like run. parentWindow is unused (the messages are the
// caller's).
int CalcSettingFragmentTransport(void* parentWindow = nullptr);

// The block tuned on the momentum of the preceding section start (the stripper's without one)
// carried through the layers up to it, its own gas included; returns its Brho. An RF separator
// gets reference momentum 0.
double TuneBlockFromPreviousDispersive(BLOCK* block);
// The block tuned on the momentum of the following section start carried back through the
// layers between (that block's own included); 0 when there is none.
double TuneBlockFromNextDispersive(BLOCK* block);
// The ion's energy at the block's entrance on the tuned path; fallback (when not negative)
// serves a block without a section start before it.
double EnergyAtBlockEntrance(const Celement& ion, BLOCK* block, double fallback);
// Retunes a dispersive optical block so that the peak (or mean) of the fragment's position
// distribution at it lies in the middle of the slits in use behind it. Always true.
bool TuneAtMiddleOfSlits(BLOCK* block);
// The setting fragment transported up to the section start (so that the block's position
// distribution is the fragment's, through the sections retuned before it), then
// TuneAtMiddleOfSlits on it. The scratch record must hold the setting fragment's energy behind
// the target (CalcSettingFragmentTransport leaves it there). False when the fragment does not
// reach the block.
bool TuneSectionAtMiddleOfSlits(BLOCK* sectionStart);

// The beam energy before the target that leaves it at the energy whose Brho at charge q is the
// first section start's.
double BeamEnergyForFirstSectionBrho(int q);
// The target thickness after which the beam has that energy; -1 when the beam is too slow.
double TargetThicknessForFirstSectionBrho(int q);

// The separator model's services of the setting fragment (the run and the beam at a block).
void InstallSettingFragmentServices();
