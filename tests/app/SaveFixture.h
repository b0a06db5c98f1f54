/*
 * Opens the save store on the harness's folder for the length of one test and closes it
 * afterwards, with shortcuts to reach the store and look up a key.
 */
#pragma once
// A headless engine with a real SaveStore in the test's writable folder.
#include <gtest/gtest.h>

#include "engine/io/SaveStore.h"
#include "tests/support/Harness.h"

class SaveFixture : public ::testing::Test {
protected:
    // The harness member is built before this body runs and outlives the destructor's body.
    SaveFixture() { engine::SaveStore::open(harness.writablePath()); }
    ~SaveFixture() override { engine::SaveStore::destroyInstance(); }

    static engine::SaveStore& store() { return engine::SaveStore::getInstance(); }
    static bool has(const std::string& key) {
        bool found = false;
        store().forEachEntry([&](const engine::SaveEntry& entry) { found = found || entry.key == key; });
        return found;
    }

    testing_support::Harness harness;
};
