#pragma once
// CreditLayer: the credits as a scrolling list - each section's heading,
// then its names - read from the credits file, inside the settings screen's
// credits dialog.
//
// Made by the settings screen, owned by the tree once added. Main thread only.
#include <vector>

#include "engine/io/Json.h"
#include "engine/scene/LayerColor.h"

namespace engine {
class ListView;
}

class CreditLayer : public engine::LayerColor {
public:
    static constexpr const char* kCreditFile = "json/Etc/credit.json";
    static constexpr const char* kFont = "fonts/MTLmr3m.ttf";
    static constexpr float kWidth = 640;
    static constexpr float kHeight = 730;

    // Null when the credits file is not a JSON array. A section's heading
    // that is not a string, and names that are not strings, are left out.
    static CreditLayer* create();
    bool init() override;

    [[nodiscard]] engine::ListView* getList() const { return list_; }

protected:
    CreditLayer() = default;

private:
    void addLine(const std::string& text, float fontSize, float indent);
    void addSpacer(float height);

    std::vector<engine::Json> credits_;
    engine::ListView* list_ = nullptr;
    std::string fontPath_;
};
