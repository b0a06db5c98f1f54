// The stock dialogs drawn for real. Set VELMIRA_DIALOG_PICTURES to a folder to
// keep the pictures for a look.
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/GameApplication.h"
#include "engine/scene/Scene.h"
#include "tests/support/Harness.h"
#include "tests/support/RenderHarness.h"
#include "toolkit/ExDialog.h"
#include "toolkit/ModalDialog.h"

namespace {

TEST(DialogPictures, EachStockTemplateDrawsItsPanelAndButtons) {
    struct Case {
        const char* name;
        engine::Json templete;
    };
    const Case cases[] = {
        {"ok", engine::Json(GameApplication::getTempleteJSON(exDialog::TEMPLETE_OK))},
        {"retry", engine::Json(GameApplication::getTempleteJSON(exDialog::TEMPLETE_RETRY))},
        {"yes_no", engine::Json(GameApplication::getTempleteJSON(exDialog::TEMPLETE_YES_NO))},
        {"plain_yes_no", engine::Json(ExDialog::getTempleteJSON(exDialog::TEMPLETE_YES_NO))},
    };
    for (const Case& c : cases) {
        testing_support::Harness harness;
        testing_support::RenderHarness render(harness);
        engine::Scene* scene = harness.runEmptyScene();
        auto* dialog = dynamic_cast<exDialog::ModalDialog*>(ExDialog::showDialog(scene, c.templete));
        ASSERT_NE(dialog, nullptr) << c.name;
        render.draw();
        render.readBack();
        const engine::Vec2 button =
            dialog->panel->convertToWorldSpace(dialog->firstButton->getPosition() + engine::Vec2(20, 45));
        const engine::Vec2 backdrop(10, 10);
        EXPECT_NE(render.pixelAt(button), render.pixelAt(backdrop)) << c.name << ": the button is drawn";
        const engine::Vec2 panelCentre = dialog->panel->convertToWorldSpace(
            engine::Vec2(dialog->panel->getContentSize().width / 2, dialog->panel->getContentSize().height - 5));
        EXPECT_NE(render.pixelAt(panelCentre), render.pixelAt(backdrop)) << c.name << ": the panel is drawn";
        if (const char* folder = std::getenv("VELMIRA_DIALOG_PICTURES")) {
            render.savePng(std::string(folder) + "/dialog_" + c.name + ".png");
        }
    }
}

}  // namespace
