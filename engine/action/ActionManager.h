#pragma once
// ActionManager: runs every node's actions once per frame, in the order the
// targets first got an action, and each target's actions in the order they
// were added.
//
// Ownership: the manager retains each action and, while it has actions, the
// target, so a node removed without cleanup lives on until its actions end.
//
// Mutation during update: an action added while update() runs is first
// stepped in the next update; an action removed (or whose target's actions
// are all removed) is stopped and never stepped again.
#include <memory>
#include <vector>

namespace engine {

class Action;
class Node;

class ActionManager {
public:
    ActionManager();
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    // Starts the action on the target. Paused targets keep their actions
    // without stepping them. Does nothing when either is null or the action
    // is already running (on any node, or as a part of a running action).
    void addAction(Action* action, Node* target, bool paused);

    // Each stops the actions it removes.
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsByTag(int tag, Node* target);
    void removeAllActionsFromTarget(Node* target);
    void removeAllActions();

    [[nodiscard]] Action* getActionByTag(int tag, const Node* target) const;
    [[nodiscard]] size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    [[nodiscard]] size_t getNumberOfRunningActions() const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);

    void update(float dt);
    // Seconds until a running action may next change its target (the
    // shortest secondsUntilChange of the actions of targets not paused);
    // infinity when no action runs.
    [[nodiscard]] double secondsUntilChange() const;

private:
    struct Entry;
    Entry* findEntry(const Node* target) const;
    void stopAndForget(Entry& entry, size_t index);
    void removeEmptyEntries();

    std::vector<std::unique_ptr<Entry>> entries_;
    bool updating_ = false;
};

}  // namespace engine
