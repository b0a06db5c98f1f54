/*
 * Drives the desktop photo share through the plugin's global instance and checks what its listener
 * hears and which files it leaves. The fixture installs the plugin and connects a listener that
 * appends each report to one string, so a test sees both the kind and the order of reports.
 * Reports come on a later frame, not inside the call, so the tests step a frame to receive them.
 */
#include <gtest/gtest.h>

#include "engine/io/FileUtils.h"
#include "platform/PhotoShareListener.h"
#include "platform/desktop/DesktopPhotoSharePlugin.h"
#include "tests/support/Harness.h"

namespace {

struct RecordingListener : PhotoShareListener {
    std::string heard;
    void onSharedSuccess(const std::string&) override { heard += "success "; }
    void onSharedFailed(const std::string&) override { heard += "failed "; }
    void onPermission(bool granted, const std::string& message) override {
        heard += std::string("permission(") + (granted ? "yes" : "no") + "," + message + ") ";
    }
};

class DesktopPhotoShare : public ::testing::Test {
protected:
    DesktopPhotoShare() {
        PhotoSharePlugin::install(std::make_unique<DesktopPhotoSharePlugin>());
        plugin().setListener(&listener);
    }
    // This body runs before the members are destroyed, so the plugin goes while the listener it
    // was given still exists.
    ~DesktopPhotoShare() override { PhotoSharePlugin::destroyInstance(); }
    // The cast holds because the constructor installed this very type as the instance.
    static DesktopPhotoSharePlugin& plugin() {
        return static_cast<DesktopPhotoSharePlugin&>(PhotoSharePlugin::getInstance());
    }

    testing_support::Harness harness;
    RecordingListener listener;
};

TEST_F(DesktopPhotoShare, ASharedPictureAndItsTextLandInTheSharesFolder) {
    testing_support::TempDir pictures;
    // The explicit length of 7 keeps the zero byte and the four letters after it; read as a C
    // string, the data would end after two bytes.
    pictures.write("shot.jpg", std::string("\xFF\xD8\x00jpeg", 7));
    plugin().dialog({PhotoSharePlugin::kPhotoShareType, "", "Beat that!", "", pictures.path() + "shot.jpg"});
    EXPECT_EQ(listener.heard, "") << "reported inside the call";
    harness.stepFrames(1);
    EXPECT_EQ(listener.heard, "success ");

    const std::string base = harness.writablePath() + "shares/" + plugin().lastShareName();
    auto& files = engine::FileUtils::getInstance();
    EXPECT_EQ(files.getStringFromFile(base + ".jpg"), std::string("\xFF\xD8\x00jpeg", 7));
    EXPECT_NE(files.getStringFromFile(base + ".txt").find("title: Beat that!"), std::string::npos);
}

TEST_F(DesktopPhotoShare, AMissingPictureReportsFailure) {
    plugin().dialog({PhotoSharePlugin::kPhotoShareType, "", "t", "", harness.writablePath() + "none.jpg"});
    harness.stepFrames(1);
    EXPECT_EQ(listener.heard, "failed ");
}

TEST_F(DesktopPhotoShare, PermissionIsGrantedAndAGoneListenerHearsNothing) {
    plugin().requestPublishPermission("publish_actions");
    harness.stepFrames(1);
    EXPECT_EQ(listener.heard, "permission(yes,publish_actions) ");
    plugin().requestPublishPermission("publish_actions");
    // The second request is still waiting for its frame when the listener goes; delivering it
    // anyway would double the string.
    plugin().setListener(nullptr);
    harness.stepFrames(1);
    EXPECT_EQ(listener.heard, "permission(yes,publish_actions) ");
}

}  // namespace
