#pragma once
// StoryAlbumLayer: the story album - a list of the stories played so far,
// each a picture button that replays its scenario over the album - with a
// scroll bar of its own and the count of opened stories over all.
//
// Made by the top menu, which adds it as its child; it lives until its close
// button removes it. A replay pushes a story scene over the running one, so
// the album is there again, as it was, when the replay pops its scene. The
// list and the thumb are children (pointers here do not own them). Nothing
// is saved. Main thread only.
#include "engine/io/Json.h"
#include "engine/scene/LayerColor.h"

namespace engine {
class ListView;
class Node;
}  // namespace engine

class StoryAlbumLayer : public engine::LayerColor {
public:
    static constexpr const char* kAlbumFile = "json/Etc/album.json";
    static constexpr int kScrollThumbTag = 10202;
    static constexpr float kThumbTop = 800;
    static constexpr float kThumbBottom = 220;

    // Null when the album file is not a JSON array (nothing opens).
    static StoryAlbumLayer* create();
    bool init() override;

    // Moves the scroll-bar thumb along with the list.
    void update(float dt) override;

    [[nodiscard]] int getTotal() const { return total_; }
    [[nodiscard]] int getOpened() const { return opened_; }
    [[nodiscard]] engine::ListView* getList() const { return list_; }
    [[nodiscard]] engine::Node* getScrollThumb() const { return thumb_; }

protected:
    StoryAlbumLayer() = default;

private:
    void addEntry(const engine::Json& entry);

    engine::Json album_;
    engine::ListView* list_ = nullptr;
    engine::Node* thumb_ = nullptr;
    int total_ = 0;
    int opened_ = 0;
};
