#pragma once
// fsmState: one state of an exFSM - a name, the list of states that may
// follow it, and up to three callbacks whose results can veto a change.
//
// The machine (exFSM) creates and owns its states; callers get non-owning
// pointers from exFSM::addNewState and exFSM::getState, valid until the state
// is replaced or the machine is destroyed. A state holds a reference to the
// machine's owner node, and, while it is entered, to the node passed with the
// change (enteredNode). The parameters of the latest entry stay readable by
// the callbacks (for example a "pos" array the walk state reads).
//
// Callback results: enter true accepts the entry (false refuses it and the
// previous state is entered again); end true lets the state be left (false
// refuses the change); update is returned to the caller of update().
// Main thread only.
#include <functional>
#include <list>
#include <map>
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/io/Json.h"
#include "engine/scene/Node.h"

class fsmState {
public:
    using Params = std::map<std::string, engine::Json>;

    // Runs init(owner, name); when that fails the state keeps no owner and an
    // empty name, and isValid() is false.
    fsmState(engine::Node* owner, std::string name);
    virtual ~fsmState();
    fsmState(const fsmState&) = delete;
    fsmState& operator=(const fsmState&) = delete;

    // False, storing nothing, when owner is null.
    virtual bool init(engine::Node* owner, std::string name);
    // The update callback's result for dt (true when there is none).
    virtual bool update(float dt);

    [[nodiscard]] bool isValid() const { return static_cast<bool>(owner); }

    void setAllowState(std::list<std::string> allowed) { allowList = std::move(allowed); }
    void setStateEnterCB(const std::function<bool()>& callback) { enterCallback = callback; }
    void setStateUpdateCB(const std::function<bool(float)>& callback) { updateCallback = callback; }
    void setStateEndCB(const std::function<bool()>& callback) { endCallback = callback; }

    // True when name is in the allow list, byte for byte.
    [[nodiscard]] bool checkAllowState(const std::string& name) const;

    // Without an enter callback: true, and node and params are not stored.
    // Otherwise stores them (a null node keeps the earlier one) and returns
    // the callback's result.
    bool onEnterState(engine::Node* node, const Params& params);
    // Without an end callback: true. Otherwise lets go of the entered node,
    // then returns the callback's result.
    bool onEndState();
    // The update callback's result, or true when there is none.
    bool onUpdateState(float dt);

    std::string name;
    engine::RefPtr<engine::Node> owner;
    engine::RefPtr<engine::Node> enteredNode;
    Params params;
    std::list<std::string> allowList;
    std::function<bool()> enterCallback;
    std::function<bool(float)> updateCallback;
    std::function<bool()> endCallback;
};
