// One input method, one attached delegate; the others learn when they lose it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/input/TextInput.h"
#include "engine/input/TextInputDelegate.h"

namespace {

using engine::TextInput;

// Writes each callback to a log shared with the other fields and the platform hooks, so that the
// order between them can be checked as one string.
class Field : public engine::TextInputDelegate {
public:
    Field(std::string name, std::string* log) : name_(std::move(name)), log_(log) {}
    void insertText(const std::string& text) override { *log_ += name_ + "+" + text + " "; }
    void deleteBackward() override { *log_ += name_ + "<- "; }
    void didAttachWithIME() override { *log_ += name_ + ":attach "; }
    void didDetachWithIME() override { *log_ += name_ + ":detach "; }

private:
    std::string name_;
    // Not owned; the log must outlive the field.
    std::string* log_;
};

class TextInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The hooks write to this fixture's log, so the instance holding them is destroyed in
        // TearDown, before the fixture goes away.
        TextInput::getInstance().setPlatformHooks([this] { log_ += "start "; }, [this] { log_ += "stop "; });
    }
    void TearDown() override { TextInput::destroyInstance(); }
    std::string log_;
};

TEST_F(TextInputTest, TextReachesOnlyTheAttachedFieldAndTheOldOneLearnsItLostInput) {
    Field a("a", &log_), b("b", &log_);
    auto& input = TextInput::getInstance();
    input.insertText("x");  // nobody attached: dropped
    EXPECT_TRUE(input.attach(&a));
    input.insertText("名");
    EXPECT_TRUE(input.attach(&a));  // again: no second start or attach
    EXPECT_TRUE(input.attach(&b));
    input.deleteBackward();
    input.endInput();
    input.insertText("y");
    // Moving from a to b produces no stop and start: the old field is detached, the new one
    // attached, and the platform input stays on. Ending input stops the platform first and then
    // tells b.
    EXPECT_EQ(log_, "start a:attach a+名 a:detach b:attach b<- stop b:detach ");
    EXPECT_EQ(input.getAttached(), nullptr);
}

TEST_F(TextInputTest, DetachOfAFieldThatIsNotAttachedChangesNothing) {
    Field a("a", &log_), b("b", &log_);
    auto& input = TextInput::getInstance();
    input.attach(&a);
    input.detach(&b);
    input.detach(nullptr);
    // Attaching null is refused and does not act as a detach: a keeps the input.
    EXPECT_FALSE(input.attach(nullptr));
    EXPECT_TRUE(input.isAttached(&a));
    EXPECT_EQ(log_, "start a:attach ");
}

TEST_F(TextInputTest, ADestroyedFieldLetsGoWithoutDanglingOrCallbacks) {
    auto& input = TextInput::getInstance();
    {
        // The inner scope destroys the field while it is still attached.
        Field gone("gone", &log_);
        input.attach(&gone);
    }
    input.insertText("z");
    input.deleteBackward();
    EXPECT_EQ(input.getAttached(), nullptr);
    // The platform input is stopped, but no "gone:detach" is expected: once the base class
    // destructor runs, Field's name and its overrides can no longer be used.
    EXPECT_EQ(log_, "start gone:attach stop ");
}

TEST_F(TextInputTest, ACallbackMayMoveInputElsewhere) {
    // A field that hands the keyboard straight on when it gets it (a form
    // skipping a locked field) must leave the second field attached.
    Field b("b", &log_);
    class Forwarder : public Field {
    public:
        Forwarder(std::string* log, Field* next) : Field("f", log), next_(next) {}
        void didAttachWithIME() override {
            Field::didAttachWithIME();
            // This attach runs inside the one that is still attaching the forwarder. The outer
            // call must not record the forwarder as attached after its callback returns, or it
            // would undo this one.
            TextInput::getInstance().attach(next_);
        }

    private:
        Field* next_;
    } forwarder(&log_, &b);
    TextInput::getInstance().attach(&forwarder);
    EXPECT_TRUE(TextInput::getInstance().isAttached(&b));
    // Input was on throughout the handover, so "start" appears once.
    EXPECT_EQ(log_, "start f:attach f:detach b:attach ");
}

}  // namespace
