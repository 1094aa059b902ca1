#pragma once
// The full English names of the elements, by Z.

#include <string_view>

// "Neutron" for Z = 0, "Hydrogen" for 1 ... "Oganesson" for 118; a blank beyond that and
// below 0.
std::string_view ElementFullName(int Z);
