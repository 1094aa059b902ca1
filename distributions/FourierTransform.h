#pragma once
// Radix-2 Fourier transforms for the convolution of distributions: a forward transform of
// n real values (a fast Hartley transform turned into the complex spectrum, scaled by 1/n)
// and an unscaled in-place transform of n complex values whose direction is chosen by the
// twiddle table. n must be a power of two; the transforms refuse any other n (they return
// false and leave the data untouched).
// R. N. Bracewell, "The fast Hartley transform", Proc. IEEE 72 (1984) 1010.

#include <vector>

struct Complex {
  double re = 0;
  double im = 0;
  Complex() = default;
  Complex(double real, double imaginary) : re(real), im(imaginary) {}
};

inline Complex operator+(Complex a, Complex b) { return {a.re + b.re, a.im + b.im}; }
inline Complex operator-(Complex a, Complex b) { return {a.re - b.re, a.im - b.im}; }
inline Complex operator*(Complex a, Complex b) {
  return {a.re * b.re - a.im * b.im, a.re * b.im + a.im * b.re};
}
inline Complex Conjugate(Complex a) { return {a.re, -a.im}; }

bool IsPowerOfTwo(int n);
// The smallest power of two not below n (1 for n < 1).
int NextPowerOfTwo(int n);
// floor(log2 n) for n > 0, -1 otherwise.
int Log2Floor(int n);
// The lowest b bits of i in reverse order.
int BitReverse(int i, int b);

// w[k] = (cos ka, sin ka), wConj[k] = (cos ka, -sin ka), a = 2 pi / n with 2 pi carried to
// ten digits (6.283185307), which limits the complex transform to about 1e-10 relative.
void MakeTwiddles(std::vector<Complex>& w, std::vector<Complex>& wConj, int n);

// In place: y[j] = sum_k data[k] c^(jk) with c = Conjugate(table[1]); table w gives the
// forward direction e^(-2 pi i jk / n), wConj the inverse without the factor 1/n.
bool ComplexTransform(Complex* data, const Complex* table, int n);

// cosT[k], sinT[k] = cos, sin of k 2 pi / n for k = 0 ... n/4; pow2[j] = 2^j, j = 0 ... log2 n.
void MakeRealTransformTables(std::vector<double>& cosT, std::vector<double>& sinT,
                             std::vector<int>& pow2, int n);

// spectrum[k] = (1/n) sum_j x[j] e^(-2 pi i jk / n) for the n real values x (overwritten).
bool RealTransform(double* x, Complex* spectrum, const double* cosT, const double* sinT,
                   const int* pow2, int n);

// The tables of both transforms for one power-of-two n, made by the functions above once per n
// and thread (the convolutions of the transport use a handful of sizes again and again) and
// kept for the life of the thread. bitReversed[i] = BitReverse(i, log2 n), i = 0 ... n - 1.
struct FourierTables {
  std::vector<double> cosT;
  std::vector<double> sinT;
  std::vector<int> pow2;
  std::vector<Complex> w;
  std::vector<Complex> wConj;
  std::vector<int> bitReversed;
};
// n must be a power of two.
const FourierTables& FourierTablesFor(int n);
