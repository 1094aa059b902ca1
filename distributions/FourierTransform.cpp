#include "distributions/FourierTransform.h"

#include <array>
#include <cmath>
#include <memory>
#include <utility>

bool IsPowerOfTwo(int n) { return n > 0 && (n & (n - 1)) == 0; }

int NextPowerOfTwo(int n) {
  int p = 1;
  while (p < n) p *= 2;
  return p;
}

int Log2Floor(int n) {
  if (n <= 0) return -1;
  int b = -1;
  while (n > 0) {
    n >>= 1;
    ++b;
  }
  return b;
}

int BitReverse(int i, int b) {
  int reversed = 0;
  for (int bit = 0; bit < b; ++bit) {
    reversed = (reversed << 1) | (i & 1);
    i >>= 1;
  }
  return reversed;
}

void MakeTwiddles(std::vector<Complex>& w, std::vector<Complex>& wConj, int n) {
  const double a = 6.283185307 / n;
  w.resize(n);
  wConj.resize(n);
  for (int k = 0; k < n; ++k) {
    w[k] = {std::cos(k * a), std::sin(k * a)};
    wConj[k] = Conjugate(w[k]);
  }
}

const FourierTables& FourierTablesFor(int n) {
  // One slot per power of two, filled on first use.
  thread_local std::array<std::unique_ptr<FourierTables>, 32> slots;
  std::unique_ptr<FourierTables>& slot = slots[static_cast<std::size_t>(Log2Floor(n))];
  if (!slot) {
    slot = std::make_unique<FourierTables>();
    MakeRealTransformTables(slot->cosT, slot->sinT, slot->pow2, n);
    MakeTwiddles(slot->w, slot->wConj, n);
    const int b = Log2Floor(n);
    slot->bitReversed.resize(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) slot->bitReversed[static_cast<std::size_t>(i)] = BitReverse(i, b);
  }
  return *slot;
}

bool ComplexTransform(Complex* data, const Complex* table, int n) {
  if (!IsPowerOfTwo(n)) return false;
  const int b = Log2Floor(n);
  const int* reversed = FourierTablesFor(n).bitReversed.data();
  // Butterflies with twiddles in bit-reversed order; the result comes out bit-reversed.
  int half = n / 2;
  int shift = b - 1;
  for (int stage = 0; stage < b; ++stage) {
    for (int block = 0; block < n; block += 2 * half) {
      for (int i = block; i < block + half; ++i) {
        const Complex t = Conjugate(table[reversed[i >> shift]]);
        const Complex u = t * data[i + half];
        data[i + half] = data[i] - u;
        data[i] = data[i] + u;
      }
    }
    --shift;
    half /= 2;
  }
  for (int i = 1; i < n; ++i) {
    const int r = reversed[i];
    if (r < i) std::swap(data[i], data[r]);
  }
  return true;
}

void MakeRealTransformTables(std::vector<double>& cosT, std::vector<double>& sinT,
                             std::vector<int>& pow2, int n) {
  const double step = 2 * 3.14159265358979323846 / n;
  cosT.resize(n / 4 + 1);
  sinT.resize(n / 4 + 1);
  for (int k = 0; k <= n / 4; ++k) {
    cosT[k] = std::cos(k * step);
    sinT[k] = std::sin(k * step);
  }
  const int m = Log2Floor(n);
  pow2.resize(m + 1 > 0 ? m + 1 : 0);
  for (int j = 0; j <= m; ++j) pow2[j] = 1 << j;
}

bool RealTransform(double* x, Complex* spectrum, const double* cosT, const double* sinT,
                   const int* pow2, int n) {
  if (!IsPowerOfTwo(n)) return false;
  const int m = Log2Floor(n);
  if (m > 1) {
    const int* reversed = FourierTablesFor(n).bitReversed.data();
    for (int i = 1; i < n; ++i) {
      const int r = reversed[i];
      if (r < i) std::swap(x[i], x[r]);
    }
  }
  // Hartley transform, decimation in time: blocks of 2 and 4 first, then 8, 16, ...
  for (int i = 0; i + 1 < n; i += 2) {
    const double a = x[i];
    const double b = x[i + 1];
    x[i] = a + b;
    x[i + 1] = a - b;
  }
  if (m != 1) {
    for (int i = 0; i + 3 < n; i += 4) {
      const double a = x[i], b = x[i + 1], c = x[i + 2], d = x[i + 3];
      x[i] = a + c;
      x[i + 1] = b + d;
      x[i + 2] = a - c;
      x[i + 3] = b - d;
    }
  }
  for (int stage = 2; stage < m; ++stage) {
    const int half = 1 << stage;          // L: half the block length
    const int tableStep = pow2[m - stage - 1];
    for (int i = 0; i < n; i += 2 * half) {
      const double first = x[i];
      const double second = x[i + half];
      x[i] = first + second;
      x[i + half] = first - second;
      // Points j and j' = mirror of j in the half block share one pair of table values;
      // for j = j' (k = n/4) both updates give the same numbers.
      for (int k = tableStep, j = i + 1, jMirror = i + half - 1; k <= n / 4;
           k += tableStep, ++j, --jMirror) {
        const double xj = x[j], xjUpper = x[j + half];
        const double xm = x[jMirror], xmUpper = x[jMirror + half];
        const double c = xmUpper * sinT[k] + xjUpper * cosT[k];
        const double s = xjUpper * sinT[k] - xmUpper * cosT[k];
        x[j] = xj + c;
        x[j + half] = xj - c;
        x[jMirror] = xm + s;
        x[jMirror + half] = xm - s;
      }
    }
  }
  // Hartley values H[k] = C[k] + S[k] to the Fourier spectrum C[k] - i S[k], scaled by 1/n.
  x[0] /= n;
  spectrum[0] = {x[0], 0};
  for (int k = 1; k <= n / 2; ++k) {
    const double h = x[k] / n;
    const double hMirror = x[n - k] / n;
    spectrum[k] = {(hMirror + h) / 2, (hMirror - h) / 2};
    x[k] = h;
    x[n - k] = hMirror;
  }
  for (int k = n / 2 + 1; k < n; ++k) spectrum[k] = Conjugate(spectrum[n - k]);
  return true;
}
