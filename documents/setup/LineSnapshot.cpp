#include "documents/setup/LineSnapshot.h"

#include "documents/setup/BlockSections.h"
#include "documents/setup/SetupFile.h"
#include "documents/setup/SetupIo.h"
#include "separator/Block.h"
#include "separator/BlockCible.h"
#include "separator/BlockLine.h"

namespace {

// The text the writer gives the blocks after the stripper.
std::string LineText() {
  SetupFileWriter out;
  for (BLOCK* block = BlockLine.stripper ? BlockLine.stripper->GetNext() : nullptr; block; block = block->GetNext()) {
    out.Print(BlockBanner(*block, nullptr));
    SetupSectionList sections = BuildBlockSections(*block, nullptr, true);
    WriteSections(out, sections, kSetupModeDocument);
  }
  return out.Bytes();
}

}  // namespace

LineSnapshot::LineSnapshot() : text_(LineText()) {}

bool LineSnapshot::LineDiffers() const { return LineText() != text_; }
