#pragma once
// The "Links" and "Programs" sections of the program INI file into ExternalLinks. The program
// only reads them: the user sets them by hand, and the INI writer keeps keys it does not know.
//
// [Links]  WebSite, MirrorSite, KnowledgeBase, IsotopeAbstracts, ContactMail, VersionServer1,
//          VersionServer2, VersionServer3, DownloadSite, FacilityMassTables, the rate links, the
//          nuclear-data pages and the calculators' pages
// [Programs]  <key> = program file, <key>_arguments, <key>_folder (OutsideProgramKey)

namespace win {
class Profile;
class ProfileKeys;
}  // namespace win

// Every key read is added to `known` (the keys the program INI file may hold).
void ReadExternalLinks(const win::Profile& profile, win::ProfileKeys& known);
