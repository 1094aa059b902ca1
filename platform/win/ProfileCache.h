#pragma once
// Reading many keys of one settings file: the file is parsed once and its parse kept until the
// file changes, so that each key read costs a look at the file's status, not a parse of it.
//
// A kept parse serves while the file keeps its identity (device and inode), size, modification
// and status-change times. File times tick in steps of a few milliseconds, so a file changed
// within the last two seconds could change again without a new time: such a file is also
// compared byte for byte with the text that was parsed. A missing or unreadable file is not
// kept (each read sees it as it is).

#include <filesystem>

#include "platform/win/Profile.h"

namespace win {

// The parse of the file as it stands now; valid until the next call.
const Profile& ProfileAsItStands(const std::filesystem::path& file);

// Drops every kept parse (tests).
void ForgetKeptProfiles();

}  // namespace win
