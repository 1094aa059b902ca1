#include "physics/ElementNames.h"

#include <array>

namespace {

constexpr std::array<std::string_view, 119> kNames = {
    "Neutron",      "Hydrogen",     "Helium",      "Lithium",     "Beryllium",   "Boron",
    "Carbon",       "Nitrogen",     "Oxygen",      "Fluorine",    "Neon",        "Sodium",
    "Magnesium",    "Aluminium",    "Silicon",     "Phosphorus",  "Sulfur",      "Chlorine",
    "Argon",        "Potassium",    "Calcium",     "Scandium",    "Titanium",    "Vanadium",
    "Chromium",     "Manganese",    "Iron",        "Cobalt",      "Nickel",      "Copper",
    "Zinc",         "Gallium",      "Germanium",   "Arsenic",     "Selenium",    "Bromine",
    "Krypton",      "Rubidium",     "Strontium",   "Yttrium",     "Zirconium",   "Niobium",
    "Molybdenum",   "Technetium",   "Ruthenium",   "Rhodium",     "Palladium",   "Silver",
    "Cadmium",      "Indium",       "Tin",         "Antimony",    "Tellurium",   "Iodine",
    "Xenon",        "Caesium",      "Barium",      "Lanthanum",   "Cerium",      "Praseodymium",
    "Neodymium",    "Promethium",   "Samarium",    "Europium",    "Gadolinium",  "Terbium",
    "Dysprosium",   "Holmium",      "Erbium",      "Thulium",     "Ytterbium",   "Lutetium",
    "Hafnium",      "Tantalum",     "Tungsten",    "Rhenium",     "Osmium",      "Iridium",
    "Platinum",     "Gold",         "Mercury",     "Thallium",    "Lead",        "Bismuth",
    "Polonium",     "Astatine",     "Radon",       "Francium",    "Radium",      "Actinium",
    "Thorium",      "Protactinium", "Uranium",     "Neptunium",   "Plutonium",   "Americium",
    "Curium",       "Berkelium",    "Californium", "Einsteinium", "Fermium",     "Mendelevium",
    "Nobelium",     "Lawrencium",   "Rutherfordium", "Dubnium",   "Seaborgium",  "Bohrium",
    "Hassium",      "Meitnerium",   "Darmstadtium", "Roentgenium", "Copernicium", "Nihonium",
    "Flerovium",    "Moscovium",    "Livermorium", "Tennessine",  "Oganesson",
};

}  // namespace

std::string_view ElementFullName(int Z) {
  if (Z < 0 || Z >= static_cast<int>(kNames.size())) return " ";
  return kNames[static_cast<std::size_t>(Z)];
}
