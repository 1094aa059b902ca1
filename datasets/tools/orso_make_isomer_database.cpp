// Writes the isomer database from the isomers of NUBASE2020.
#include "datasets/ConverterMain.h"
#include "datasets/IsomerDatabase.h"
#include "datasets/NubaseTable.h"

int main(int argc, char** argv) {
  return RunConverter(argc, argv, 2, "<nubase_4.mas20.txt> <output.dbf>", [](const std::vector<std::string>& arguments) {
    WriteIsomerDatabase(arguments[1], BuildIsomerRecords(ReadNubaseIsomers(arguments[0])));
  });
}
