/*
 * Checks that the push setting is saved to a file in the writable folder and announced on stderr.
 * The argument is inverted: true must save "disabled" and false "enabled".
 */
#include <gtest/gtest.h>

#include "engine/io/FileUtils.h"
#include "platform/desktop/DesktopPushService.h"
#include "tests/support/Harness.h"

namespace {

TEST(DesktopPushService, KeepsTheLatestChoiceInTheWritableFolderAndSaysSo) {
    testing_support::Harness harness;
    DesktopPushService service;
    const std::string path = harness.writablePath() + DesktopPushService::kFileName;
    auto& files = engine::FileUtils::getInstance();

    testing::internal::CaptureStderr();
    service.setPushNotificationDisabled(true);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(files.getStringFromFile(path), "disabled\n");
    EXPECT_NE(said.find("push notifications disabled"), std::string::npos) << said;

    testing::internal::CaptureStderr();
    service.setPushNotificationDisabled(false);
    testing::internal::GetCapturedStderr();
    // The exact match shows that the new choice replaces the old one instead of being appended
    // after it.
    EXPECT_EQ(files.getStringFromFile(path), "enabled\n");
}

}  // namespace
