#include "datasets/NubaseTable.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

#include "datasets/DecimalText.h"
#include "datasets/ElementSymbols.h"
#include "datasets/SourceFile.h"
#include "physics/PhysicalConstants.h"

namespace {

// Half-life units of the table with their length in seconds.
constexpr double kYear_s = kSecondsPerYear;
constexpr std::array<std::pair<std::string_view, double>, 21> kUnits = {{
    {"ys", 1e-24},
    {"zs", 1e-21},
    {"as", 1e-18},
    {"fs", 1e-15},
    {"ps", 1e-12},
    {"ns", 1e-9},
    {"us", 1e-6},
    {"ms", 1e-3},
    {"s", 1.0},
    {"m", 60.0},
    {"h", 3600.0},
    {"d", 86400.0},
    {"y", kYear_s},
    {"ky", 1e3 * kYear_s},
    {"My", 1e6 * kYear_s},
    {"Gy", 1e9 * kYear_s},
    {"Ty", 1e12 * kYear_s},
    {"Py", 1e15 * kYear_s},
    {"Ey", 1e18 * kYear_s},
    {"Zy", 1e21 * kYear_s},
    {"Yy", 1e24 * kYear_s},
}};

std::optional<double> UnitSeconds(std::string_view unit) {
  for (const auto& [name, seconds] : kUnits)
    if (name == unit) return seconds;
  return std::nullopt;
}

// The half-life columns into a ground state or an isomer.
template <class State>
void ReadHalfLife(const SourceFile& file, const SourceLine& line, State& state) {
  const std::string_view value = Columns(line.text, 70, 78);
  if (value == "stbl") {
    state.kind = HalfLifeKind::Stable;
    return;
  }
  if (value == "p-unst") {
    state.kind = HalfLifeKind::ParticleUnbound;
    return;
  }
  if (value.empty()) return;  // unknown; an uncertainty column may hold a bare limit

  std::string_view number = value;
  const char relation = number.front() == '<' || number.front() == '>' || number.front() == '~' ? number.front() : 0;
  if (relation) number.remove_prefix(1);
  bool estimated = false;
  state.halfLife = ReadEstimatedMark(number, &estimated);
  if constexpr (requires { state.halfLifeRelation; }) {
    state.halfLifeRelation = relation;
    state.halfLifeEstimated = estimated;
  }
  if (!IsDecimal(state.halfLife))
    file.Fail(line, "half-life (columns 70-78) \"" + std::string(value) + "\" is not a number");
  state.halfLifeUnit = Columns(line.text, 79, 80);
  if (!UnitSeconds(state.halfLifeUnit))
    file.Fail(line, "half-life unit (columns 79-80) \"" + state.halfLifeUnit + "\" is unknown");
  state.kind = HalfLifeKind::Measured;

  const std::string_view error = Columns(line.text, 82, 88);
  const std::string errorNumber = ReadEstimatedMark(error);
  if (IsDecimal(errorNumber)) {
    state.halfLifeError = errorNumber;
  } else if (!error.empty() && error.front() != '<' && error.front() != '>' &&
             error.front() != '~') {
    file.Fail(line, "half-life uncertainty (columns 82-88) \"" + std::string(error) +
                        "\" is neither a number nor a limit");
  }
}

// "IS=52.4 70" in the decay field: abundance 52.4 % with uncertainty 7.0 (in its last digits).
void ReadAbundance(const SourceFile& file, const SourceLine& line, NubaseGroundState& state) {
  const std::string_view decays =
      line.text.size() > 119 ? std::string_view(line.text).substr(119) : "";
  const std::size_t start = decays.find("IS=");
  if (start == std::string_view::npos) return;
  std::string_view entry = decays.substr(start + 3);
  entry = Trim(entry.substr(0, entry.find(';')));
  const std::size_t blank = entry.find(' ');
  state.abundance = entry.substr(0, blank);
  const std::string_view digits = blank == std::string_view::npos ? "" : Trim(entry.substr(blank));
  int ignored = 0;
  if (!IsDecimal(state.abundance) || (!digits.empty() && !ParseInteger(digits, ignored)))
    file.Fail(line, "natural abundance \"IS=" + std::string(entry) + "\" is not a number");
  if (!digits.empty())
    state.abundanceError = ShiftDecimalPoint(digits, -DecimalPlaces(state.abundance));
}

// A decay intensity's uncertainty in per cent: "21" in units of the last digits of the value
// "99.50" (0.21), "13.2" in per cent, "+18-8" the larger side. Nothing when it cannot be read.
std::optional<double> ReadIntensityUncertainty(std::string_view text, std::string_view mantissa, double scale) {
  if (!text.empty() && text.front() == '+') {
    const std::size_t minus = text.find('-');
    if (minus == std::string_view::npos) return std::nullopt;
    const std::optional<double> upper = ReadIntensityUncertainty(text.substr(1, minus - 1), mantissa, scale);
    const std::optional<double> lower = ReadIntensityUncertainty(text.substr(minus + 1), mantissa, scale);
    if (!upper || !lower) return std::nullopt;
    return std::max(*upper, *lower);
  }
  double value = 0;
  if (text.find('.') != std::string_view::npos) return ParseReal(text, value) ? std::optional(value) : std::nullopt;
  if (!IsDecimal(text) || !ParseReal(ShiftDecimalPoint(text, -DecimalPlaces(mantissa)), value)) return std::nullopt;
  return value * scale;
}

// One entry of the decay field; nothing when it cannot be read.
std::optional<NubaseDecayMode> ReadNubaseDecayMode(std::string_view entry) {
  NubaseDecayMode decay;
  const std::size_t nameEnd = entry.find_first_of("=~<> ?");
  decay.mode = entry.substr(0, nameEnd);
  if (decay.mode.empty()) return std::nullopt;
  std::string_view rest = nameEnd == std::string_view::npos ? "" : entry.substr(nameEnd);
  if (!rest.empty() && rest.front() != ' ' && rest.front() != '?') {
    decay.relation = rest.front();
    rest.remove_prefix(1);
  }
  rest = Trim(rest);
  // The feeding of the daughter's states that some entries add ("[gs=12,m=88]") is not used.
  rest = Trim(rest.substr(0, rest.find('[')));
  if (rest.empty() || rest == "?") {
    decay.relation = '?';
    return decay;
  }
  if (decay.relation == '?') return std::nullopt;  // a number without its relation
  const std::size_t blank = rest.find(' ');
  const std::string_view value = rest.substr(0, blank);
  const std::string number = ReadEstimatedMark(value, &decay.estimated);
  // The mantissa carries the digits an uncertainty counts in ("5.44e-5 7": 0.07e-5).
  const std::string_view mantissa = std::string_view(number).substr(0, number.find_first_of("eE"));
  double mantissaValue = 0;
  if (!ParseReal(number, decay.percent) || !ParseReal(mantissa, mantissaValue)) return std::nullopt;
  if (blank != std::string_view::npos) {
    const std::optional<double> uncertainty = ReadIntensityUncertainty(
        ReadEstimatedMark(Trim(rest.substr(blank))), mantissa, mantissaValue != 0 ? decay.percent / mantissaValue : 1);
    if (!uncertainty) return std::nullopt;
    decay.uncertainty = *uncertainty;
  }
  return decay;
}

// A, Z and the state index of a data line, checked against its nuclide name; nothing for a
// comment line. A malformed line throws SourceLineError.
struct NubaseLineHead {
  int a = 0;
  int z = 0;
  int state = 0;
};

std::optional<NubaseLineHead> ReadNubaseLineHead(const SourceFile& file, const SourceLine& line) {
  if (line.text.empty() || line.text.front() == '#') return std::nullopt;
  NubaseLineHead head;
  if (line.text.size() < 42)
    file.Fail(line, "the line ends at column " + std::to_string(line.text.size()) +
                        ", before the mass-excess uncertainty (columns 32-42)");
  if (!ParseInteger(Columns(line.text, 1, 3), head.a) || !ParseInteger(Columns(line.text, 5, 7), head.z) ||
      !ParseInteger(Columns(line.text, 8, 8), head.state) || head.a < 1 || head.z < 0 || head.z > head.a)
    file.Fail(line, "mass number and atomic number (columns 1-8) cannot be read");
  const std::string name(Columns(line.text, 12, 16));
  if (name != std::to_string(head.a) + std::string(ElementSymbol(head.z)) && !(head.z == 0 && name == "1n"))
    file.Fail(line, "nuclide name (columns 12-16) \"" + name + "\" does not match A and Z");
  return head;
}

// The half-life in seconds when it is Measured.
std::optional<double> NubaseMeasuredSeconds(HalfLifeKind kind, const std::string& value, const std::string& unit) {
  if (kind != HalfLifeKind::Measured) return std::nullopt;
  double number = 0;
  if (!ParseReal(value, number)) return std::nullopt;
  return number * UnitSeconds(unit).value_or(0.0);
}

// Isobaric analogue states: state index 8 or 9, marked "i" or "j" in column 17.
bool IsNubaseAnalogueState(const SourceLine& line, int state) {
  const std::string_view mark = Columns(line.text, 17, 17);
  return state >= 8 || mark == "i" || mark == "j";
}

}  // namespace

