/*
 * Keeps registered listeners in a list and works out their order at each press, by ranking the
 * scene's nodes as they are drawn. Listeners that claim the press are stored under its touch id,
 * and its later moves and end go to that stored list without a new ranking. Handlers may add,
 * remove or disable listeners while they run, so the loops that call them work on local copies and
 * ask canHear before each call. Clearing registered_ is how a removal reaches a loop already under
 * way.
 */
#include "engine/input/EventDispatcher.h"

#include <algorithm>
#include <unordered_map>

#include "engine/scene/Node.h"

namespace engine {
namespace {

// Back-to-front drawing order of every node under root, hidden ones included
// (a hidden node's listener keeps its place), with global z-order applied.
std::unordered_map<const Node*, size_t> drawingRanks(Node* root) {
    struct Entry {
        const Node* node;
        float globalZ;
    };
    std::vector<Entry> order;
    // The lambda gets itself as `self` because it has no name to recurse by. inDrawingOrder
    // decides where a node comes among its children; the walk only records that sequence.
    auto walk = [&order](auto&& self, const Node* node) -> void {
        node->inDrawingOrder([&](const Node* child) { self(self, child); },
                             [&] {
                                 order.push_back({node, node->getGlobalZOrder()});
                             });
    };
    if (root) walk(walk, root);
    // The sort must be stable: nodes with equal global z-order have to keep the tree order found
    // by the walk.
    std::stable_sort(order.begin(), order.end(),
                     [](const Entry& a, const Entry& b) { return a.globalZ < b.globalZ; });
    std::unordered_map<const Node*, size_t> ranks;
    for (size_t i = 0; i < order.size(); ++i) ranks[order[i].node] = i;
    return ranks;
}

}  // namespace

EventDispatcher::EventDispatcher() = default;

EventDispatcher::~EventDispatcher() {
    removeAllEventListeners();
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListenerTouchOneByOne* listener,
                                                             Node* node) {
    if (!listener || !node || listener->registered_) return;
    listener->registered_ = true;
    listener->node_ = node;
    // Zero marks a scene-graph listener; canHear and listenersInOrder tell the two kinds apart by
    // this value alone.
    listener->fixedPriority_ = 0;
    listener->order_ = nextOrder_++;
    listeners_.emplace_back(listener);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListenerTouchOneByOne* listener, int priority) {
    if (!listener || listener->registered_ || priority == 0) return;
    listener->registered_ = true;
    listener->node_ = nullptr;
    listener->fixedPriority_ = priority;
    listener->order_ = nextOrder_++;
    listeners_.emplace_back(listener);
}

void EventDispatcher::removeEventListener(EventListenerTouchOneByOne* listener) {
    if (!listener || !listener->registered_) return;
    // Cleared before the erase, since a dispatch in progress may hold its own reference to this
    // listener and learns of the removal only through canHear.
    listener->registered_ = false;
    listener->node_ = nullptr;
    // Keep it alive: it may be the one running right now.
    RefPtr<EventListenerTouchOneByOne> keep(listener);
    listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), keep), listeners_.end());
}

void EventDispatcher::removeEventListenersForTarget(const Node* node) {
    if (!node) return;
    // Collected first because removeEventListener erases from listeners_, which would invalidate
    // the loop over it. The raw pointers hold, as each listener stays in listeners_ until its own
    // turn.
    std::vector<EventListenerTouchOneByOne*> doomed;
    for (const auto& listener : listeners_) {
        if (listener->node_ == node) doomed.push_back(listener.get());
    }
    for (EventListenerTouchOneByOne* listener : doomed) removeEventListener(listener);
}

void EventDispatcher::removeAllEventListeners() {
    for (const auto& listener : listeners_) {
        listener->registered_ = false;
        listener->node_ = nullptr;
    }
    listeners_.clear();
    // Touches in progress are forgotten without a cancel callback; later moves or ends for their
    // ids find no entry and do nothing.
    activeTouches_.clear();
}

bool EventDispatcher::hasEventListenersForTarget(const Node* node) const {
    return std::any_of(listeners_.begin(), listeners_.end(),
                       [node](const auto& listener) { return listener->node_ == node; });
}

void EventDispatcher::setEnabled(bool enabled) {
    if (enabled_ && !enabled) cancelAllTouches();
    enabled_ = enabled;
}

bool EventDispatcher::canHear(const EventListenerTouchOneByOne* listener) {
    if (!listener->registered_ || !listener->enabled_) return false;
    // A fixed-priority listener has no node, so no running or paused state applies to it.
    if (listener->fixedPriority_ != 0) return true;
    const Node* node = listener->node_;
    return node && node->isRunning() && !node->isPaused();
}

