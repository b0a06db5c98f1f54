/*
 * Judges pictures and fonts by their raw bytes: a picture by its header, closing mark and declared
 * size, a font by walking its table directory. Each length test in the font check comes before the
 * reads that depend on it, so their order must stay.
 */
#include "tools/content-check/FileContents.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/media/ImageSize.h"

namespace content {

namespace {

std::uint32_t bigEndian(const std::string& bytes, size_t at, int width) {
    std::uint32_t value = 0;
    // The cast matters where char is signed: a byte 0x80 would otherwise widen to 0xFFFFFF80 and
    // spoil the higher bits. Callers ensure that at + width lies within bytes.
    for (int i = 0; i < width; ++i) value = (value << 8) | static_cast<unsigned char>(bytes[at + size_t(i)]);
    return value;
}

}  // namespace

std::string pictureProblem(const std::string& bytes) {
    if (bytes.empty()) return "is empty";
    int width = 0, height = 0;
    const std::vector<std::uint8_t> data(bytes.begin(), bytes.end());
    if (!engine::readImageSize(data, &width, &height)) return "is not a PNG or JPEG picture";
    // The pixels follow the header; a picture cut short or garbled after it
    // has lost its closing mark (PNG's IEND chunk, JPEG's end-of-image).
    const bool png = bytes[0] == '\x89';
    // A PNG's closing chunk takes 12 bytes, so 32 tolerates a few stray bytes after it; min keeps
    // the subtraction below from wrapping on shorter files.
    const size_t tail = std::min<size_t>(bytes.size(), 32);
    const std::string end = bytes.substr(bytes.size() - tail);
    if (png ? end.find("IEND") == std::string::npos : end.find("\xFF\xD9") == std::string::npos)
        return "is cut short or garbled: its pixels do not end as a " + std::string(png ? "PNG" : "JPEG") +
               "'s do";
    // A side of 4096 passes, 4097 does not; at the limit the decoded picture takes 4096 x 4096 x 4
    // bytes, 64 MiB.
    if (width > kLargestPictureSide || height > kLargestPictureSide) {
        return "declares " + std::to_string(width) + " x " + std::to_string(height) +
               " pixels; a picture may have at most " + std::to_string(kLargestPictureSide) +
               " on a side (the game decodes it whole)";
    }
    return "";
}

std::string fontProblem(const std::string& bytes) {
    const std::string notAFont = "is not a font (a TrueType or OpenType file)";
    if (bytes.size() < 12) return notAFont;
    size_t directory = 0;
    if (bytes.compare(0, 4, "ttcf") == 0) {
        // A collection: the first font's directory is the one opened.
        if (bytes.size() < 16 || bigEndian(bytes, 8, 4) == 0) return notAFont;
        directory = bigEndian(bytes, 12, 4);
        // The first comparison keeps the unsigned subtraction from wrapping.
        if (directory > bytes.size() || bytes.size() - directory < 12) return notAFont;
    }
    const std::uint32_t version = bigEndian(bytes, directory, 4);
    if (version != 0x00010000 && bytes.compare(directory, 4, "true") != 0 &&
        bytes.compare(directory, 4, "OTTO") != 0)
        return notAFont;
    const std::uint32_t tables = bigEndian(bytes, directory + 4, 2);
    // The header takes 12 bytes and each table record 16: a directory at 0 with 10 tables needs
    // 172 bytes.
    if (tables == 0 || directory + 12 + size_t(tables) * 16 > bytes.size()) return notAFont;
    for (std::uint32_t i = 0; i < tables; ++i) {
        const size_t record = directory + 12 + size_t(i) * 16;
        // Summed in 64 bits, as 0xFFFFFFF0 + 0x20 would wrap to 0x10 in 32 bits and pass.
        const std::uint64_t offset = bigEndian(bytes, record + 8, 4);
        const std::uint64_t length = bigEndian(bytes, record + 12, 4);
        if (offset + length > bytes.size()) return notAFont;
    }
    return "";
}

}  // namespace content