std::vector<NubaseDecayMode> ReadNubaseDecayModes(std::string_view field, std::string* unreadable) {
  std::vector<NubaseDecayMode> modes;
  for (std::string_view entries : Split(field, ';')) {
    // An unknown intensity ends its entry: the published file once lacks the ";" after one
    // ("B+p ? 2p ?" of 90Pd).
    while (!(entries = Trim(entries)).empty()) {
      const std::size_t unknown = entries.find('?');
      const std::string_view entry = Trim(entries.substr(0, unknown == std::string_view::npos ? unknown : unknown + 1));
      entries = unknown == std::string_view::npos ? "" : entries.substr(unknown + 1);
      if (entry.substr(0, 3) == "IS=") continue;
      if (const std::optional<NubaseDecayMode> decay = ReadNubaseDecayMode(entry))
        modes.push_back(*decay);
      else if (unreadable && unreadable->empty())
        *unreadable = entry;
    }
  }
  return modes;
}

std::vector<NubaseGroundState> ReadNubaseGroundStates(const std::filesystem::path& path) {
  const SourceFile file(path, true);
  std::vector<NubaseGroundState> states;
  for (const SourceLine& line : file.Lines()) {
    const std::optional<NubaseLineHead> head = ReadNubaseLineHead(file, line);
    if (!head || head->state != 0) continue;

    NubaseGroundState groundState;
    groundState.z = head->z;
    groundState.a = head->a;
    groundState.massExcess_keV = ReadEstimatedMark(Columns(line.text, 19, 31));
    groundState.massExcessError_keV = ReadEstimatedMark(Columns(line.text, 32, 42));
    if (!IsDecimal(groundState.massExcess_keV) || !IsDecimal(groundState.massExcessError_keV))
      file.Fail(line, "mass excess or its uncertainty (columns 19-42) is not a number");
    ReadHalfLife(file, line, groundState);
    ReadAbundance(file, line, groundState);
    std::string unreadable;
    groundState.decayModes = ReadNubaseDecayModes(Columns(line.text, 120, 209), &unreadable);
    if (!unreadable.empty()) file.Fail(line, "decay mode \"" + unreadable + "\" (columns 120-209) cannot be read");
    states.push_back(std::move(groundState));
  }
  if (states.empty()) file.Fail(0, "no ground state in the table");
  return states;
}

