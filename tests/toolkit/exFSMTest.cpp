/*
 * Drives a state machine whose callbacks write to a shared trace, so each test can check both the
 * resulting state and the order of calls. A change first has to pass the current state's allow
 * list, then its end callback, then the target's enter callback, and either callback can veto it.
 * The fixture builds three connected states; the last two tests cover a machine with no states and
 * one with no owner.
 */
#include <gtest/gtest.h>

#include "tests/support/Harness.h"
#include "toolkit/exFSM.h"

using engine::Json;

namespace {

// A machine with states a, b and c; every callback appends to `trace`, and
// the results of b's enter and a's end can be set per test.
class StateMachineTest : public ::testing::Test {
protected:
    // The owner is initialised before the machine, which receives its raw pointer; the member
    // order below must keep it that way.
    StateMachineTest() : owner(engine::Node::create()), machine(owner.get()) {
        for (const char* name : {"a", "b", "c"}) {
            // The state is added before its callbacks are set. The first one added, a, becomes the
            // current state.
            machine.addNewState(name);
            const std::string n = name;
            // The callbacks capture `this` and read acceptB and releaseA when called, so a test
            // can change a veto after construction. The parameters are read from the state itself,
            // which shows they are stored before the enter callback runs.
            machine.setStateEnterCB(n, [this, n] {
                const fsmState* state = machine.getState(n);
                trace += "enter " + n + "(" + state->params.at("why").string_value() + ") ";
                return n == "b" ? acceptB : true;
            });
            machine.setStateEndCB(n, [this, n] {
                trace += "end " + n + " ";
                return n == "a" ? releaseA : true;
            });
            machine.setStateUpdateCB(n, [this, n](float dt) {
                trace += "update " + n + "@" + std::to_string(int(dt * 1000)) + " ";
                return true;
            });
        }
        // The null pointer ends the list of names. State a may go to b or c but not to itself, b
        // may go to a or itself, and c gets no list, so it cannot be left.
        machine.setAllowState("a", "b", "c", nullptr);
        machine.setAllowState("b", std::list<std::string>{"a", "b"});
    }

    static fsmState::Params why(const char* reason) { return {{"why", reason}}; }

    testing_support::Harness harness;
    engine::RefPtr<engine::Node> owner;
    exFSM machine;
    std::string trace;
    bool acceptB = true;
    bool releaseA = true;
};

TEST_F(StateMachineTest, TheFirstStateIsCurrentWithoutEntering) {
    EXPECT_EQ(machine.getNowStateName(), "a");
    EXPECT_EQ(trace, "");
    // An update reaches the current state alone; 0.5 s is traced as 500.
    machine.update(0.5f);
    EXPECT_EQ(trace, "update a@500 ");
}

TEST_F(StateMachineTest, AnAllowedChangeEndsTheOldStateAndEntersTheNew) {
    EXPECT_TRUE(machine.stateChange("b", owner.get(), why("tap")));
    EXPECT_EQ(machine.getNowStateName(), "b");
    EXPECT_EQ(trace, "end a enter b(tap) ");
    EXPECT_EQ(machine.getState("b")->enteredNode.get(), owner.get());
}

TEST_F(StateMachineTest, Vetoes) {
    struct Case {
        const char* what;
        const char* from;
        const char* to;
        bool acceptB, releaseA;
        bool changed;
        const char* now;
        const char* trace;
    };
    // A refusal by the allow list or an unknown name leaves the trace empty, as no callback runs.
    // When b refuses to be entered, a has already ended, so it is entered again with the new
    // parameters, hence "enter a(go)".
    const Case cases[] = {
        {"not in the allow list", "a", "a", true, true, false, "a", ""},
        {"unknown state", "a", "zz", true, true, false, "a", ""},
        {"allowed to itself", "b", "b", true, true, true, "b", "end b enter b(go) "},
        {"end refuses", "a", "b", true, false, false, "a", "end a "},
        {"enter refuses: the old state is entered again", "a", "b", false, true, false, "a",
         "end a enter b(go) enter a(go) "},
        {"c allows nothing", "c", "a", true, true, false, "c", ""},
    };
    for (const Case& c : cases) {
        // Reach the starting state with every veto off.
        acceptB = releaseA = true;
        // From b this returns to a; from a it is refused, which does no harm. Nothing leads out of
        // c, so the case that starts there has to stay last.
        machine.stateChange("a", nullptr, why("reset"));
        if (std::string(c.from) != "a") machine.stateChange(c.from, nullptr, why("setup"));
        ASSERT_EQ(machine.getNowStateName(), c.from) << c.what;
        acceptB = c.acceptB;
        releaseA = c.releaseA;
        // Drops the calls made while reaching the starting state, so the comparison covers the
        // tested change alone.
        trace.clear();
        EXPECT_EQ(machine.stateChange(c.to, nullptr, why("go")), c.changed) << c.what;
        EXPECT_EQ(machine.getNowStateName(), c.now) << c.what;
        EXPECT_EQ(trace, c.trace) << c.what;
    }
}

TEST_F(StateMachineTest, ReplacingAStateDropsItsAllowListAndCallbacks) {
    // Replacing the current state keeps its name current but runs no end callback. The new a has
    // an empty allow list, so b is refused, and no update callback, so the trace stays empty.
    machine.addNewState("a");
    EXPECT_EQ(machine.getNowStateName(), "a");
    EXPECT_FALSE(machine.stateChange("b", nullptr, why("go")));
    machine.update(0.1f);
    EXPECT_EQ(trace, "");
}

TEST_F(StateMachineTest, AStateWithoutEnterCallbackKeepsItsLastParameters) {
    machine.stateChange("b", nullptr, why("first"));
    // Parameters are stored only when there is an enter callback to receive them. The second visit
    // to b still succeeds, but "second" is not kept.
    machine.setStateEnterCB("b", nullptr);
    machine.stateChange("a", nullptr, why("back"));
    machine.stateChange("b", nullptr, why("second"));
    EXPECT_EQ(machine.getNowStateName(), "b");
    EXPECT_EQ(machine.getState("b")->params.at("why"), Json("first"));
}

TEST_F(StateMachineTest, EndingAStateLetsGoOfItsEnteredNode) {
    // The test holds its own reference, so the node is still alive when the machine lets go of it.
    engine::RefPtr<engine::Node> subject = engine::Node::create();
    machine.stateChange("b", subject.get(), why("tap"));
    ASSERT_EQ(machine.getState("b")->enteredNode.get(), subject.get());
    machine.stateChange("a", nullptr, why("back"));
    EXPECT_FALSE(machine.getState("b")->enteredNode);
}

TEST(StateMachine, AnEmptyMachineDoesNothing) {
    testing_support::Harness harness;
    exFSM machine(engine::Node::create());
    EXPECT_EQ(machine.getNowStateName(), "");
    machine.update(0.1f);
    EXPECT_FALSE(machine.stateChange("a", nullptr, {}));
    EXPECT_EQ(machine.getState("a"), nullptr);
    // Naming a state that does not exist must be harmless here.
    machine.setAllowState("a", "b", nullptr);  // ignored
}

TEST(StateMachine, WithoutAnOwnerNoStateCanBeMade) {
    exFSM machine(nullptr);
    // Without an owner, creation returns null and registers nothing, so the current name stays
    // empty.
    EXPECT_EQ(machine.addNewState("a"), nullptr);
    EXPECT_EQ(machine.getNowStateName(), "");
}

}  // namespace
