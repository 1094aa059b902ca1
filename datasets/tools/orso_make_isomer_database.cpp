// Writes the isomer database without records, for the user's own isomeric gamma lines.
#include "datasets/ConverterMain.h"
#include "datasets/IsomerDatabase.h"

int main(int argc, char** argv) {
  return RunConverter(argc, argv, 1, "<output.dbf>",
                      [](const std::vector<std::string>& arguments) { WriteEmptyIsomerDatabase(arguments[0]); });
}
