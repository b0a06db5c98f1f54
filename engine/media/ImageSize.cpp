#include "engine/media/ImageSize.h"

#include <cstddef>

namespace engine {
namespace {

unsigned bigEndian(const std::vector<uint8_t>& bytes, std::size_t at, int length) {
    unsigned value = 0;
    for (int i = 0; i < length; ++i) value = (value << 8) | bytes[at + std::size_t(i)];
    return value;
}

bool accept(unsigned wide, unsigned high, int* width, int* height) {
    // Past this, the int sizes the engine uses would overflow.
    constexpr unsigned kLargestSide = 1u << 30;
    if (wide == 0 || high == 0 || wide > kLargestSide || high > kLargestSide) return false;
    *width = int(wide);
    *height = int(high);
    return true;
}

// The signature, then the first chunk, which must be IHDR: its data opens
// with the width and height.
bool readPngSize(const std::vector<uint8_t>& bytes, int* width, int* height) {
    static constexpr uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (bytes.size() < 24) return false;
    for (std::size_t i = 0; i < sizeof kSignature; ++i) {
        if (bytes[i] != kSignature[i]) return false;
    }
    if (bytes[12] != 'I' || bytes[13] != 'H' || bytes[14] != 'D' || bytes[15] != 'R') return false;
    return accept(bigEndian(bytes, 16, 4), bigEndian(bytes, 20, 4), width, height);
}

// Segments after the start marker until a start-of-frame one, whose data
// holds the precision, then the height and the width.
bool readJpegSize(const std::vector<uint8_t>& bytes, int* width, int* height) {
    if (bytes.size() < 4 || bytes[0] != 0xFF || bytes[1] != 0xD8) return false;
    std::size_t at = 2;
    while (at + 4 <= bytes.size()) {
        if (bytes[at] != 0xFF) return false;
        const uint8_t marker = bytes[at + 1];
        if (marker == 0xFF) {  // fill byte
            ++at;
            continue;
        }
        const unsigned length = bigEndian(bytes, at + 2, 2);
        if (length < 2) return false;
        const bool startOfFrame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (startOfFrame) {
            if (length < 7 || at + 9 > bytes.size()) return false;
            return accept(bigEndian(bytes, at + 7, 2), bigEndian(bytes, at + 5, 2), width, height);
        }
        if (marker == 0xD9 || marker == 0xDA) return false;  // end, or the pixels, before any frame
        at += 2 + length;
    }
    return false;
}

}  // namespace

bool readImageSize(const std::vector<uint8_t>& bytes, int* width, int* height) {
    return readPngSize(bytes, width, height) || readJpegSize(bytes, width, height);
}

}  // namespace engine
