#pragma once
// The classes of the source tree that derive, directly or through others, from a given class:
// read from the class declarations of the headers and sources, so that a test can ask for every
// dialog and window class of the program.

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

// Each class declared in the files under the folders, with its base classes (without template
// arguments and namespaces).
std::map<std::string, std::vector<std::string>> DeclaredClasses(const std::filesystem::path& root,
                                                                const std::vector<std::string>& folders);

// The classes of `classes` that derive from `base`, not `base` itself.
std::set<std::string> DerivedClasses(const std::map<std::string, std::vector<std::string>>& classes,
                                     const std::string& base);
