/*
 * Checks the resources that are needed whatever the JSON content names: a fixed list of fonts,
 * pictures and sounds, then two sprite sheets described by plists. A file in the list is tested
 * for presence, then readability, then its bytes, and the chain stops at the first fault, so it
 * yields at most one problem. A sheet can yield several, one for its format and one for each frame
 * that is absent or unusable. The state shared with other checks is the context, which takes the
 * problems and caches the verdicts on pictures and fonts.
 */
#include "tools/content-check/FixedFilesCheck.h"

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/io/RegularFile.h"
#include "tools/content-check/PlistFrames.h"

namespace content {

namespace {

namespace fs = std::filesystem;

}  // namespace

// Needs just the root folder from ctx, not the tables that readEveryJsonFile fills, so its place
// among the checks affects only the order of the problems.
void checkFixedFiles(CheckContext& ctx) {
    // Files the game's code names itself, whatever the content says.
    static const char* const files[] = {
        "fonts/MTLmr3m.ttf",
        "fonts/arial.ttf",
        "res/Stage/GUI/message_box_bg.png",
        "res/Stage/GUI/btn_ok.png",
        "res/Stage/GUI/btn_bg1.png",
        "res/Stage/GUI/btn_cancel.png",
        "res/Stage/GUI/talkbox_bg.png",
        "res/Stage/GUI/btn_share.png",
        "res/Stage/GUI/btn_item.png",
        "res/Stage/GUI/btn_movie_on.png",
        "res/Stage/GUI/btn_movie_off.png",
        "res/Stage/GUI/btn_album.png",
        "res/Stage/GUI/movie_dialog.png",
        "res/Stage/GUI/btn_movie_view.png",
        "res/Stage/GUI/btn_movie_cancel.png",
        "res/Stage/GUI/btn_back.png",
        "res/Stage/GUI/Pokauter/poka_blue.png",
        "res/Stage/GUI/Pokauter/poka_pupple.png",
        "res/Stage/GUI/Pokauter/poka_yellow.png",
        "res/Stage/GUI/Pokauter/poka_green.png",
        "res/Stage/GUI/Pokauter/seperater.png",
        "res/Stage/GUI/Item/dialog_bg.png",
        "res/Stage/GUI/Item/tab1_bg.png",
        "res/Stage/GUI/Item/tab2_bg.png",
        "res/Stage/GUI/Item/btn_close.png",
        "res/Stage/GUI/Item/scrollbar_bg.png",
        "res/Stage/GUI/Item/scrollbar.png",
        "res/Stage/GUI/Item/btn_use.png",
        "res/Stage/GUI/Item/btn_get.png",
        "res/Stage/GUI/Share/share_bg.png",
        "res/Stage/GUI/Share/btn_tw.png",
        "res/Stage/GUI/Share/btn_fb.png",
        "res/Stage/GUI/Share/btn_close2.png",
        "res/Stage/Effect/boom_fog1.png",
        "res/Stage/Effect/boom_fog2.png",
        "res/Stage/Effect/boom_fog3.png",
        "res/Stage/Effect/particle_x.png",
        "res/Stage/Effect/hit1.png",
        "res/Stage/Effect/feel_danger.png",
        "res/Stage/Effect/hit_star1.png",
        "res/Stage/Effect/hit_star2.png",
        "res/Stage/Etc/fever_start.png",
        "res/Stage/Etc/fever_end.png",
        "res/Stage/Etc/tuto_finger.png",
        "res/Stage/Etc/tuto_mark.png",
        "res/Stage/Etc/spot_light.png",
        "res/Stage/Etc/evol_bg.jpeg",
        "res/Stage/Etc/pr.png",
        "res/Scenario/GUI/DefaultDialog.png",
        "res/Scenario/GUI/DefaultNamePlate.png",
        "res/Scenario/GUI/name_input_bg.png",
        "res/Scenario/GUI/end_dialog.png",
        "res/Scenario/Face/imo.png",
        "res/Title/title_bg.jpeg",
        "res/Title/label.png",
        "res/Title/btn_reset.png",
        "res/Stage/GUI/Menu/menu_bg.jpeg",
        "res/Stage/GUI/Menu/sub_bg.png",
        "res/Stage/GUI/Menu/btn_player.png",
        "res/Stage/GUI/Menu/btn_mob.png",
        "res/Stage/GUI/Menu/btn_toku.png",
        "res/Stage/GUI/Menu/btn_story.png",
        "res/Stage/GUI/Menu/btn_setting.png",
        "res/Stage/GUI/Menu/btn_title.png",
        "res/Stage/GUI/Menu/grid_bg.png",
        "res/Stage/GUI/Menu/btn_back_on.png",
        "res/Stage/GUI/Menu/btn_back_off.png",
        "res/Stage/GUI/Menu/btn_next_on.png",
        "res/Stage/GUI/Menu/btn_next_off.png",
        "res/Stage/GUI/Menu/icon_hidden.png",
        "res/Stage/GUI/Menu/Story/label_bg.png",
        "res/Stage/GUI/Menu/Story/sub_bg.png",
        "res/Stage/GUI/Menu/Story/scrollbar_bg.png",
        "res/Stage/GUI/Menu/Story/scrollbar.png",
        "res/Stage/GUI/Menu/Toku/label_bg.png",
        "res/Stage/GUI/Menu/Toku/sub_bg.png",
        "res/Stage/GUI/Menu/Toku/btn_back.png",
        "res/Stage/GUI/Menu/Toku/btn_next.png",
        "res/Stage/GUI/Menu/Setting/group_snd.png",
        "res/Stage/GUI/Menu/Setting/btn_on.png",
        "res/Stage/GUI/Menu/Setting/btn_off.png",
        "res/Stage/GUI/Menu/Setting/group_push.png",
        "res/Stage/GUI/Menu/Setting/btn_howto.png",
        "res/Stage/GUI/Menu/Setting/btn_credit.png",
        "res/Stage/GUI/Menu/Setting/btn_help.png",
        "res/Stage/GUI/Menu/Setting/title.png",
        "res/Stage/GUI/Menu/Setting/bg_dlg.png",
        "res/Stage/GUI/Menu/Setting/title_howto.jpeg",
        "res/Stage/GUI/Menu/Setting/title_credit.jpeg",
        "res/Stage/GUI/Menu/Setting/HowTo/1.png",
        "res/Stage/GUI/Menu/Setting/HowTo/2.png",
        "res/Stage/GUI/Menu/Setting/HowTo/3.png",
        "res/Stage/GUI/Menu/Setting/HowTo/4.png",
        "res/Stage/GUI/Menu/Setting/HowTo/5.png",
        "res/Stage/GUI/Menu/Setting/HowTo/6.png",
        "res/Stage/GUI/Loading/char_0.png",
        "res/Stage/GUI/Loading/char_1.png",
        "res/Stage/GUI/Loading/char_2.png",
        "res/Stage/GUI/Loading/char_3.png",
        "res/Stage/GUI/Loading/char_4.png",
        "res/Stage/GUI/Loading/char_5.png",
        "res/Stage/GUI/Loading/char_6.png",
        "res/Sound/Public/SE/Ok.wav",
        "res/Sound/Public/SE/Cancel.wav",
        "res/Sound/Scenario/SE/27_drumroll.wav",
        "res/Sound/Scenario/SE/28_rollfinish.wav",
        "res/Sound/Scenario/SE/11_trumpet.wav",
        "res/Sound/Stage/BGM/fever.ogg",
    };
    for (const char* f : files) {
        // The root is joined on for the lookup only; the reports keep the relative path, which is
        // what ContentChecker::runOn compares with.
        const engine::FileReadStatus status = engine::checkRegularFile((fs::path(ctx.root()) / f).string());
        // Gets its own wording because the path comes from code and not from a JSON member, so the
        // message has to say who asks for it.
        if (status == engine::FileReadStatus::Missing) {
            ctx.report(f, "", "is missing (the game's code asks for it)");
        } else if (status != engine::FileReadStatus::Read) {
            // Something is there but cannot be read as a regular file, such as a folder of that
            // name.
            ctx.report(f, "", engine::describeFileReadStatus(status));
        } else if (const std::string& problem = ctx.contentProblem(f); !problem.empty()) {
            // For the .wav and .ogg entries contentProblem returns "", so a sound passes once it
            // is a readable regular file. A picture that needImage has already judged is not read
            // again here, as the context keeps the answer by path.
            ctx.report(f, "", problem);
        }
    }
    // Pairs each sheet with the frame names to look for. A name added to one of these lists is
    // checked without further changes.
    const std::vector<std::pair<std::string, std::vector<std::string>>> sheets = {
        {"fonts/CountingLabel.plist",
         {"0.png", "1.png", "2.png", "3.png", "4.png", "5.png", "6.png", "7.png", "8.png", "9.png",
          "none.png"}},
        {"res/Stage/GUI/Loading/loading.plist",
         {"loading-0.png", "loading-1.png", "loading-2.png", "loading-3.png", "loading-4.png",
          "loading-5.png", "loading-6.png", "loading-7.png"}}};
    for (const auto& [plist, frames] : sheets) {
        // A fresh sheet and error for each plist, so that nothing from the first can answer for
        // the second.
        PlistFrames sheet;
        std::string error;
        // Tested before read, so an absent plist gets the same wording as the files above instead
        // of a read error.
        if (!ctx.exists(plist)) {
            ctx.report(plist, "", "is missing (the game's code asks for it)");
        } else if (!sheet.read((fs::path(ctx.root()) / plist).string(), &error)) {
            // Without a parsed sheet there are no frames to ask about, so the text from read is
            // the one problem for this plist.
            ctx.report(plist, "", error);
        } else {
            // An unreadable format does not end the check: the names are still looked up below,
            // since an absent frame is a fault of its own.
            if (!sheet.formatReadable())
                ctx.report(plist, "metadata.format",
                           "is not a format the game reads (0 to 3): none of its frames loads");
            // A frame gives either the absent or the broken message, not both: if a readable
            // loading.plist lacks loading-3.png and has an unusable loading-5.png, two problems
            // come out, in that order. With an unreadable format the size message is left out, as
            // the format problem already says that no frame loads.
            for (const auto& f : frames) {
                if (!sheet.has(f))
                    ctx.report(plist, "frames", "has no frame \"" + f + "\"");
                else if (sheet.formatReadable() && sheet.frame(f) == PlistFrames::Frame::Broken)
                    ctx.report(plist, "frames",
                               "frame \"" + f + "\" has a size the game cannot use, so it is skipped");
            }
        }
    }
}

}  // namespace content
