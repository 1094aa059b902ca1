// Writes the partial beta-decay and alpha-decay half-life tables from NUBASE2020 and AME2020.
#include "datasets/ConverterMain.h"
#include "datasets/PartialHalfLives.h"

int main(int argc, char** argv) {
  return RunConverter(argc, argv, 4,
                      "<nubase_4.mas20.txt> <mass_1.mas20.txt> <beta_halflives.ltime> <alpha_halflives.ltime>",
                      [](const std::vector<std::string>& arguments) {
                        WritePartialHalfLifeFiles(arguments[0], arguments[1], arguments[2], arguments[3]);
                      });
}
