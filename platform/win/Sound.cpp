#include "platform/win/Sound.h"

#include <utility>

#include "platform/win/Hook.h"

namespace win {
namespace {

Hook<SoundPlayer> soundHook("sound player", [](const std::string&, unsigned) { return false; });

}  // namespace

bool PlayWaveFile(const std::string& path, unsigned flags) { return soundHook(path, flags); }

SoundPlayer SetSoundPlayer(SoundPlayer player) { return soundHook.Install(std::move(player)); }

}  // namespace win
