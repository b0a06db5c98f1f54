/*
 * Folds integers, strings and rounded floats into one running FNV-1a hash. Everything ends up in
 * addInteger() or addString(), which mix in one byte at a time, so the result depends on the order
 * of the calls as well as on the values. The tree walk and the save entries feed the same state,
 * and two runs compare equal only if they add the same things in the same sequence.
 */
#include "tests/scenes/DrawStateHash.h"

#include <cmath>

#include "engine/io/SaveStore.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

namespace scenes {
namespace {

constexpr float kMatrixSteps = 1024;
constexpr float kPointSteps = 64;

}  // namespace

// Takes the bytes by shifting, lowest first, so the result does not depend on the machine's byte
// order.
void DrawStateHash::addInteger(std::int64_t value) {
    auto bits = static_cast<std::uint64_t>(value);
    for (int byte = 0; byte < 8; ++byte) {
        hash_ ^= (bits >> (8 * byte)) & 0xffu;
        hash_ *= 1099511628211ull;  // FNV-1a prime
    }
}

// The length goes in first, so "ab" then "c" differs from "a" then "bc".
void DrawStateHash::addString(const std::string& text) {
    addInteger(std::int64_t(text.size()));
    for (unsigned char c : text) {
        hash_ ^= c;
        hash_ *= 1099511628211ull;
    }
}

void DrawStateHash::addQuantised(float value, float steps) {
    // -0 and 0 quantise alike; llround keeps the sign of larger values.
    addInteger(std::llround(double(value) * double(steps)));
}

void DrawStateHash::addTree(engine::Node* root) {
    if (!root) return;
    root->walkInDrawingOrder(
        [this](engine::Node* node, const engine::DrawState& state) {
            const engine::AffineTransform& t = state.transform;
            for (float term : {t.a, t.b, t.c, t.d}) addQuantised(term, kMatrixSteps);
            addQuantised(t.tx, kPointSteps);
            addQuantised(t.ty, kPointSteps);
            addInteger(state.opacity);
            addInteger(state.color.r);
            addInteger(state.color.g);
            addInteger(state.color.b);
            addQuantised(node->getContentSize().width, kPointSteps);
            addQuantised(node->getContentSize().height, kPointSteps);
            // A sprite without a frame adds no rect and hashes like a plain node.
            if (auto* sprite = dynamic_cast<engine::Sprite*>(node); sprite && sprite->getSpriteFrame()) {
                const engine::Rect& rect = sprite->getSpriteFrame()->getRect();
                addQuantised(rect.origin.x, kPointSteps);
                addQuantised(rect.origin.y, kPointSteps);
                addQuantised(rect.size.width, kPointSteps);
                addQuantised(rect.size.height, kPointSteps);
            }
        },
        engine::DrawState{});
}

void DrawStateHash::addSaveEntries(engine::SaveStore& store) {
    store.forEachEntry([this](const engine::SaveEntry& entry) {
        addString(entry.key);
        if (entry.type == engine::SaveEntry::Type::Integer) {
            addInteger(entry.integer);
        } else {
            addString(entry.text);
        }
    });
}

}  // namespace scenes
