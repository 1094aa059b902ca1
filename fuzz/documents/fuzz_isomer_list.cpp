// The list of nuclei with isomers that the chart marks (isomers.txt in the bin folder). No file
// ships with the program; the seeds are files of the documented form.

#include "documents/startup/IsomerListFile.h"
#include "fuzz/support/FuzzDriver.h"
#include "fuzz/support/FuzzProgram.h"

namespace {

void WriteSeeds(const std::filesystem::path& folder) {
  fuzz::WriteSeed(folder, "isomers.txt", "208Pb,3,7\n178Hf,1,2\n\n180Ta\n99mTc,0,1\n");
}

void Read(const std::filesystem::path& file) { ReadIsomerListFile(file); }

}  // namespace

const fuzz::Driver fuzz::kDriver{"isomers.txt", fuzz::StartProgramModel, WriteSeeds, Read};
