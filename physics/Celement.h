#pragma once
// A nuclide: atomic number Z, neutron number N, mass number A = Z + N and ionic charge Q.
// Z = N = 0 is the empty nuclide, which stands for a gamma ("gamma").
// Nuclide codes: Z * 1000 + N, as in the nuclide database and the mass tables.

#include <cstdint>
#include <optional>
#include <string>

class Compound;

class Celement {
 public:
  // element flag 1: the object stands for an element, so a missing N (-1) follows the
  // standard atomic weight; 0: a specific nuclide.
  Celement(int Z = 0, int N = 0, int Q = -1, int elementFlag = 0);
  Celement(const Celement& other);
  // An element (flag 1) with Z and N of the compound's ingredient slot 0, Q = Z.
  explicit Celement(const Compound& compound);
  Celement& operator=(const Celement& other);
  virtual ~Celement() = default;

  // Z below 1 becomes 1 for an element, else 0; N follows the atomic weight first and is then
  // replaced by the given N when it is >= 0 (a specific nuclide with N < 0 gets N = 0);
  // Q is the given Q when above 0, else Z.
  void Set(int Z, int N, int Q);
  // From a nuclide code Z * 1000 + N; Q = Z.
  void SetFromCode(int code);
  void SetFromCompound(const Compound& compound);
  // Copies the element flag and the nuclide (no effect on self-assignment).
  void Assign(const Celement& other);

  // Reads a nuclide text such as "48Ca20", "ca" or "238U" up to the end of its line (NUL,
  // newline or ';'): mass number, element symbol, charge. The symbol's case is fixed in the
  // caller's text ("48ca20" becomes "48Ca20"). No symbol: hydrogen; no mass number, or one
  // below Z: the element's standard isotope; no charge, 0 or above Z: Q = Z.
  void ParseName(std::string& text);
  // Why a nuclide text names no nucleus (nothing when it names one), where ParseName would make
  // one unseen: no known element symbol (ParseName takes hydrogen, or the one-letter symbol the
  // text's letters begin with), a mass number of 0 (1H), one below Z (the element's standard
  // isotope) or the empty nuclide "gamma". A text without a mass number ("Ca") names the
  // standard isotope and is sound. oneLetterSymbols: whether the reader takes a one-letter
  // symbol without the blank after it ("12C" at the end of the text), as ParseName does and
  // Creglage's does not. After the symbol stands nothing or the ionic charge, from 1 to Z, with
  // or without "+" ("48Ca20+"); with stageCharges, one such charge per charge-changing stage
  // ("42S 16+15+"). A charge above Z, below 1 or followed by other text is a fault, which
  // ParseName would take as Z.
  static std::optional<std::string> NucleusTextFault(std::string text, bool oneLetterSymbols, bool stageCharges);

  int GetZ() const { return Z_; }
  int GetN() const { return N_; }
  int GetAInt() const { return A_; }
  int GetQ() const { return Q_; }
  double GetZAsReal() const { return Z_; }
  double GetNAsReal() const { return N_; }
  double GetAReal() const { return A_; }
  double GetQAsDouble() const { return Q_; }
  void SetQFromDouble(double q) { Q_ = static_cast<int>(q); }
  // Z * 1000 + N.
  int GetCode() const { return Z_ * 1000 + N_; }
  double GetAtomicWeight() const { return atomicWeight_; }
  int GetElementFlag() const { return elementFlag_; }
  void SetElementFlag(int flag) { elementFlag_ = static_cast<std::uint8_t>(flag != 0); }
  // 2 * (Z mod 2) + (N mod 2): 0 even-even, 1 even Z odd N, 2 odd Z even N, 3 odd-odd.
  int GetParityClass() const { return parityClass_; }

  bool IsEmpty() const { return Z_ == 0 && N_ == 0; }
  bool IsOddZ() const { return Z_ % 2 != 0; }
  bool IsOddN() const { return N_ % 2 != 0; }
  bool IsEvenZ() const { return Z_ % 2 == 0; }
  bool IsEvenN() const { return N_ % 2 == 0; }
  // Same Z and A.
  bool IsSameNuclide(const Celement& other) const;
  bool IsNuclide(int A, int Z) const { return A_ == A && Z_ == Z; }
  // Same Z, A and Q.
  bool IsSameNuclideAndCharge(const Celement& other) const;
  // The same nuclide as the global projectile.
  bool IsBeam() const;

  // Stores the weight [u]; N becomes the nearest whole number of (weight - Z), a fraction of
  // exactly 0.5 rounding down; a weight not above Z becomes Z with N = 0.
  void SetAtomicWeight(double weight);

  // Display name. code = 10 t + m: t >= 1 the raised form of plots ("$48$Ca$20+$"), m = 0 mass
  // number and symbol ("48Ca"), m > 0 with the charge ("48Ca20+"), m = 7 the symbol alone
  // ("Ca"). A one-letter symbol loses its blank unless keepBlank. suffix 0..11 (long tag
  // "_ProjFrag") or 100..111 (short tag "$FA$") names a mechanism, 777 appends "[beam]".
  virtual std::string GetName(int code, int keepBlank = 0, int suffix = -1) const;

  // Masses from the mass-excess table [MeV] and [u]; zero for the empty nuclide.
  double GetMassExcess(int wantError = 0) const;
  double GetAtomicMass() const;
  // Mass [u] of the ion with q electrons removed (q clamped to 0..Z).
  double GetIonMass(int q) const;
  double GetIonMassAtQ() const { return GetIonMass(Q_); }
  double GetBareIonMass() const { return GetIonMass(Z_); }

 protected:
  // The element code, with its blank unless removed ("Ca", "H" or "H ").
  std::string SymbolText(int keepBlank) const;
  // Appends the mechanism tag of a name suffix (see GetName).
  static void AppendMechanismTag(std::string& name, int suffix);

 private:
  // A and the parity class after a change of Z or N.
  void UpdateMassNumber();

  std::int32_t Z_ = 0;
  std::int32_t N_ = 0;
  std::int32_t A_ = 0;
  std::int32_t Q_ = 0;
  double atomicWeight_ = 1.0;
  std::uint8_t elementFlag_ = 0;
  std::int32_t parityClass_ = 0;
};
