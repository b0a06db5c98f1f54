#pragma once
// AutoreleasePool: holds one reference to each object handed to it and drops
// them all at clear(), which the Director calls at the end of every frame.
// Objects released by clear() may hand further objects to the pool (a node
// freeing its children); those are released in the same clear().
#include <cstddef>
#include <vector>

namespace engine {

class Ref;

class AutoreleasePool {
public:
    static AutoreleasePool& getInstance();

    void addObject(Ref* object);
    void clear();
    [[nodiscard]] bool contains(const Ref* object) const;
    [[nodiscard]] size_t size() const { return objects_.size(); }

private:
    std::vector<Ref*> objects_;
};

}  // namespace engine
