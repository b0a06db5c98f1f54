#pragma once
// A headless engine with its real SaveStore (the harness opens a fresh one
// in the test's writable folder), and a look-up of raw keys.
#include <gtest/gtest.h>

#include "engine/io/SaveStore.h"
#include "tests/support/Harness.h"

class SaveFixture : public ::testing::Test {
protected:
    static engine::SaveStore& store() { return engine::SaveStore::getInstance(); }
    static bool has(const std::string& key) {
        bool found = false;
        store().forEachEntry([&](const engine::SaveEntry& entry) { found = found || entry.key == key; });
        return found;
    }

    testing_support::Harness harness;
};
