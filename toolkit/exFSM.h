#pragma once
// exFSM: a small finite-state machine whose states are named by strings.
//
// The owner node creates the machine, fills it with addNewState,
// setAllowState and the callback setters, and calls update(dt) once per
// frame. The first state added is current at once, without running its enter
// callback. The machine owns its states and holds a reference to the owner
// for its whole life (so does each state, and an entered state holds the node
// passed with the change).
// REQUIRES: an owner that keeps its own machine destroys it when it leaves
// the tree (hold it in a std::unique_ptr and reset it in cleanup): the
// machine's references keep the owner alive, so a machine destroyed only by
// the owner's destructor is never destroyed at all.
//
// A change (stateChange) succeeds only when the current state allows the
// target (a state may go to itself only if it lists its own name), the
// current state's end callback agrees and the target's enter callback agrees;
// when the target refuses, the current state's enter callback runs again
// with the same node and parameters and the current state stays. Failures
// show only as a false result. Setters and getState ignore unknown names.
// Main thread only; callbacks run synchronously inside stateChange and update.
#include <list>
#include <map>
#include <memory>
#include <string>

#include "toolkit/fsmState.h"

class exFSM {
public:
    explicit exFSM(engine::Node* owner);
    virtual ~exFSM();
    exFSM(const exFSM&) = delete;
    exFSM& operator=(const exFSM&) = delete;

    // Forwards to the current state's update and ignores the result; does
    // nothing before the first state is added.
    virtual void update(float dt);

    // A new state for the owner. Null, changing nothing, when the machine has
    // no owner. A state of the same name is destroyed and replaced (and the
    // new one is current when the old one was).
    fsmState* addNewState(std::string name);

    void setAllowState(std::string name, std::list<std::string> allowed);
    // The allowed names as zero-terminated strings; the list ends at the
    // first null pointer or empty string.
    // REQUIRES: the arguments end with nullptr (or "").
    void setAllowState(std::string name, const char* first, ...);
    void setStateEnterCB(std::string name, const std::function<bool()>& callback);
    void setStateUpdateCB(std::string name, const std::function<bool(float)>& callback);
    void setStateEndCB(std::string name, const std::function<bool()>& callback);

    [[nodiscard]] fsmState* getState(std::string name) const;
    // "" before the first state is added.
    [[nodiscard]] std::string getNowStateName() const;

    // True when the named state became current.
    bool stateChange(std::string name, engine::Node* node, fsmState::Params params);

private:
    engine::RefPtr<engine::Node> owner_;
    fsmState* current_ = nullptr;
    std::map<std::string, std::unique_ptr<fsmState>> states_;
};
