#pragma once
// ShareManager: lets the player share a screenshot of a layer to Twitter or
// Facebook with a message, and tells the caller whether the share happened.
//
// A single instance, created on first use by getInstance() and deleted by
// destroyInstance(). Main thread only.
//
// For now nothing is shared: every share reports "not shared" to its caller
// at once, so whatever waits on it goes on.
#include <functional>
#include <string>

namespace engine {
class Node;
}

class ShareManager {
public:
    static ShareManager* getInstance();
    static void destroyInstance();
    virtual ~ShareManager() = default;

    // Starts a share of the layer; false when the layer is null.
    bool showShareDialog(std::string kind, std::string message, engine::Node* layer,
                         const std::function<void(bool)>& done);
    bool makeTempFile(engine::Node* layer);
    bool makeUI();
    // Closes the share dialog and tells the caller whether it was shared.
    void closeDialog(bool shared);

private:
    ShareManager() = default;
};
