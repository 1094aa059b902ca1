#pragma once
// Display names of the fragment velocity, momentum-width, separation-energy and fragmentation
// cross-section models, indexed by their settings codes. A code outside the table gives "".

#include <array>
#include <string_view>

// "Velocity", "Method" 0 to 5.
inline constexpr std::array<std::string_view, 6> VelocityModelNames{
    "Constant",        "Calculation(Borrel)",  "Calculation(Rami)",
    "Convolution",     "from 2-body reaction", "Calculation(DJM)"};

// "Momentum", "Method" 0 to 3.
inline constexpr std::array<std::string_view, 4> MomentumWidthModelNames{
    "[0] Goldhaber", "[1] Morrissey", "[2] Friedman", "[3] Convolution"};

// "Convolution", "Method" 0 to 2: the way the separation energy of the exponential is taken.
inline constexpr std::array<std::string_view, 3> SeparationEnergyModeNames{"Qg", "dSurface",
                                                                           "Qg+Surface"};

// "Mechanism", "CrossSection" 0 to 4.
inline constexpr std::array<std::string_view, 5> FragmentationCrossSectionModelNames{
    "0 - Abrasion-Ablation (Gaimard, Schmidt, Nucl. Phys. A 531 (1991) 709)",
    "1 - EPAX 1.00 (Suemmerer et al., Phys. Rev. C 42 (1990) 2546)",
    "2 - EPAX 2.15 (Suemmerer, Blank, Phys. Rev. C 61 (2000) 034607)",
    "3 - EPAX 2.15 + user modifications",
    "4 - EPAX 3.1a (Suemmerer, Phys. Rev. C 86 (2012) 014601)"};

// The name of code in a table; "" outside it.
template <std::size_t N>
constexpr std::string_view ModelName(const std::array<std::string_view, N>& names, int code) {
  return code >= 0 && static_cast<std::size_t>(code) < N ? names[static_cast<std::size_t>(code)]
                                                         : std::string_view{};
}
