#pragma once
// Ref: the counted reference every scene-graph object derives from.
//
// An object starts with a count of 1, owned by whoever created it. `create()`
// factories hand that first reference to the AutoreleasePool, which drops it
// at the end of the frame: an object that nobody retained by then (a parent,
// an action, a RefPtr) is freed; one that was added to the tree survives.
// Counts are not thread-safe: Refs live on the main thread.
#include <cstdint>

namespace engine {

class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain();
    // Frees the object when the count reaches zero.
    // REQUIRES: the count is above zero.
    void release();
    // Hands one reference to the current AutoreleasePool, which releases it at
    // the end of the frame. Returns this, for chaining in factories.
    Ref* autorelease();

    [[nodiscard]] uint32_t getReferenceCount() const { return referenceCount_; }

protected:
    Ref() = default;

private:
    uint32_t referenceCount_ = 1;
};

}  // namespace engine
