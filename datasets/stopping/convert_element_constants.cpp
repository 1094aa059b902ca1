// Converts the NIST element constants (Hubbell & Seltzer, NISTIR 5632; I-values of ICRU 37)
// into bin/stopping/element_constants.dat: mean excitation energy and density per element.
// Carbon takes the mean excitation energy of graphite of ICRU Report 73 (2005), 81 eV, which
// ICRU Report 90 (2016) confirms, in place of ICRU 37's 78 eV.

#include <iomanip>

#include "ConverterText.h"

using namespace stopping_converter;

namespace {

constexpr int kCarbon = 6;
constexpr double kGraphiteExcitation_eV = 81.0;  // ICRU Report 73 (2005)

std::string Convert(const std::vector<std::filesystem::path>& inputs) {
  const std::filesystem::path& csv = inputs.at(0);
  const std::vector<std::string> lines = ReadLines(csv);
  if (lines.empty() || lines[0].rfind("z,symbol,name,zovera,i,density", 0) != 0)
    throw std::runtime_error(csv.string() + ": unexpected header");
  std::ostringstream out;
  out << "! Element constants for the Bethe stopping formula, converted from the NIST X-ray\n"
         "! attenuation table 1 (Hubbell & Seltzer, NISTIR 5632; I-values of ICRU Report 37,\n"
         "! carbon's of ICRU Report 73)\n"
         "! Z  I[eV]  density[g/cm3] (gases at 1 atm, 20 C)\n";
  out << std::setprecision(10);
  int expectedZ = 1;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    if (lines[i].empty()) continue;
    const auto fields = SplitFields(lines[i], ',');
    if (fields.size() < 6) throw std::runtime_error(Where(csv, i) + ": expected 7 fields");
    const double z = ToNumber(fields[0], Where(csv, i));
    if (z != expectedZ) throw std::runtime_error(Where(csv, i) + ": element out of order");
    const double excitation_eV =
        expectedZ == kCarbon ? kGraphiteExcitation_eV : ToNumber(fields[4], Where(csv, i));
    out << expectedZ++ << ' ' << excitation_eV << ' ' << ToNumber(fields[5], Where(csv, i))
        << '\n';
  }
  if (expectedZ <= 92) throw std::runtime_error(csv.string() + ": fewer than 92 elements");
  return out.str();
}

}  // namespace

int main(int argc, char** argv) {
  return RunConverter(argc, argv, 1, "<output element_constants.dat> <elements.csv>", Convert);
}
