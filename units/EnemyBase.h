#pragma once
// EnemyBase: a mob. Its AI (EnemyAiState) wanders, is frozen or charmed and
// then hit by the player's attacks, and dies; after a life of 20 to 30 s it
// walks off the stage (never in the tutorial). A tap on a standing, walking
// or leaving mob sends the player after it. While idle it now and then says
// a line from its model in a talk bubble, and says a dying line when hit.
// Made by UnitBase::create; owned by the stage layer; the enemy manager
// drives its update and removes it.
#include <string>

#include "units/UnitBase.h"

namespace engine {
class Scale9Sprite;
}

class EnemyBase : public UnitBase {
public:
    // UnitBase::init, then the AI state, the tap handler and the life time.
    bool init(const engine::Json& model) override;
    // AI and facing, life timer, talk timer, bubble placement.
    void update(float dt) override;
    // The idle-talk step: rolls every 3 s while standing or walking, with a
    // 10 % chance to say an idle line for 5 s.
    virtual void talkBoxProcess(float dt);

    // A one-by-one, swallowing listener: claims a press on the model
    // sprite's box; its release (anywhere) picks the mob when it stands,
    // walks or leaves.
    void setTouchListener();
    // Shows a bubble with line (nothing when it cannot be made). Callers
    // remove an earlier bubble first.
    void showTalkBox(std::string line);
    void removeTalkBox();
    // Replaces any bubble by one of the model's dying lines.
    void showDieingMessage();

    float talkTimer = 0;
    engine::Scale9Sprite* talkBox = nullptr;
    float lifeTime = 0;

protected:
    friend class UnitBase;
    EnemyBase() = default;
    ~EnemyBase() override = default;
};
