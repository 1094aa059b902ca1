/*
 * Fills the global link record from two sections of the INI profile. The record is reset first,
 * and then each entry is read through a LinkSection, which notes the key as known and fetches its
 * value in the same call.
 */
#include "documents/startup/ExternalLinksFile.h"

#include <string>

#include "platform/win/Profile.h"
#include "settings/ExternalLinks.h"

namespace {

constexpr std::size_t kLongestValue = 1024;

// The keys of one section, each recorded as known as it is read.
class LinkSection {
 public:
  // Keeps references and the bare section pointer, so all three arguments must outlive the object.
  LinkSection(const win::Profile& profile, win::ProfileKeys& known, const char* section)
      : profile_(profile), known_(known), section_(section) {}
  std::string operator()(const std::string& key, const std::string& defaultValue = {}) const {
    known_.Add(section_, key);
    return profile_.GetString(section_, key, defaultValue, kLongestValue);
  }

 private:
  const win::Profile& profile_;
  win::ProfileKeys& known_;
  const char* section_;
};

}  // namespace

void ReadExternalLinks(const win::Profile& profile, win::ProfileKeys& known) {
  // Has to come first: the program arguments below take the values left by the reset as their
  // defaults.
  ResetExternalLinks();
  ExternalLinksRecord& links = ExternalLinks;
  const LinkSection link(profile, known, "Links");
  links.webSite = link("WebSite");
  links.mirrorSite = link("MirrorSite");
  links.knowledgeBase = link("KnowledgeBase");
  links.isotopeAbstracts = link("IsotopeAbstracts");
  links.contactMail = link("ContactMail");
  // The keys count from 1, so index 0 is read from VersionServer1.
  for (std::size_t i = 0; i < links.versionServers.size(); ++i)
    links.versionServers[i] = link("VersionServer" + std::to_string(i + 1));
  links.downloadSite = link("DownloadSite");
  links.facilityMassTables = link("FacilityMassTables");
  for (int k = 0; k < kRateLinkCount; ++k) links.rateLinks[k] = link(RateLinkKey(static_cast<RateLink>(k)));
  links.fusionTheorySite = link("FusionTheorySite");
  links.ionisationEnergies = link("IonisationEnergies");
  links.threeBodyKinematics = link("ThreeBodyKinematics");
  for (int k = 0; k < kNuclidePageCount; ++k)
    links.nuclidePages[k] = link(NuclidePageKey(static_cast<NuclidePage>(k)));
  const LinkSection programs(profile, known, "Programs");
  for (int p = 0; p < kOutsideProgramCount; ++p) {
    const std::string key = OutsideProgramKey(static_cast<OutsideProgram>(p));
    OutsideProgramSetting& program = links.programs[p];
    program.command = programs(key);
    // Without this key the arguments keep their reset value, whereas the command and the folder
    // default to empty text.
    program.arguments = programs(key + "_arguments", program.arguments);
    program.folder = programs(key + "_folder");
  }
}
