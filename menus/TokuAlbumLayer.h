#pragma once
// TokuAlbumLayer: the special album - one special picture at a time, of
// those unlocked by playing particular stories, with previous and next
// buttons that wrap around, and the count of unlocked pictures over all.
//
// Made by the top menu, which adds it as its child; it lives until its close
// button removes it. The panel and the picture are children (pointers here
// do not own them). Nothing is saved. Main thread only.
#include <vector>

#include "engine/io/Json.h"
#include "engine/scene/LayerColor.h"

namespace engine {
class Sprite;
}

class TokuAlbumLayer : public engine::LayerColor {
public:
    static constexpr const char* kAlbumFile = "json/Etc/toku_album.json";
    static constexpr int kPictureTag = 1004;
    static constexpr int kButtonZOrder = 110;

    // Null when the album file is not a JSON array (nothing opens).
    static TokuAlbumLayer* create();
    bool init() override;

    // The opened list: the "model_id" of every entry whose story has been
    // opened, in file order.
    void makeOpenedList();
    // Shows the entry at that position of the opened list; a position out of
    // range, an entry outside the file or a picture that cannot be loaded
    // changes nothing.
    void displayChange(int position);

    [[nodiscard]] int getTotal() const { return total_; }
    [[nodiscard]] const std::vector<int>& getOpenedList() const { return opened_; }
    [[nodiscard]] int getPosition() const { return position_; }
    [[nodiscard]] engine::Sprite* getPanel() const { return panel_; }

protected:
    TokuAlbumLayer() = default;

private:
    void step(int by);

    std::vector<engine::Json> entries_;
    std::vector<int> opened_;
    engine::Sprite* panel_ = nullptr;
    int total_ = 0;
    int position_ = 0;
};
