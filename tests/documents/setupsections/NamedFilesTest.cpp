// Files that a document names (its cross-section list, a wedge's profile, an efficiency-region
// file) and that are no plain files: a pipe without a writer, an endless device, a folder. Each
// is refused at once and told; the document is read, the value keeps no file.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "platform/win/ScriptedMessageBox.h"
#include "separator/BlockDelay.h"
#include "separator/BlockLine.h"
#include "separator/BlockWedge.h"
#include "tests/documents/setupsections/SetupSectionsTestSupport.h"
#include "tests/support/ParamCases.h"

namespace {

// The first block of the document's BlockStructure stands right after the stripper. The cast is to
// a reference, so a block of another type throws std::bad_cast and fails the test.
template <class Block>
const Block& FirstBlock() {
  return dynamic_cast<const Block&>(*BlockLine.stripper->GetNext());
}

struct NamingDocument {
  const char* name;
  // Puts the path into a document that names it. A captureless lambda converts to this plain
  // function pointer, as do the ones for holds and make.
  std::string (*text)(const std::string& path);
  const char* told;   // part of a message
  bool (*holds)();    // what the program holds after the read
};

const NamingDocument kNamingDocuments[] = {
    {"CrossSectionList",
     [](const std::string& path) {
       return "Version 10.0.10\n\n[cs_file]\n AttachedInside = 0\n CSfilename = " + path + "\n";
     },
     "The cross-section list was not read.", [] { return UserCrossSectionList.GetRowCount() == 0; }},
    {"WedgeProfile",
     [](const std::string& path) {
       // The check for this row looks at the mode the wedge ends in, not at a file name.
       return "Version 10.0.10\n\n[general]\n BlockStructure = W\n\n[W1_WedgeSettings]\n ProfileMode = 2\n"
              " ProfileFileName = " + path + "\n ReadInternal = 0\n";
     },
     "CURVED DEGRADER", [] { return FirstBlock<BLOCK_Wedge>().GetProfileMode() == kWedgeHomogeneous; }},
    {"RateRegionFile",
     [](const std::string& path) {
       return "Version 10.0.10\n\n[general]\n BlockStructure = Z\n\n[Z1_EffStruct_Rate]\n Reg0_f = " + path + "\n";
     },
     "File  open error!", [] { return !FirstBlock<BLOCK_Delay>().RateSet().Region(0).file.GetFileName(); }},
};

struct NotAFile {
  const char* name;
  std::filesystem::path (*make)(const TemporaryFolder& folder);
};

const NotAFile kNotFiles[] = {
    {"PipeWithoutWriter",
     [](const TemporaryFolder& folder) {
       // Opening a pipe for reading normally blocks until a writer opens it, and none does here,
       // so a reader that simply opened the path would hang the test.
       const auto pipe = folder / "pipe";
       ::mkfifo(pipe.c_str(), 0600);
       return pipe;
     }},
    {"EndlessDevice", [](const TemporaryFolder&) { return std::filesystem::path("/dev/zero"); }},
    {"Folder",
     [](const TemporaryFolder& folder) {
       // The folder must exist before the document is read, or the case would only test a missing
       // path.
       std::filesystem::create_directory(folder / "folder");
       return folder / "folder";
     }},
};

// Every document is combined with every place, three by three, which makes nine tests.
class NamedFile : public SetupSectionsTest,
                  public testing::WithParamInterface<std::tuple<NamingDocument, NotAFile>> {};

TEST_P(NamedFile, IsRefusedAtOnceAndTold) {
  const auto& [document, place] = GetParam();
  // Must exist before ReadFile, since it collects the messages that the read shows.
  win::ScriptedMessageBox messages;
  const std::filesystem::path path = place.make(documents_);
  // Shows that the refusal below is not that of a missing path; a pipe that could not be made also
  // stops here.
  ASSERT_TRUE(std::filesystem::exists(path));
  const auto file = documents_.WriteFile("plan.zad", document.text(path.string()));
  ASSERT_EQ(ReadFile(file), 1);
  EXPECT_TRUE(document.holds());
  // One message holding the text is enough, whatever other messages the read gives.
  bool told = false;
  for (const win::MessageRequest& message : messages.Messages())
    told = told || message.text.find(document.told) != std::string::npos;
  EXPECT_TRUE(told);
}

INSTANTIATE_TEST_SUITE_P(Places, NamedFile,
                         testing::Combine(testing::ValuesIn(kNamingDocuments), testing::ValuesIn(kNotFiles)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) + std::get<1>(info.param).name;
                         });

}  // namespace
