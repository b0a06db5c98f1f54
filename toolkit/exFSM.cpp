/*
 * Keeps named states and moves between them when their rules and callbacks agree. states_ owns the
 * states and current_ is a bare pointer into it, so replacing a state must also redirect current_.
 * The setters find their state through getState and pass the value on.
 */
#include "toolkit/exFSM.h"

#include <cstdarg>

exFSM::exFSM(engine::Node* owner) : owner_(owner) {}

exFSM::~exFSM() {
    current_ = nullptr;
    states_.clear();
}

void exFSM::update(float dt) {
    if (current_) current_->update(dt);
}

fsmState* exFSM::addNewState(std::string name) {
    auto state = std::make_unique<fsmState>(owner_.get(), name);
    if (!state->isValid()) return nullptr;
    fsmState* created = state.get();
    auto found = states_.find(name);
    if (found != states_.end()) {
        // Redirected before the assignment below destroys the old state. The replacement starts
        // without callbacks or allowed names.
        if (current_ == found->second.get()) current_ = created;
        found->second = std::move(state);
    } else {
        states_.emplace(name, std::move(state));
    }
    if (!current_) current_ = created;
    return created;
}

void exFSM::setAllowState(std::string name, std::list<std::string> allowed) {
    if (fsmState* state = getState(name)) state->setAllowState(std::move(allowed));
}

void exFSM::setAllowState(std::string name, const char* first, ...) {
    std::list<std::string> allowed;
    va_list args;
    va_start(args, first);
    // The first name is an ordinary parameter; only later ones come from va_arg. An empty first
    // name gives an empty list, which allows no change out of the state.
    for (const char* next = first; next && *next; next = va_arg(args, const char*))
        allowed.emplace_back(next);
    va_end(args);
    setAllowState(std::move(name), std::move(allowed));
}

void exFSM::setStateEnterCB(std::string name, const std::function<bool()>& callback) {
    if (fsmState* state = getState(name)) state->setStateEnterCB(callback);
}

void exFSM::setStateUpdateCB(std::string name, const std::function<bool(float)>& callback) {
    if (fsmState* state = getState(name)) state->setStateUpdateCB(callback);
}

void exFSM::setStateEndCB(std::string name, const std::function<bool()>& callback) {
    if (fsmState* state = getState(name)) state->setStateEndCB(callback);
}

fsmState* exFSM::getState(std::string name) const {
    const auto found = states_.find(name);
    return found == states_.end() ? nullptr : found->second.get();
}

std::string exFSM::getNowStateName() const {
    return current_ ? current_->name : "";
}

bool exFSM::stateChange(std::string name, engine::Node* node, fsmState::Params params) {
    fsmState* target = getState(name);
    if (!target) return false;
    fsmState* previous = current_;
    if (previous) {
        // Checked before the end callback, so a change that is not allowed has no side effects.
        if (!previous->checkAllowState(name)) return false;
        if (!previous->onEndState()) return false;
    }
    // current_ moves only after the target agrees, so during its enter callback getNowStateName
    // still gives the old name.
    if (target->onEnterState(node, params)) {
        current_ = target;
        return true;
    }
    // The end callback has already run, so the old state is entered again; its answer is ignored.
    if (previous) previous->onEnterState(node, params);
    return false;
}
