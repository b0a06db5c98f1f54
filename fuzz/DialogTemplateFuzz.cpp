// Fuzz target: dialog templates. Any JSON text shown as a template either
// gives no dialog or a dialog whose every label rasterises and draws, in one
// headless engine kept for the whole run.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/io/Json.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "tests/support/Harness.h"
#include "toolkit/DialogBase.h"
#include "toolkit/ExDialog.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Booted once: a fresh engine per input would spend the run starting up.
    static auto* harness = new testing_support::Harness();
    static engine::Scene* scene = harness->runEmptyScene();
    const engine::Json templete = engine::Json::parse(std::string(reinterpret_cast<const char*>(data), size));
    exDialog::DialogBase* dialog = ExDialog::showDialog(scene, templete);
    if (!dialog) return 0;
    for (engine::Label* label : harness->findAll<engine::Label>(dialog)) (void)label->getTexture();
    harness->stepFrames(1);
    ExDialog::closeDialog(dialog);
    harness->stepFrames(1);
    return 0;
}
