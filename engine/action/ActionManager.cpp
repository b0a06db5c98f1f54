/*
 * Keeps one entry per target, holding the node, its actions in order of adding and its paused
 * state, and steps them all from update(). Removal goes through stopAndForget, which only nulls
 * the slot; removeEmptyEntries later closes the gaps and drops targets with no actions left. While
 * update() walks the lists that sweep is held back, so actions may add or remove others from
 * within a step without shifting an index.
 */
#include "engine/action/ActionManager.h"

#include <algorithm>
#include <limits>

#include "engine/action/Action.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

namespace engine {

// The two vectors run parallel, index for index, and must grow and shrink together.
struct ActionManager::Entry {
    RefPtr<Node> target;
    // Removed actions become null and are swept after the update.
    std::vector<Action*> actions;
    // False marks an action added while update() was running; it is set to true when that update
    // ends.
    std::vector<bool> startedBeforeUpdate;
    bool paused = false;
};

ActionManager::ActionManager() = default;

// The lists hold raw pointers with a reference each, so the actions have to be stopped and
// released here; destroying the vectors would not do it.
ActionManager::~ActionManager() {
    removeAllActions();
}

// The entry is a heap object of its own, so the pointer stays good while entries_ grows, but not
// past a sweep that drops the entry.
ActionManager::Entry* ActionManager::findEntry(const Node* target) const {
    for (const auto& entry : entries_) {
        if (entry->target.get() == target) return entry.get();
    }
    return nullptr;
}

// The paused argument counts only when it creates the entry; a target that already has one keeps
// its present state.
void ActionManager::addAction(Action* action, Node* target, bool paused) {
    // An action has a target from its start to its stop, so one that has a
    // target is running, on this node or another (or inside a composite).
    if (!action || !target || action->getTarget()) return;
    Entry* entry = findEntry(target);
    if (!entry) {
        entries_.push_back(std::make_unique<Entry>());
        entry = entries_.back().get();
        entry->target = target;
        entry->paused = paused;
    }
    // This reference is given back in stopAndForget.
    action->retain();
    entry->actions.push_back(action);
    entry->startedBeforeUpdate.push_back(!updating_);
    action->startWithTarget(target);
}

// The slot is nulled before stop(), so a removal made from within stop() no longer finds the
// action and cannot stop or release it twice. The release comes last because it may free the
// action.
void ActionManager::stopAndForget(Entry& entry, size_t index) {
    Action* action = entry.actions[index];
    if (!action) return;
    entry.actions[index] = nullptr;
    action->stop();
    action->release();
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    for (auto& entry : entries_) {
        for (size_t i = 0; i < entry->actions.size(); ++i) {
            if (entry->actions[i] == action) stopAndForget(*entry, i);
        }
    }
    removeEmptyEntries();
}

// Removes only the first match in order of adding; others with the same tag keep running.
void ActionManager::removeActionByTag(int tag, Node* target) {
    Entry* entry = findEntry(target);
    if (!entry) return;
    for (size_t i = 0; i < entry->actions.size(); ++i) {
        if (entry->actions[i] && entry->actions[i]->getTag() == tag) {
            stopAndForget(*entry, i);
            break;
        }
    }
    removeEmptyEntries();
}

// INVALID_TAG is compared like any other number, so passing it removes the target's untagged
// actions.
void ActionManager::removeAllActionsByTag(int tag, Node* target) {
    Entry* entry = findEntry(target);
    if (!entry) return;
    for (size_t i = 0; i < entry->actions.size(); ++i) {
        if (entry->actions[i] && entry->actions[i]->getTag() == tag) stopAndForget(*entry, i);
    }
    removeEmptyEntries();
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    Entry* entry = findEntry(target);
    if (!entry) return;
    for (size_t i = 0; i < entry->actions.size(); ++i) stopAndForget(*entry, i);
    removeEmptyEntries();
}

void ActionManager::removeAllActions() {
    for (auto& entry : entries_) {
        for (size_t i = 0; i < entry->actions.size(); ++i) stopAndForget(*entry, i);
    }
    removeEmptyEntries();
}

// The caller gets no reference of its own; the manager's may be the one that keeps the action
// alive.
Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    const Entry* entry = findEntry(target);
    if (!entry) return nullptr;
    for (Action* action : entry->actions) {
        if (action && action->getTag() == tag) return action;
    }
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    const Entry* entry = findEntry(target);
    if (!entry) return 0;
    // Slots nulled during the current update are still in the list and must not be counted.
    return size_t(std::count_if(entry->actions.begin(), entry->actions.end(), [](Action* a) { return a; }));
}

