// Shares nothing yet: the caller hears "not shared" at once.
#include "bridge/ShareManager.h"
#include "engine/base/SingletonRegistry.h"

namespace {
ShareManager* instance = nullptr;
}

ShareManager* ShareManager::getInstance() {
    if (!instance) {
        instance = new ShareManager();
        engine::SingletonRegistry::add(&ShareManager::destroyInstance);
    }
    return instance;
}

void ShareManager::destroyInstance() {
    delete instance;
    instance = nullptr;
}

bool ShareManager::showShareDialog(std::string, std::string, engine::Node* layer,
                                   const std::function<void(bool)>& done) {
    if (!layer) return false;
    if (done) done(false);
    return true;
}

bool ShareManager::makeTempFile(engine::Node*) { return false; }

bool ShareManager::makeUI() { return false; }

void ShareManager::closeDialog(bool) {}
