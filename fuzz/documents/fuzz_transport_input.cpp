// Input files of the outside beam-transport code, imported as the separator line. The seeds
// are files of the code's form.

#include "documents/commands/TransportImport.h"
#include "fuzz/documents/QuietDocumentHost.h"
#include "fuzz/support/FuzzDriver.h"
#include "fuzz/support/FuzzProgram.h"

namespace {

void WriteSeeds(const std::filesystem::path& folder) {
  fuzz::WriteSeed(folder, "sample.tra",
                  "Sample line\n0\n1.0 0.1 1.0 0.1 1.0 0.1 1.0 0.5 ;\n3.0 2.0 /D1/ ;\n"
                  "5.01 0.5 -4.5 5.0 \"Q1\" ;\n3.0 1.0 ;\n4.0 2.0 15.0 1.0 'B1' ;\n-10.0 ;\nSENTINEL\n");
}

void Read(const std::filesystem::path& file) {
  QuietDocumentHost host;
  ImportTransportFromPath(host, file.string());
}

}  // namespace

const fuzz::Driver fuzz::kDriver{"input.tra", fuzz::StartProgramModel, WriteSeeds, Read};
