// Event sounds and the Esc check of long calculations: which sound plays when, and that the
// check neither waits nor loses what the platform delivers.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "BuildPaths.h"
#include "FreshPhysicsState.h"
#include "physics/EscapeKeyCheck.h"
#include "physics/SoundFiles.h"
#include "platform/misc/ProgramFolder.h"
#include "platform/win/EscapeKey.h"
#include "platform/win/ScriptedMessageBox.h"
#include "settings/MechanismOptions.h"

namespace {

// Records what would be played, answering `answer`; restores the previous player afterwards.
class RecordingSoundPlayer {
 public:
  explicit RecordingSoundPlayer(bool answer = true)
      : previous_(win::SetSoundPlayer([this, answer](const std::string& path, unsigned flags) {
          played.emplace_back(path, flags);
          return answer;
        })) {}
  ~RecordingSoundPlayer() { win::SetSoundPlayer(previous_); }
  RecordingSoundPlayer(const RecordingSoundPlayer&) = delete;
  RecordingSoundPlayer& operator=(const RecordingSoundPlayer&) = delete;

  std::vector<std::pair<std::string, unsigned>> played;

 private:
  win::SoundPlayer previous_;
};

// Answers the Esc polls from a script (false once the script is used up), counting the polls.
class ScriptedEscapeKey {
 public:
  explicit ScriptedEscapeKey(std::vector<bool> presses)
      : presses_(std::move(presses)), previous_(win::SetEscapeKeyPoller([this] {
          ++polls;
          return polls <= presses_.size() && presses_[polls - 1];
        })) {}
  ~ScriptedEscapeKey() { win::SetEscapeKeyPoller(previous_); }
  ScriptedEscapeKey(const ScriptedEscapeKey&) = delete;
  ScriptedEscapeKey& operator=(const ScriptedEscapeKey&) = delete;

  std::size_t polls = 0;

 private:
  std::vector<bool> presses_;
  win::EscapeKeyPoller previous_;
};

std::string BinFile(const std::string& name) { return (ProgramBinFolder() / name).string(); }

using EventSounds = FreshPhysicsState;

TEST_F(EventSounds, SoundSwitchOffPlaysNothing) {
  RecordingSoundPlayer player;
  MechanismOptions.sound = 0;
  EXPECT_FALSE(PlaySoundFile("welcome.wav", win::SND_ASYNC));
  EXPECT_TRUE(player.played.empty());
}

TEST_F(EventSounds, SoundSwitchOnPlaysTheBinFolderFileAndReportsThePlayer) {
  MechanismOptions.sound = 1;
  {
    RecordingSoundPlayer player(true);
    EXPECT_TRUE(PlaySoundFile("later.wav", win::SND_SYNC));
    ASSERT_EQ(player.played.size(), 1u);
    EXPECT_EQ(player.played[0].first, BinFile("later.wav"));
    EXPECT_EQ(player.played[0].second, win::SND_SYNC);
  }
  RecordingSoundPlayer failingPlayer(false);
  EXPECT_FALSE(PlaySoundFile("later.wav", win::SND_ASYNC));
}

struct EscapeCase {
  const char* name;
  bool escPressed;
  int soundSwitch;
  bool expectedResult;
  bool expectBreakSound;
};
PRINT_CASE_AS_NAME(EscapeCase)

const EscapeCase kEscapeCases[] = {
    {"EscWithSoundOnPlaysBreak", true, 1, true, true},
    {"EscWithSoundOffIsSilent", true, 0, true, false},
    {"NoEscIsFalseAndSilent", false, 1, false, false},
};

class CheckEscapeKeyTest : public FreshPhysicsStateWithParam<EscapeCase> {};

TEST_P(CheckEscapeKeyTest, AnswerAndBreakSound) {
  const EscapeCase& c = GetParam();
  MechanismOptions.sound = c.soundSwitch;
  RecordingSoundPlayer player;
  ScriptedEscapeKey escape({c.escPressed});
  EXPECT_EQ(CheckEscapeKey(), c.expectedResult);
  EXPECT_EQ(escape.polls, 1u);
  if (c.expectBreakSound) {
    ASSERT_EQ(player.played.size(), 1u);
    EXPECT_EQ(player.played[0].first, BinFile("break.wav"));
    EXPECT_EQ(player.played[0].second, win::SND_ASYNC);
  } else {
    EXPECT_TRUE(player.played.empty());
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, CheckEscapeKeyTest, testing::ValuesIn(kEscapeCases), CaseName());

// One poll per check: a loop that checks between its steps sees each press once and goes on
// at once when nothing was pressed.
TEST_F(EventSounds, EachCheckPollsOnceAndSeesEachPressOnce) {
  ScriptedEscapeKey escape({false, true, false});
  std::vector<bool> answers;
  for (int step = 0; step < 4; ++step) answers.push_back(CheckEscapeKey());
  EXPECT_EQ(answers, (std::vector<bool>{false, true, false, false}));
  EXPECT_EQ(escape.polls, 4u);
}

TEST_F(EventSounds, CancelQuestionAnsweredYesOrNo) {
  win::ScriptedMessageBox messages;
  messages.Answer(win::IDYES);
  messages.Answer(win::IDNO);
  EXPECT_TRUE(ConfirmCancelCalculations());
  EXPECT_FALSE(ConfirmCancelCalculations());
  ASSERT_EQ(messages.Messages().size(), 2u);
  EXPECT_EQ(messages.Messages()[0].text, "Do you really want to cancel calculations?");
  EXPECT_EQ(messages.Messages()[0].caption, "Cancel?");
  EXPECT_EQ(messages.Messages()[0].style, win::MB_YESNO | win::MB_ICONQUESTION);
}

// Every sound the program plays is in the build's bin folder as a 16-bit mono PCM wave file
// whose sizes agree with its length.
TEST(EventSoundFiles, EverySoundIsAPcmWaveFile) {
  for (const char* name :
       {"welcome.wav", "later.wav", "break.wav", "blin.wav", "brho1.wav", "brho2.wav", "trans0.wav",
        "monkey.wav", "optimum.wav", "laughter.wav"}) {
    SCOPED_TRACE(name);
    std::ifstream file(std::filesystem::path(ORSO_BIN_DIR) / name, std::ios::binary);
    ASSERT_TRUE(file) << "missing";
    const std::string bytes((std::istreambuf_iterator<char>(file)),
                            std::istreambuf_iterator<char>());
    ASSERT_GT(bytes.size(), 44u);
    const auto le = [&](std::size_t at, int count) {
      std::uint32_t value = 0;
      for (int i = count - 1; i >= 0; --i)
        value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
      return value;
    };
    EXPECT_EQ(bytes.substr(0, 4), "RIFF");
    EXPECT_EQ(le(4, 4), bytes.size() - 8);
    EXPECT_EQ(bytes.substr(8, 8), "WAVEfmt ");
    EXPECT_EQ(le(20, 2), 1u);   // PCM
    EXPECT_EQ(le(22, 2), 1u);   // mono
    EXPECT_EQ(le(34, 2), 16u);  // bits per sample
    EXPECT_EQ(bytes.substr(36, 4), "data");
    EXPECT_EQ(le(40, 4), bytes.size() - 44);
  }
}

}  // namespace
