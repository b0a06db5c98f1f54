#pragma once
// DrawStateHash: one 64-bit number for what a scene draws and what the save
// store holds, so a whole run can be compared with a single value.
//
// addTree() walks the tree in drawing order (visible nodes only) and adds,
// per node: its world transform, displayed opacity and colour, content size,
// and for a sprite the rect of the frame it shows (frames carry no name, and
// the rect tells them apart). addSaveEntries() adds every entry of the store
// in key order. Floats are quantised before they are hashed - matrix terms
// to 1/1024, positions and sizes to 1/64 of a point - so optimised, debug,
// sanitized and other compilers' builds, whose last bits may differ, still
// agree. A plain value; not thread-safe.
#include <cstdint>
#include <string>

namespace engine {
class Node;
class SaveStore;
}  // namespace engine

namespace scenes {

class DrawStateHash {
public:
    void addTree(engine::Node* root);
    void addSaveEntries(engine::SaveStore& store);
    void addInteger(std::int64_t value);
    void addString(const std::string& text);
    // Adds round(value * steps): `steps` per unit.
    void addQuantised(float value, float steps);

    [[nodiscard]] std::uint64_t value() const { return hash_; }

private:
    std::uint64_t hash_ = 14695981039346656037ull;  // FNV-1a offset basis
};

}  // namespace scenes