// Builds three groups and joins them. Listeners whose node is not under root are left out; with a
// null root only the fixed priorities remain.
std::vector<EventListenerTouchOneByOne*> EventDispatcher::listenersInOrder(Node* root) const {
    auto ranks = drawingRanks(root);
    std::vector<EventListenerTouchOneByOne*> negative, graph, positive;
    for (const auto& listener : listeners_) {
        if (listener->fixedPriority_ < 0) {
            negative.push_back(listener.get());
        } else if (listener->fixedPriority_ > 0) {
            positive.push_back(listener.get());
        } else if (ranks.count(listener->node_)) {
            graph.push_back(listener.get());
        }
    }
    auto byPriority = [](const EventListenerTouchOneByOne* a, const EventListenerTouchOneByOne* b) {
        if (a->fixedPriority_ != b->fixedPriority_) return a->fixedPriority_ < b->fixedPriority_;
        // The higher order_ registered later and goes first: priorities -5, -1, -1 run as -5, then
        // the newer -1, then the older.
        return a->order_ > b->order_;
    };
    std::sort(negative.begin(), negative.end(), byPriority);
    std::sort(positive.begin(), positive.end(), byPriority);
    // A higher rank is drawn later and so lies in front, hence the descending order. at() finds
    // every node because only ranked ones entered this group.
    std::sort(graph.begin(), graph.end(), [&ranks](const auto* a, const auto* b) {
        size_t rankA = ranks.at(a->node_), rankB = ranks.at(b->node_);
        if (rankA != rankB) return rankA > rankB;
        return a->order_ > b->order_;
    });
    negative.insert(negative.end(), graph.begin(), graph.end());
    negative.insert(negative.end(), positive.begin(), positive.end());
    return negative;
}

void EventDispatcher::dispatchTouch(TouchPhase phase, int touchId, Vec2 location, Node* root) {
    if (!enabled_) return;
    // When the id is still held, the nested Cancelled call erases the old entry before the new
    // press is offered, so each id has one entry at most.
    if (phase == TouchPhase::Began) {
        // A press on a touch id still held means its end was lost: cancel it.
        if (activeTouches_.count(touchId)) dispatchTouch(TouchPhase::Cancelled, touchId, location, root);
        ActiveTouch active{Touch::create(touchId, location), {}};
        // Copies keep listeners alive while user code runs.
        std::vector<RefPtr<EventListenerTouchOneByOne>> ordered;
        for (auto* listener : listenersInOrder(root)) ordered.emplace_back(listener);
        for (auto& listener : ordered) {
            if (!canHear(listener.get()) || !listener->onTouchBegan) continue;
            // A copy: the handler may replace itself (or its widget may die) while it runs.
            auto began = listener->onTouchBegan;
            if (!began(active.touch.get())) continue;
            active.claimedBy.push_back(listener);
            if (listener->swallowTouches_) break;
        }
        // A press nobody claimed leaves no entry, so its moves and end stop at the lookup below.
        if (!active.claimedBy.empty()) activeTouches_[touchId] = std::move(active);
        return;
    }

    auto found = activeTouches_.find(touchId);
    if (found == activeTouches_.end()) return;
    // A copy, because a handler may clear or change activeTouches_ while the loop still needs the
    // touch and its claimants.
    ActiveTouch active = found->second;
    active.touch->moveTo(location);
    // Erased before any handler runs: `found` is still valid here, and a handler that disables the
    // dispatcher does not also cancel a touch that is already ending.
    if (phase != TouchPhase::Moved) activeTouches_.erase(found);
    for (auto& listener : active.claimedBy) {
        if (!canHear(listener.get())) continue;
        const auto& handler = phase == TouchPhase::Moved   ? listener->onTouchMoved
                              : phase == TouchPhase::Ended ? listener->onTouchEnded
                                                           : listener->onTouchCancelled;
        if (auto call = handler) call(active.touch.get());
    }
}

void EventDispatcher::cancelAllTouches() {
    // The map is emptied before the callbacks, so one that dispatches or cancels again does not
    // meet these touches a second time. The clear() gives the moved-from map a definite state.
    auto touches = std::move(activeTouches_);
    activeTouches_.clear();
    for (auto& [id, active] : touches) {
        for (auto& listener : active.claimedBy) {
            if (canHear(listener.get()) && listener->onTouchCancelled) {
                auto call = listener->onTouchCancelled;
                call(active.touch.get());
            }
        }
    }
}

}  // namespace engine
