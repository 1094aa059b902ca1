#pragma once
// Little-endian fields of the binary spectrum forms, whatever the byte order of the machine.

#include <algorithm>
#include <bit>
#include <cstring>

template <typename T>
void PutLittle(unsigned char* out, T value) {
  std::memcpy(out, &value, sizeof(T));
  if constexpr (std::endian::native == std::endian::big) std::reverse(out, out + sizeof(T));
}

template <typename T>
T GetLittle(const unsigned char* in) {
  unsigned char raw[sizeof(T)];
  std::memcpy(raw, in, sizeof(T));
  if constexpr (std::endian::native == std::endian::big) std::reverse(raw, raw + sizeof(T));
  T value;
  std::memcpy(&value, raw, sizeof(T));
  return value;
}
