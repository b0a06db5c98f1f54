// The stock dialogs drawn for real. Set VELMIRA_DIALOG_PICTURES to a folder to
// keep the pictures for a look.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "common/GameApplication.h"
#include "common/LocalizedString.h"
#include "engine/io/FileUtils.h"
#include "engine/scene/Scene.h"
#include "tests/support/Harness.h"
#include "tests/support/RenderHarness.h"
#include "toolkit/ExDialog.h"
#include "toolkit/ModalDialog.h"
#include "toolkit/ModalTextFieldDialog.h"

namespace {

// Shows each dialog in an engine of its own, draws one picture and compares single pixels with a
// corner of the backdrop. Only a difference in colour is asked for, so restyling a button or panel
// does not break the test, while one that fails to draw does.
TEST(DialogPictures, EachStockTemplateDrawsItsPanelAndButtons) {
    struct Case {
        const char* name;
        // Made once the strings are found, as a screen would.
        std::function<engine::Json()> templete;
    };
    const Case cases[] = {
        {"ok", [] { return engine::Json(GameApplication::getTempleteJSON(exDialog::TEMPLETE_OK)); }},
        {"retry", [] { return engine::Json(GameApplication::getTempleteJSON(exDialog::TEMPLETE_RETRY)); }},
        {"yes_no", [] { return engine::Json(GameApplication::getTempleteJSON(exDialog::TEMPLETE_YES_NO)); }},
        {"plain_ok", [] { return engine::Json(ExDialog::getTempleteJSON(exDialog::TEMPLETE_OK)); }},
        {"plain_retry", [] { return engine::Json(ExDialog::getTempleteJSON(exDialog::TEMPLETE_RETRY)); }},
        {"plain_yes_no", [] { return engine::Json(ExDialog::getTempleteJSON(exDialog::TEMPLETE_YES_NO)); }},
        {"text_field",
         [] {
             return engine::Json(engine::Json::object{{"type", 1}, {"title", "Name"}, {"height", 360}});
         }},
    };
    for (const Case& c : cases) {
        // A new engine for each case, so no dialog is drawn over the one before.
        testing_support::Harness harness;
        // The shipped strings, so the pictures show the real captions.
        engine::FileUtils::getInstance().addSearchPath("LocalizeString");
        // Comes after the search path is added and before any template is made, so the captions
        // are looked up with that folder in place.
        LocalizedString::resetForTesting();
        testing_support::RenderHarness render(harness);
        engine::Scene* scene = harness.runEmptyScene();
        // The cast gives null both for a dialog that was not made and for one of another type, so
        // the assertion covers both.
        auto* dialog = dynamic_cast<exDialog::ModalDialog*>(ExDialog::showDialog(scene, c.templete()));
        ASSERT_NE(dialog, nullptr) << c.name;
        render.draw();
        // Pixels are read from the copy fetched here, so this has to follow the draw and come
        // before the first pixelAt.
        render.readBack();
        // The button's position is relative to the panel, so the offset is added in panel units
        // before the panel converts the sum.
        const engine::Vec2 button =
            dialog->panel->convertToWorldSpace(dialog->firstButton->getPosition() + engine::Vec2(20, 45));
        const engine::Vec2 backdrop(10, 10);
        EXPECT_NE(render.pixelAt(button), render.pixelAt(backdrop)) << c.name << ": the button is drawn";
        // Despite the name, this point is centred only across the panel; it lies 5 below the top
        // edge, at y 355 for a panel 360 high.
        const engine::Vec2 panelCentre = dialog->panel->convertToWorldSpace(engine::Vec2(
            dialog->panel->getContentSize().width / 2, dialog->panel->getContentSize().height - 5));
        EXPECT_NE(render.pixelAt(panelCentre), render.pixelAt(backdrop)) << c.name << ": the panel is drawn";
        // Null for the dialogs without a text field, which skip this check.
        if (auto* withField = dynamic_cast<exDialog::ModalTextFieldDialog*>(dialog)) {
            const engine::Vec2 field =
                withField->textFieldBackground->convertToWorldSpace(engine::Vec2(10, 10));
            EXPECT_TRUE(
                testing_support::colorNear(render.pixelAt(field), engine::Color4B(100, 100, 100, 255)))
                << c.name << ": the field's background is drawn, "
                << testing_support::describe(render.pixelAt(field));
        }
        // With the variable unset nothing is written. Otherwise each case gets its own file, such
        // as dialog_yes_no.png.
        if (const char* folder = std::getenv("VELMIRA_DIALOG_PICTURES")) {
            render.savePng(std::string(folder) + "/dialog_" + c.name + ".png");
        }
    }
    // Keeps the strings found here from carrying over into later tests in the same process.
    LocalizedString::resetForTesting();
}

}  // namespace
