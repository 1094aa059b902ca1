#pragma once
// Ground states and isomers of the NUBASE2020 evaluation (file "nubase_4.mas20.txt"): F.G.
// Kondev et al., Chinese Phys. C 45 (2021) 030001. Every line is checked; each reader keeps its
// own kind of state.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum class HalfLifeKind { Measured, Stable, ParticleUnbound, Unknown };

// One entry of the decay field (columns 120-209): "B-=100", "A~99.50 21", "B+ ?", "A<0.26",
// "SF=5.44e-5 7", "B-=100#", "B+3p=0.13 +18-8", "B-=100[gs=12,m=88]".
struct NubaseDecayMode {
  std::string mode;      // "A", "B-", "B+", "EC", "e+", "SF", "B-n", "2B-", "14C", ...
  // '=', '~' (approximate), '<' or '>' (a limit), or '?' (the intensity is not given).
  char relation = '?';
  double percent = 0;    // the intensity [%]; 0 for '?'
  // Its uncertainty [%] (NUBASE prints it in units of the value's last digits, or with a
  // decimal point in per cent; of an asymmetric one the larger side); 0 when none is given.
  double uncertainty = 0;
  bool estimated = false;  // "#": NUBASE's estimate from systematics, not a measurement
};

// The entries of a decay field in their order, the natural abundance ("IS=") left out. An entry
// that cannot be read is left out too; the first such entry is put into `unreadable` when given.
std::vector<NubaseDecayMode> ReadNubaseDecayModes(std::string_view field, std::string* unreadable = nullptr);

struct NubaseGroundState {
  int z = 0;
  int a = 0;
  std::string massExcess_keV;  // decimal text; "#" (systematics) read as the point
  std::string massExcessError_keV;
  HalfLifeKind kind = HalfLifeKind::Unknown;
  // Measured (or from systematics): value and uncertainty as decimal texts in `unit`, one of
  // ys zs as fs ps ns us ms s m h d y ky My Gy Ty Py Ey Zy Yy, without a relation sign ("<",
  // ">", "~": halfLifeRelation); an uncertainty that is only a limit is left empty.
  std::string halfLife;
  std::string halfLifeUnit;
  std::string halfLifeError;
  // How the half-life column qualifies the value: '<' or '>' for a limit, '~' for an
  // approximate value, 0 for none; whether it is NUBASE's estimate from systematics ("#").
  char halfLifeRelation = 0;
  bool halfLifeEstimated = false;
  std::vector<NubaseDecayMode> decayModes;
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
