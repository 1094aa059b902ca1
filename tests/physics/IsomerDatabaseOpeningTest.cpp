// Opening the isomer database: only a table of 21 fields is kept open; a file of another
// structure or one that cannot be opened is told and leaves the database closed.
#include <gtest/gtest.h>

#include "physics/IsomerDatabaseOpening.h"
#include "physics/NuclideDatabase.h"
#include "platform/win/ScriptedMessageBox.h"
#include "tests/physics/NuclearDataFixtures.h"
#include "tests/support/TemporaryFolder.h"

namespace {

class IsomerDatabaseOpening : public FreshNuclearData {
 protected:
  std::string Database(int fields) {
    const auto file = folder_ / ("isomer" + std::to_string(fields) + ".dbf");
    WriteDatabaseFile(file, fields, {});
    return file.string();
  }
  TemporaryFolder folder_;
  win::ScriptedMessageBox messages_;
};

struct OpeningCase {
  int fields;  // 0: no file
  int code;
  const char* caption;
};

TEST_F(IsomerDatabaseOpening, KeepsOnlyATableOf21Fields) {
  const OpeningCase cases[] = {
      {21, 0, nullptr},
      {20, kIsomerDatabaseWrongStructure, "Wrong database structure!"},
      {22, kIsomerDatabaseWrongStructure, "Wrong database structure!"},
      {0, kDbfCannotOpen, "Isomer database error! [code=-9]"},
  };
  for (const OpeningCase& c : cases) {
    const std::string path = c.fields > 0 ? Database(c.fields) : (folder_ / "none.dbf").string();
    messages_.Clear();
    EXPECT_EQ(CheckIsomerDatabaseFile(path), c.code) << c.fields;
    EXPECT_TRUE(messages_.Messages().empty()) << "the check alone tells nothing";
    EXPECT_EQ(OpenIsomerDatabaseFile(path, nullptr), c.code) << c.fields;
    EXPECT_EQ(static_cast<bool>(IsomerDatabase.handle), c.code == 0) << c.fields;
    if (c.code == 0) {
      EXPECT_TRUE(messages_.Messages().empty());
      continue;
    }
    ASSERT_EQ(messages_.Messages().size(), 1u) << c.fields;
    EXPECT_EQ(messages_.Messages()[0].caption, c.caption);
    EXPECT_EQ(messages_.Messages()[0].text, path);
  }
}

TEST_F(IsomerDatabaseOpening, CheckLeavesTheOpenDatabaseAsItWas) {
  const std::string good = Database(21);
  ASSERT_EQ(OpenIsomerDatabaseFile(good, nullptr), 0);
  EXPECT_EQ(CheckIsomerDatabaseFile(Database(20)), kIsomerDatabaseWrongStructure);
  EXPECT_TRUE(IsomerDatabase.handle);
  EXPECT_EQ(IsomerDatabase.filename, good);
}

}  // namespace
