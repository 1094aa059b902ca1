// The figures of the new-version check: the strict reading of the server's reply, the
// comparison with the running version and the next checking date; and the link and program
// settings of the program INI file.

#include <gtest/gtest.h>

#include <fstream>

#include "documents/startup/ExternalLinksFile.h"
#include "documents/startup/VersionCheck.h"
#include "platform/win/Profile.h"
#include "settings/ExternalLinks.h"
#include "tests/support/TemporaryFolder.h"

namespace {

// One server reply and what the parser must make of it. number and date are compared only when
// read is true, so the refused rows leave both empty.
struct ReplyCase {
  const char* name;
  std::string reply;
  bool read;
  const char* number;
  const char* date;
};
// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ReplyCase. Without it a failure would show the parameter as raw bytes instead of its name.
void PrintTo(const ReplyCase& c, std::ostream* out) { *out << c.name; }

class VersionReply : public testing::TestWithParam<ReplyCase> {};

TEST_P(VersionReply, IsReadOnlyInItsExactForm) {
  const ReplyCase& c = GetParam();
  const std::optional<LatestVersion> latest = ParseVersionReply(c.reply);
  // A mismatch ends the test here. Together with the return on the next line this keeps latest
  // from being dereferenced while it is empty.
  ASSERT_EQ(latest.has_value(), c.read);
  if (!c.read) return;
  EXPECT_EQ(latest->number, c.number);
  EXPECT_EQ(latest->date, c.date);
}

// A closing line end is allowed but nothing may follow it: "10.0.12\r\n15-MAR-2017\r\n" is read,
// and the same text with "more" behind it is refused. The last row is 7 + 2 + 300 = 309 characters
// long.
const ReplyCase kReplies[] = {
    {"newer", "10.0.12\r\n15-MAR-2017", true, "10.0.12", "15-MAR-2017"},
    {"running", "10.0.10\r\n31-JAN-2017", true, "10.0.10", "31-JAN-2017"},
    {"closing line end", "10.0.12\r\n15-MAR-2017\r\n", true, "10.0.12", "15-MAR-2017"},
    {"no carriage return", "10.0.12\n15-MAR-2017", false, "", ""},
    {"no line feed", "10.0.12\r15-MAR-2017", false, "", ""},
    {"two parts", "10.0\r\n15-MAR-2017", false, "", ""},
    {"letters in the number", "10.0.12b\r\n15-MAR-2017", false, "", ""},
    {"a web page", "<html><body>10.0.12</body></html>\r\n", false, "", ""},
    {"markup in the date", "10.0.12\r\n<script>x</script>", false, "", ""},
    {"second line", "10.0.12\r\n15-MAR-2017\r\nmore", false, "", ""},
    {"too long", "10.0.12\r\n" + std::string(300, '1'), false, "", ""},
};
// No name generator is given, so the tests are numbered by row. The row names hold spaces, which
// googletest does not accept in test names; they show up through PrintTo instead.
INSTANTIATE_TEST_SUITE_P(VersionCheck, VersionReply, testing::ValuesIn(kReplies));

// These expectations depend on the running version: they hold while it is at least 10.0.10 and
// below 10.0.12. The last line checks that large lower parts, 99 and 999, do not outweigh a
// smaller major number.
TEST(VersionCheck, ANewerVersionPacksAboveTheRunningOne) {
  EXPECT_TRUE(IsNewerThanRunning("10.0.12"));
  EXPECT_TRUE(IsNewerThanRunning("11.0.0"));
  EXPECT_FALSE(IsNewerThanRunning("10.0.10"));
  EXPECT_FALSE(IsNewerThanRunning("9.99.999"));
}

TEST(VersionCheck, TheNextCheckingDateFollowsThePeriod) {
  // The fields run year, day, month: {2027, 1, 3} is 1 March, as the results below show, and not 3
  // January. Period 2 adds seven days, 1 adds one, and 0 takes one off, which crosses into
  // February.
  const DateRecord firstOfMarch{2027, 1, 3};
  EXPECT_EQ(CheckingDateAfter(firstOfMarch, 2), "08-03-2027") << "weekly";
  EXPECT_EQ(CheckingDateAfter(firstOfMarch, 1), "02-03-2027") << "daily";
  EXPECT_EQ(CheckingDateAfter(firstOfMarch, 0), "28-02-2027") << "never: a day back, never due";
  // Period 0 hides even a stored date. What is shown then is a single space, not an empty text.
  EXPECT_EQ(ShownCheckingDate(0, "28-02-2027"), " ");
  EXPECT_EQ(ShownCheckingDate(2, "08-03-2027"), "08-MAR-2027");
  EXPECT_EQ(ShownCheckingDate(2, ""), " ") << "no stored date";
}

TEST(ExternalLinksFile, LinksAndProgramsAreReadWithTheirDefaults) {
  TemporaryFolder folder;
  const auto ini = folder.Path() / "zidova.ini";
  // The stream is a temporary: it is flushed and closed at the end of this statement, so the
  // complete file is on disk before it is read below.
  std::ofstream(ini) << "[Links]\nIsotopeAbstracts=https://abstracts.example.org/\nBeamList=https://beams.example.org/\n"
                        "VersionServer2=https://versions.example.org/\n"
                        "NuclideTable=https://isotopes.example.org/toi/nuclide.asp?iZA={ZA}\n"
                        "[Programs]\nPACE4=/opt/pace/pace4\nPACE4_folder=/opt/pace\n"
                        "CHARGE=charge\nCHARGE_arguments=-q \"a b\"\n";
  win::ProfileKeys known;
  ReadExternalLinks(win::Profile(ini), known);
  EXPECT_EQ(ExternalLinks.isotopeAbstracts, "https://abstracts.example.org/");
  // The keys count the servers from one and the array from zero, so VersionServer2 lands at index
  // 1.
  EXPECT_EQ(ExternalLinks.versionServers[1], "https://versions.example.org/");
  EXPECT_EQ(ExternalLinks.rateLinks[kLaboratoryBeamsLink], "https://beams.example.org/");
  EXPECT_TRUE(ExternalLinks.webSite.empty()) << "nothing is built in";
  EXPECT_TRUE(ExternalLinks.contactMail.empty());
  EXPECT_EQ(ExternalLinks.nuclidePages[kNuclideTablePage], "https://isotopes.example.org/toi/nuclide.asp?iZA={ZA}");
  EXPECT_TRUE(ExternalLinks.nuclidePages[kNuclideCentrePage].empty()) << "no nuclear-data page is built in";
  EXPECT_EQ(ExternalLinks.programs[kPace4Program].command, "/opt/pace/pace4");
  // The INI has no PACE4_arguments key, so this is the default. CHARGE_arguments is given and
  // comes back whole, with its quotes and not split into words.
  EXPECT_EQ(ExternalLinks.programs[kPace4Program].arguments, "orso");
  EXPECT_EQ(ExternalLinks.programs[kPace4Program].folder, "/opt/pace");
  EXPECT_EQ(ExternalLinks.programs[kChargeProgram].arguments, "-q \"a b\"");
  EXPECT_EQ(ExternalLinks.programs[kMoterProgram].arguments, "") << "the ray-tracing code gets none";
  EXPECT_TRUE(ExternalLinks.programs[kGlobalProgram].command.empty());
  // ExternalLinks is global and would carry these values into later tests of the same process. The
  // checks above are all EXPECT, which do not leave the test, so this line is reached even when
  // one fails.
  ResetExternalLinks();
}

}  // namespace
