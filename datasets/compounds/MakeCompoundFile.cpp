// Writes the compound dictionary from the NIST compound table of xraylib.
#include <xraylib.h>

#include "datasets/ConverterMain.h"
#include "datasets/compounds/CompoundFile.h"

namespace {

std::vector<NistCompound> ReadXraylibCompounds() {
  std::vector<NistCompound> compounds;
  int count = 0;
  char** names = GetCompoundDataNISTList(&count, nullptr);
  for (int i = 0; i < count; ++i) {
    compoundDataNIST* data = GetCompoundDataNISTByIndex(i, nullptr);
    if (data) {
      NistCompound compound{data->name, {}, {}, data->density};
      compound.elements.assign(data->Elements, data->Elements + data->nElements);
      compound.massFractions.assign(data->massFractions, data->massFractions + data->nElements);
      compounds.push_back(std::move(compound));
      FreeCompoundDataNIST(data);
    }
    xrlFree(names[i]);
  }
  xrlFree(names);
  if (compounds.empty()) throw std::runtime_error("xraylib gives no NIST compounds");
  return compounds;
}

}  // namespace

int main(int argc, char** argv) {
  return RunConverter(argc, argv, 1, "<compound.dat>", [](const std::vector<std::string>& arguments) {
    const std::string text =
        CompoundFileText(ReadXraylibCompounds(), [](int z) { return AtomicWeight(z, nullptr); });
    WriteCompoundFile(arguments[0], text);
  });
}
