#pragma once
// SaveTroubleBanner: tells the player on screen that progress cannot be
// saved now, and why, in one line: a card that slides in along the top of
// whatever scene runs, stays a few seconds and slides away. It never takes a
// touch, so play goes on under it. It shows once for a save the game could
// not open for writing, and once for each stretch of writes the disk refuses
// (SaveStore::troubleCount); a stretch that ends while the card is up turns
// it into a short word that progress is saved again.
//
// It also drives the store's retries of held writes, once a frame (the store
// itself tries at most once a second), so that they reach the file even
// while nothing new is written.
//
// install() starts it on the current Director (again after a new one);
// destroyInstance() stops it and takes the card away. Main thread only.
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/io/SaveStore.h"
#include "engine/scene/Node.h"

class SaveTroubleBanner {
public:
    static constexpr const char* kName = "save_trouble_banner";
    static constexpr const char* kHeadlineName = "headline";
    static constexpr const char* kReasonName = "reason";
    // How long the card stays, sliding in and out included.
    static constexpr float kShownSeconds = 8.0f;

    static void install();
    static void destroyInstance();
    // True while the card stands in place, done sliding: for screenshots.
    [[nodiscard]] static bool isFullyShown();

    // The card's two lines for a store; an empty headline when there is
    // nothing to tell.
    struct Lines {
        std::string headline;
        std::string reason;
    };
    [[nodiscard]] static Lines linesFor(engine::SaveStoreState state, const engine::SaveStoreTrouble& trouble,
                                        const std::string& savePath);

private:
    SaveTroubleBanner() = default;
    void tick(float dt);
    void step(float dt);
    // Every frame while a card moves or writes are held; otherwise not at all
    // (the store's hold listener starts the looks again), so that an idle
    // window can sleep between frames.
    void follow(bool everyFrame);
    void show(const Lines& lines);
    void place();

    engine::RefPtr<engine::Node> card_;
    float shownFor_ = 0;
    bool toldOpenState_ = false;
    int toldTroubles_ = 0;
    bool savedAgainShown_ = false;
    bool everyFrame_ = false;
};
