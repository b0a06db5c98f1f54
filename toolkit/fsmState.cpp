/*
 * Stores one state's callbacks and the data of its latest entry. A missing callback counts as
 * agreement; otherwise a copy is run. exFSM::stateChange uses the allow list, end and enter steps,
 * and exFSM::update arrives through update.
 */
#include "toolkit/fsmState.h"

#include <algorithm>

fsmState::fsmState(engine::Node* owner, std::string name) {
    // Called from a constructor, so this runs fsmState's own init even when a subclass overrides
    // it.
    init(owner, std::move(name));
}

fsmState::~fsmState() = default;

bool fsmState::init(engine::Node* ownerNode, std::string stateName) {
    if (!ownerNode) return false;
    owner = ownerNode;
    name = std::move(stateName);
    return true;
}

bool fsmState::update(float dt) {
    return onUpdateState(dt);
}

bool fsmState::checkAllowState(const std::string& stateName) const {
    return std::find(allowList.begin(), allowList.end(), stateName) != allowList.end();
}

bool fsmState::onEnterState(engine::Node* node, const Params& newParams) {
    if (!enterCallback) return true;
    // Stored before the callback runs, so it can read them.
    if (node) enteredNode = node;
    params = newParams;
    // The callback may replace itself; run a copy so it is not destroyed mid-call.
    const auto callback = enterCallback;
    return callback();
}

bool fsmState::onEndState() {
    if (!endCallback) return true;
    // Released first, so the end callback no longer sees the node; params remain.
    enteredNode = nullptr;
    const auto callback = endCallback;
    return callback();
}

bool fsmState::onUpdateState(float dt) {
    if (!updateCallback) return true;
    const auto callback = updateCallback;
    return callback(dt);
}
