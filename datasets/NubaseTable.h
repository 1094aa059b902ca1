#pragma once
// Ground states and isomers of the NUBASE2020 evaluation (file "nubase_4.mas20.txt"): F.G.
// Kondev et al., Chinese Phys. C 45 (2021) 030001. Every line is checked; each reader keeps its
// own kind of state.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

enum class HalfLifeKind { Measured, Stable, ParticleUnbound, Unknown };

struct NubaseGroundState {
  int z = 0;
  int a = 0;
  std::string massExcess_keV;  // decimal text; "#" (systematics) read as the point
  std::string massExcessError_keV;
  HalfLifeKind kind = HalfLifeKind::Unknown;
  // Measured (or from systematics): value and uncertainty as decimal texts in `unit`, one of
  // ys zs as fs ps ns us ms s m h d y ky My Gy Ty Py Ey Zy Yy. A relation sign ("<", ">", "~")
  // of the value is dropped; an uncertainty that is only a limit is left empty.
  std::string halfLife;
  std::string halfLifeUnit;
  std::string halfLifeError;
  // Natural abundance in per cent ("IS=" of the decay field), empty when none.
  std::string abundance;
  std::string abundanceError;
};

// Reads every ground state; a malformed line throws SourceLineError.
std::vector<NubaseGroundState> ReadNubaseGroundStates(const std::filesystem::path& file);

// The half-life in seconds (1 y = 365.2422 d), or nothing when it is not Measured.
std::optional<double> HalfLifeSeconds(const NubaseGroundState& state);

// An excited state that NUBASE2020 lists with a measured half-life (or from systematics):
// isomers and levels (state index 1 to 7); isobaric analogue states are not kept, nor states
// whose excitation energy is not a positive number ("non-exist", a negative energy of an
// uncertain ordering) or that are stable.
struct NubaseIsomer {
  int z = 0;
  int a = 0;
  int state = 0;                     // NUBASE's state index, 1 to 7
  std::string excitation_keV;        // decimal text; "#" (systematics) read as the point
  std::string excitationError_keV;   // empty when NUBASE gives none
  // The half-life as for a ground state (kind Measured).
  HalfLifeKind kind = HalfLifeKind::Unknown;
  std::string halfLife;
  std::string halfLifeUnit;
  std::string halfLifeError;
  std::string spinParity;  // J pi as NUBASE writes it, blanks trimmed; may be empty
};

// Reads every isomer as above; a malformed line throws SourceLineError.
std::vector<NubaseIsomer> ReadNubaseIsomers(const std::filesystem::path& file);

// The half-life in seconds, or nothing when it is not Measured.
std::optional<double> HalfLifeSeconds(const NubaseIsomer& isomer);
