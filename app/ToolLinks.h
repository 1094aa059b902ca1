#pragma once
// What the link and outside-program commands hand to the desktop: the argument list of a
// program setting, the addresses of the contact mail and of an isotope-discovery abstract.
// Nothing here goes through a shell; the texts are passed as they are.

#include <functional>
#include <filesystem>
#include <string>
#include <vector>

// Splits an argument setting at blanks; "..." keeps blanks inside one argument (the quotes go).
std::vector<std::string> SplitProgramArguments(const std::string& setting);

// "mailto:<address>?subject=ORSO%20-%20Version%2010.0.10".
std::string ContactMailAddress(const std::string& mail);

// The abstract of a nuclide: base, then "%02d-%s" with Z and the element's English name in
// lower case, then "/%d-%s-%d.pdf" with Z, the element symbol and A ("26-iron/26-Fe-56.pdf").
std::string IsotopeAbstractAddress(const std::string& base, int Z, int A, const std::string& symbol);

// How programs and addresses are started (tests record them instead).
struct DesktopLaunchers {
  std::function<bool(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                     const std::filesystem::path& folder)>
      startProgram;
  std::function<bool(const std::string& address)> openAddress;
};
// The launchers in use; SetDesktopLaunchers returns the previous ones (empty members: the
// desktop's own).
const DesktopLaunchers& Launchers();
DesktopLaunchers SetDesktopLaunchers(DesktopLaunchers launchers);