size_t ActionManager::getNumberOfRunningActions() const {
    size_t count = 0;
    for (const auto& entry : entries_) count += getNumberOfRunningActionsInTarget(entry->target.get());
    return count;
}

// The pause lives in the entry: a target without actions has nothing to pause, and the state is
// lost once its last action is swept.
void ActionManager::pauseTarget(Node* target) {
    if (Entry* entry = findEntry(target)) entry->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    if (Entry* entry = findEntry(target)) entry->paused = false;
}

// If A's step adds B to the same node, B lands behind A with its started mark false; the walk
// reaches B, skips it, and steps it in the next update.
void ActionManager::update(float dt) {
    updating_ = true;
    // Entries and action lists only grow during the walk, so indices stay valid.
    for (size_t e = 0; e < entries_.size(); ++e) {
        if (entries_[e]->paused) continue;
        for (size_t i = 0; i < entries_[e]->actions.size(); ++i) {
            Entry& entry = *entries_[e];
            Action* action = entry.actions[i];
            if (!action || !entry.startedBeforeUpdate[i]) continue;
            // Removing the action in its own step releases the manager's reference; this one keeps
            // the object alive until the checks below are done.
            RefPtr<Action> keepAlive(action);
            action->step(dt);
            // The step may have removed the action (or every action of the
            // target); only a still-listed action is finished here.
            if (entries_[e]->actions[i] == action && action->isDone()) stopAndForget(*entries_[e], i);
            // A step may pause its own target, and the actions after it then wait as well.
            if (entries_[e]->paused) break;
        }
    }
    // Must be cleared before the sweep below, which returns at once while it is set.
    updating_ = false;
    for (auto& entry : entries_)
        std::fill(entry->startedBeforeUpdate.begin(), entry->startedBeforeUpdate.end(), true);
    removeEmptyEntries();
}

// Two running pauses with 2 and 0.5 seconds left give 0.5. Starting from infinity leaves that
// value when every target is paused.
double ActionManager::secondsUntilChange() const {
    double soonest = std::numeric_limits<double>::infinity();
    for (const auto& entry : entries_) {
        if (entry->paused) continue;
        for (size_t i = 0; i < entry->actions.size(); ++i) {
            const Action* action = entry->actions[i];
            if (!action) continue;
            // Added during a frame: its first step is still to come.
            if (!entry->startedBeforeUpdate[i]) return 0;
            soonest = std::min(soonest, action->secondsUntilChange());
            if (soonest <= 0) return 0;
        }
    }
    return soonest;
}

void ActionManager::removeEmptyEntries() {
    // update() holds indices into these lists, so nothing may move until it has finished.
    if (updating_) return;
    for (auto& entry : entries_) {
        // Closes the gaps in place and keeps the order: A, null, C becomes A, C. kept never passes
        // i, so no slot is overwritten before it is read.
        size_t kept = 0;
        for (size_t i = 0; i < entry->actions.size(); ++i) {
            if (!entry->actions[i]) continue;
            entry->actions[kept] = entry->actions[i];
            entry->startedBeforeUpdate[kept] = entry->startedBeforeUpdate[i];
            ++kept;
        }
        entry->actions.resize(kept);
        entry->startedBeforeUpdate.resize(kept);
    }
    // Dropping an entry releases its target, which may free the node and, in
    // its destructor, call back into this manager: take them out first.
    std::vector<std::unique_ptr<Entry>> dropped;
    for (auto& entry : entries_) {
        if (entry->actions.empty()) dropped.push_back(std::move(entry));
    }
    // Moving an entry out left a null pointer here. These go before any node is freed, because
    // findEntry reads through each pointer in the list.
    entries_.erase(std::remove(entries_.begin(), entries_.end(), nullptr), entries_.end());
    dropped.clear();
}

}  // namespace engine
