#include "engine/media/TurnedImage.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>

namespace engine {
namespace {

// Sines and cosines of quarter turns come out as exact 0 and 1, so that a
// quarter turn copies pixels rather than blending neighbours.
double snapped(double value) {
    const double rounded = std::round(value);
    return std::abs(value - rounded) < 1e-9 ? rounded : value;
}

struct Premultiplied {
    double r = 0, g = 0, b = 0, a = 0;
};

Premultiplied texel(const Image& image, int x, int y) {
    if (x < 0 || y < 0 || x >= image.width || y >= image.height) return {};
    const uint8_t* p = &image.pixels[(std::size_t(y) * std::size_t(image.width) + std::size_t(x)) * 4];
    const double alpha = p[3] / 255.0;
    return {p[0] * alpha, p[1] * alpha, p[2] * alpha, double(p[3])};
}

// Blending straight-alpha neighbours would darken the edges of a picture on
// transparent pixels: the blend is made on colours weighted by alpha.
Color4B sample(const Image& image, double x, double y) {
    const int x0 = int(std::floor(x));
    const int y0 = int(std::floor(y));
    const double fx = x - x0;
    const double fy = y - y0;
    Premultiplied sum;
    const auto add = [&](int px, int py, double weight) {
        if (weight == 0) return;
        const Premultiplied t = texel(image, px, py);
        sum.r += t.r * weight;
        sum.g += t.g * weight;
        sum.b += t.b * weight;
        sum.a += t.a * weight;
    };
    add(x0, y0, (1 - fx) * (1 - fy));
    add(x0 + 1, y0, fx * (1 - fy));
    add(x0, y0 + 1, (1 - fx) * fy);
    add(x0 + 1, y0 + 1, fx * fy);
    if (sum.a < 0.5) return {0, 0, 0, 0};
    const double unweight = 255.0 / sum.a;
    const auto channel = [](double v) { return uint8_t(std::clamp(std::lround(v), 0L, 255L)); };
    return {channel(sum.r * unweight), channel(sum.g * unweight), channel(sum.b * unweight), channel(sum.a)};
}

// The image without the transparent margins it has on both opposite sides,
// taken off equally, so that its centre stays its centre: what a sprite
// draws costs by its area, and a turned picture's corners are mostly empty.
Image trimmedAboutCentre(const Image& image) {
    int left = image.width, right = image.width, top = image.height, bottom = image.height;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            if (image.at(x, y).a == 0) continue;
            left = std::min(left, x);
            right = std::min(right, image.width - 1 - x);
            top = std::min(top, y);
            bottom = std::min(bottom, image.height - 1 - y);
        }
    }
    if (left == image.width) return image;  // nothing shows: keep the size
    const int marginX = std::min(left, right);
    const int marginY = std::min(top, bottom);
    if (marginX == 0 && marginY == 0) return image;
    Image trimmed(image.width - 2 * marginX, image.height - 2 * marginY);
    for (int y = 0; y < trimmed.height; ++y) {
        for (int x = 0; x < trimmed.width; ++x) trimmed.set(x, y, image.at(x + marginX, y + marginY));
    }
    return trimmed;
}

}  // namespace

Image turnedImage(const Image& source, float degreesClockwise) {
    if (source.empty()) return {};
    const double radians = double(degreesClockwise) * std::numbers::pi / 180.0;
    const double cosine = snapped(std::cos(radians));
    const double sine = snapped(std::sin(radians));
    // Rounded first so that float noise never adds a row of nothing.
    const auto side = [](double extent) {
        return std::max(1, int(std::ceil(std::round(extent * 1e6) / 1e6)));
    };
    const int width = side(std::abs(cosine) * source.width + std::abs(sine) * source.height);
    const int height = side(std::abs(sine) * source.width + std::abs(cosine) * source.height);
    Image turned(width, height);
    const double sourceCentreX = source.width / 2.0;
    const double sourceCentreY = source.height / 2.0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Rows run down, so a clockwise turn as seen is (c -s; s c); its
            // inverse finds where each copied pixel comes from.
            const double dx = x + 0.5 - width / 2.0;
            const double dy = y + 0.5 - height / 2.0;
            const double sx = cosine * dx + sine * dy + sourceCentreX - 0.5;
            const double sy = -sine * dx + cosine * dy + sourceCentreY - 0.5;
            turned.set(x, y, sample(source, sx, sy));
        }
    }
    return trimmedAboutCentre(turned);
}

}  // namespace engine