std::vector<NubaseIsomer> ReadNubaseIsomers(const std::filesystem::path& path) {
  const SourceFile file(path, true);
  std::vector<NubaseIsomer> isomers;
  for (const SourceLine& line : file.Lines()) {
    const std::optional<NubaseLineHead> head = ReadNubaseLineHead(file, line);
    if (!head || head->state == 0 || IsNubaseAnalogueState(line, head->state)) continue;
    NubaseIsomer isomer;
    isomer.z = head->z;
    isomer.a = head->a;
    isomer.state = head->state;
    ReadHalfLife(file, line, isomer);
    if (isomer.kind != HalfLifeKind::Measured) continue;
    isomer.excitation_keV = ReadEstimatedMark(Columns(line.text, 43, 54));
    double energy = 0;
    if (!ParseReal(isomer.excitation_keV, energy) || !(energy > 0)) continue;
    const std::string error = ReadEstimatedMark(Columns(line.text, 55, 65));
    if (IsDecimal(error)) isomer.excitationError_keV = error;
    isomer.spinParity = Trim(Columns(line.text, 89, 102));
    isomers.push_back(std::move(isomer));
  }
  return isomers;
}

std::optional<double> HalfLifeSeconds(const NubaseGroundState& state) {
  return NubaseMeasuredSeconds(state.kind, state.halfLife, state.halfLifeUnit);
}

std::optional<double> HalfLifeSeconds(const NubaseIsomer& isomer) {
  return NubaseMeasuredSeconds(isomer.kind, isomer.halfLife, isomer.halfLifeUnit);
}
