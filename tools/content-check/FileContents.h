#pragma once
// What the checker makes of a picture's or a font's bytes, without decoding
// them: whether the game can draw the picture at a bounded cost, whether the
// font is a font at all. Plain functions; "" means fine, otherwise a phrase
// that follows the file's name in a report.
#include <string>

namespace content {

// The largest side a content picture may have: the game decodes a picture
// whole, four bytes a pixel, so a small file declaring a huge size (a
// decompression bomb) would cost it gigabytes. Shipped ones are at most the
// 750 x 1334 screen.
inline constexpr int kLargestPictureSide = 4096;

// "is empty", "is not a PNG or JPEG picture", "declares 16000 x 16000
// pixels; ..." or "".
[[nodiscard]] std::string pictureProblem(const std::string& bytes);
// "is not a font (a TrueType or OpenType file)" or "": the header and the
// table directory must be an sfnt's, each table lying inside the file.
[[nodiscard]] std::string fontProblem(const std::string& bytes);

}  // namespace content
