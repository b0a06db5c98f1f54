// GameApplication's dialog templates: the look every screen uses.
#include "common/GameApplication.h"
#include "common/LocalizedString.h"

using engine::Json;

GameApplication::JsonMap GameApplication::getTempleteJSON(exDialog::eTemplete templete) {
    // The entries shared by all templates; the switch below adds the buttons and other
    // differences. The map is built anew for each call and returned by value, so a caller may
    // change its copy freely.
    JsonMap look = {
        {"bg_img", "res/Stage/GUI/message_box_bg.png"},
        {"width", 723},
        {"height", 378},
        {"frame_border", 0},
        {"message_font", "fonts/arial.ttf"},
        {"message_font_size", 44},
        {"btn_width", 188},
        {"btn_height", 90},
        {"btn_padding_gap", 100},
    };
    switch (templete) {
        case exDialog::TEMPLETE_RETRY:
            look["outter_color"] = Json::array{0, 0, 0, 150};
            // Only this template brings its own title and message; with the others those keys are
            // absent until the caller adds them.
            look["title"] = localizedString("NETWORK_RETRY_TITLE", "Network Error");
            look["message"] = localizedString("NETWORK_RETRY_MSG", "Retry?");
            look["btn1_img"] = "res/Stage/GUI/btn_bg1.png";
            look["btn1_text"] = localizedString("NETWORK_RETRY_BTN1", "Retry");
            break;
        case exDialog::TEMPLETE_YES_NO:
            look["btn1_text"] = "";
            look["btn1_img"] = "res/Stage/GUI/btn_ok.png";
            look["btn2_text"] = "";
            look["btn2_img"] = "res/Stage/GUI/btn_cancel.png";
            break;
        // Takes TEMPLETE_OK and any value outside the enum, so the result has a first button in
        // every case.
        default:
            look["btn1_text"] = "";
            look["btn1_img"] = "res/Stage/GUI/btn_ok.png";
            break;
    }
    return look;
}
