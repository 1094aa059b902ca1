#pragma once
// The program's random-number generators: the minimal standard multiplicative generator
// (Park and Miller, Commun. ACM 31 (1988) 1192) with Schrage's factorisation and an XOR mask
// on the stored seed, and the samplers built on it. Gaussian draws use the sum of twelve
// uniform numbers minus six, the method of the whole program; NormalRandom makes that sum an
// exact Gaussian where its far tails count.

#include <cstdint>

struct RandomGeneratorState {
  std::int32_t seed = 13;    // 13 at program start
  int drawCount = 0;         // draws since the last seeding from the clock
  std::uint32_t seed15 = 1;  // state of the 15-bit generator (1 at program start)
};

extern RandomGeneratorState RandomGenerator;

// Seed 13 and no draws, as at program start.
void ResetRandomGenerator();
// Seeds from the clock: (hour * 60 + minute) * 60 + second + hundredths of the time of day.
void SeedRandom();
// Sets the seed directly (tests and reproducible runs); the draw counter restarts.
void SetRandomSeed(std::int32_t seed);

// Sets the state of the 15-bit generator.
void SetRandom15Seed(std::uint32_t seed);

// Every draw below comes from the current random source (numerics/RandomSource.h).
// The next uniform number in (0, 1). Every 10,000,000 draws the program's own generator
// reseeds itself from the clock.
double UniformRandom();
// The next number 0..32767 of the 15-bit generator.
int Random15();

// mean + sigma * (sum of 12 uniform numbers - 6); the mean itself when sigma is not above 0.
double GaussRandom(double mean, double sigma);
// A Gaussian draw cut at |limit| from the mean; a limit below 0.1 sigma is taken as one sigma.
double TruncatedGaussRandom(double mean, double sigma, double limit);

// A Gaussian draw to its farthest tails: the same twelve uniform numbers as GaussRandom, their
// sum carried through its own distribution function onto the Gaussian's (the sum alone holds
// 0.90 of a Gaussian's share beyond 2.5 sigma, 0.52 beyond 3.5, 0.27 beyond 4 and none beyond
// 6). For the draws whose far tails a separator selects: the beam's profile and the momentum
// the reaction gives. The mean itself when sigma is not above 0.
double NormalRandom(double mean, double sigma);
// Two of NormalRandom's half-Gaussians, of widths |left| and |right| with the same peak height:
// a side is chosen with probability proportional to its width.
double AsymmetricNormalRandom(double mean, double left, double right);

// Isotropic polar angle acos(2u - 1) and uniform azimuth 2 pi u [rad].
double RandomPolarAngle();
double RandomAzimuth();

// A point in (type 1: uniform inside), around (type 2: Gaussian radius around R with sigma)
// or on (any other type) a sphere of radius R, in an isotropic direction; returns the radius.
double RandomPointInSphere(int type, double radius, double& x, double& y, double& z,
                           double sigma);
// The same for a disk with a uniform azimuth.
void RandomPointInDisk(int type, double radius, double& x, double& y, double sigma);
// Type 1: a point uniform inside the rectangle [xa, xb] x [ya, yb]. Other types: a point on
// its outline (side chosen uniformly: bottom, top, left, right), which type 2 then smears with
// Gaussians of sigmaX and sigmaY. Bounds are ordered; equal bounds are widened by 0.1.
void RandomPointOnRectangle(int type, double xa, double xb, double ya, double yb, double& x,
                            double& y, double sigmaX, double sigmaY);
