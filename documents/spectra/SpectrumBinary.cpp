// Rows of the binary forms. The TORVA form cuts its data into blocks of 2048 bytes, each
// followed by 2 filler bytes; the caller's block position carries the place in the current
// block from one row to the next.

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>

#include "documents/spectra/LittleEndian.h"
#include "documents/spectra/SpectrumFiles.h"
#include "documents/spectra/TextLines.h"
#include "platform/win/WriteFailure.h"

namespace {

constexpr int kBlockBytes = 2048;
constexpr int kFillerBytes = 2;

// One read or write call may move fewer bytes than asked, so the loop goes on from done until
// count bytes are through. End of file before that is a failure when reading, and a count of 0
// succeeds without touching the handle.
bool Transfer(int handle, unsigned char* data, int count, bool writing) {
  int done = 0;
  while (done < count) {
    const auto n = writing ? ::write(handle, data + done, count - done)
                           : ::read(handle, data + done, count - done);
    if (n == 0 && writing) errno = ENOSPC;  // nothing taken: the device is full
    if (n <= 0) return false;
    done += static_cast<int>(n);
  }
  return true;
}

// Moves byteCount bytes between data and the held file; the bytes moved (fillers included)
// or -1.
int MovePieces(win::HWND owner, G_spectre& spectrum, unsigned char* data, int byteCount,
               int& blockPosition, bool writing) {
  const int handle = spectrum.GetHandle();
  // A text form's header reader gives kSpectrumOk instead of a file descriptor, and that value may
  // be stored as the handle; it is turned away here so that it is not used as descriptor 777.
  if (handle < 0 || handle == kSpectrumOk || byteCount < 0) {
    ShowSpectrumError(owner, "Reading error!");
    return -1;
  }
  int done = 0, moved = 0;
  while (done < byteCount) {
    int piece = byteCount - done;
    bool filler = false;
    if (spectrum.IsTorva()) {
      // A piece that just fills the block leaves blockPosition at 2048 and moves no filler yet;
      // the next call with data then starts with an empty piece and the filler. With position 2000
      // and 100 bytes, 48 bytes go first, then the 2 fillers, then 52 bytes, so the position ends
      // at 52 and the result is 102.
      if (blockPosition + piece < kBlockBytes + 1) {
        blockPosition += piece;
      } else {
        piece = kBlockBytes - blockPosition;
        blockPosition = 0;
        filler = true;
      }
    }
    // Zeros go out when writing; when reading, the filler lands here and is dropped, so data stays
    // contiguous.
    unsigned char fillers[kFillerBytes] = {0, 0};
    if (!Transfer(handle, data + done, piece, writing) ||
        (filler && !Transfer(handle, fillers, kFillerBytes, writing))) {
      if (!writing) {
        ShowSpectrumError(owner, "Reading error!");
        return -1;
      }
      win::NoteWriteFailure(spectrum.GetFileNameString(), errno);
      ShowSpectrumError(owner, win::WriteFailureText("Reading error!", spectrum.GetFileNameString()).c_str());
      return -1;
    }
    done += piece;
    moved += piece + (filler ? kFillerBytes : 0);
  }
  return moved;
}

// The stored value i of the raw bytes as a double.
double StoredValue(const unsigned char* raw, int kind, int i) {
  // Double is the common type because it holds 16-bit and 32-bit integers and floats without loss.
  // A kind not listed is taken as 8-byte reals.
  switch (kind) {
    case kKindWord: return GetLittle<std::int16_t>(raw + 2 * i);
    case kKindLong: return GetLittle<std::int32_t>(raw + 4 * i);
    case kKindFloat: return GetLittle<float>(raw + 4 * i);
    default: return GetLittle<double>(raw + 8 * i);
  }
}

// NaN has to go first, since clamp lets it through and its cast to an integer is undefined. The
// cast cuts towards zero: -2.7 gives -2, and 3e9 gives 2147483647.
std::int32_t SaturateToInt(double value) {
  if (std::isnan(value)) return 0;
  return static_cast<std::int32_t>(std::clamp(value, -2147483648.0, 2147483647.0));
}

// Fetches the whole piece into raw before converting, so a failed read leaves out untouched.
template <typename Out, typename Convert>
int ReadRow(win::HWND owner, G_spectre& spectrum, Out* out, unsigned char* raw, int byteCount,
            int& blockPosition, Convert convert) {
  const int moved = MovePieces(owner, spectrum, raw, byteCount, blockPosition, false);
  if (moved < 0) return -1;
  // The count comes from byteCount and not from moved, which also includes fillers that never
  // reach raw.
  const int count = byteCount / spectrum.GetBytesPerValue();
  for (int i = 0; i < count; ++i) out[i] = convert(StoredValue(raw, spectrum.GetKind(), i));
  return moved;
}

}  // namespace

int ReadBinaryRowFloat(win::HWND owner, G_spectre& spectrum, float* out, unsigned char* raw,
                       int byteCount, int& blockPosition) {
  return ReadRow(owner, spectrum, out, raw, byteCount, blockPosition,
                 [](double v) { return static_cast<float>(v); });
}

int ReadBinaryRowShort(win::HWND owner, G_spectre& spectrum, std::int16_t* out,
                       unsigned char* raw, int byteCount, int& blockPosition) {
  return ReadRow(owner, spectrum, out, raw, byteCount, blockPosition,
                 [](double v) { return SaturateToShort(v); });
}

int ReadBinaryRowInt(win::HWND owner, G_spectre& spectrum, std::int32_t* out,
                     unsigned char* raw, int byteCount, int& blockPosition) {
  return ReadRow(owner, spectrum, out, raw, byteCount, blockPosition,
                 [](double v) { return SaturateToInt(v); });
}

int WriteBinaryRow(win::HWND owner, G_spectre& spectrum, const float* values,
                   unsigned char* raw, int byteCount, int& blockPosition) {
  // The values are first packed into raw, which must hold byteCount bytes, and then go out in one
  // call, so the block arithmetic is the same as for reading.
  const int count = byteCount / spectrum.GetBytesPerValue();
  for (int i = 0; i < count; ++i) {
    switch (spectrum.GetKind()) {
      case kKindWord: PutLittle(raw + 2 * i, SaturateToShort(values[i])); break;
      case kKindLong: PutLittle(raw + 4 * i, SaturateToInt(values[i])); break;
      case kKindFloat: PutLittle(raw + 4 * i, values[i]); break;
      default: PutLittle(raw + 8 * i, static_cast<double>(values[i])); break;
    }
  }
  return MovePieces(owner, spectrum, raw, byteCount, blockPosition, true);
}
