#include "app/autoplay/AutoplayGoal.h"

#include <algorithm>
#include <climits>

namespace {

struct FinalForm {
    const char* route;
    AutoplayGoal::Route value;
    int form;
    int low;
    int high;
    bool byDefault;
};

// The bands follow the evolution rule at the third stage's clear.
constexpr FinalForm kFinalForms[] = {
    {"pure", AutoplayGoal::Route::Pure, 6, INT_MIN, 4999, false},
    {"pure", AutoplayGoal::Route::Pure, 7, 5000, INT_MAX, true},
    {"subcul", AutoplayGoal::Route::Subcul, 11, 5000, 6999, false},
    {"subcul", AutoplayGoal::Route::Subcul, 12, INT_MIN, 4999, false},
    {"subcul", AutoplayGoal::Route::Subcul, 13, 7000, INT_MAX, true},
    {"gyaru", AutoplayGoal::Route::Gyaru, 17, 5000, INT_MAX, true},
    {"gyaru", AutoplayGoal::Route::Gyaru, 18, INT_MIN, 4999, false},
};

// How far ahead of the others the route's attribute is kept, so that one
// unlucky hunt cannot cost the lead.
constexpr int kLeadMargin = 150;
// Where inside a bounded band the player aims: away from its edges, since
// the last hunts of a stage and its boss move the score in steps.
constexpr int kBelowHighEdge = 1300;
constexpr int kUnboundedAim = 1000000;
// Below this much of the attribute per meter point a mob is not worth its
// points to a player short of her band: the route's own mobs bring 0.5 to
// 0.7, the rare golden one and the mixed ones far less.
constexpr double kLeastWantedShare = 0.3;

}  // namespace

AutoplayGoal::AutoplayGoal(Route route, std::string name, int form, int low, int high)
    : route_(route), routeName_(std::move(name)), form_(form), low_(low), high_(high) {}

std::optional<AutoplayGoal> AutoplayGoal::forRoute(const std::string& route, std::optional<int> form,
                                                   std::string* error) {
    bool knownRoute = false;
    for (const FinalForm& entry : kFinalForms) {
        if (route != entry.route) continue;
        knownRoute = true;
        if (form ? *form == entry.form : entry.byDefault) {
            return AutoplayGoal(entry.value, entry.route, entry.form, entry.low, entry.high);
        }
    }
    if (error) {
        *error = knownRoute ? "--form " + std::to_string(form.value_or(0)) + " is not a final form of the " +
                                  route + " route"
                            : "--route takes pure, gyaru or subcul, not '" + route + "'";
    }
    return std::nullopt;
}

std::string AutoplayGoal::routeOfForm(int form) {
    for (const FinalForm& entry : kFinalForms) {
        if (entry.form == form) return entry.route;
    }
    return "";
}

int AutoplayGoal::routeValue(const AttributeGains& values) const {
    switch (route_) {
        case Route::Pure:
            return values.pure;
        case Route::Gyaru:
            return values.gyaru;
        case Route::Subcul:
            return values.subcul;
    }
    return 0;
}

int AutoplayGoal::otherValue(const AttributeGains& values) const {
    switch (route_) {
        case Route::Pure:
            return std::max(values.gyaru, values.subcul);
        case Route::Gyaru:
            return std::max(values.pure, values.subcul);
        case Route::Subcul:
            return std::max(values.pure, values.gyaru);
    }
    return 0;
}

int AutoplayGoal::aim() const {
    if (high_ == INT_MAX) return kUnboundedAim;
    return low_ == INT_MIN ? high_ - kBelowHighEdge : (low_ + high_) / 2;
}

bool AutoplayGoal::wantsMore(const AttributeGains& scores, double progress) const {
    return routeValue(scores) < aim() * std::clamp(progress, 0.0, 1.0) || high_ == INT_MAX;
}

bool AutoplayGoal::wantsBoss(const AttributeGains& scores, double progress,
                             const AttributeGains& gains) const {
    if (progress > 1) return true;
    const AttributeGains after{scores.pure + gains.pure, scores.gyaru + gains.gyaru,
                               scores.subcul + gains.subcul};
    const int leadNow = routeValue(scores) - otherValue(scores);
    const int leadAfter = routeValue(after) - otherValue(after);
    if (leadAfter < kLeadMargin && leadAfter <= leadNow) return false;
    if (wantsMore(scores, progress)) return routeValue(gains) > 0;
    return routeValue(after) <= aim();
}

std::vector<std::string> AutoplayGoal::routeStages() const {
    std::vector<std::string> stages{"json/Stage/share1.json"};
    for (int number = 1; number <= 3; ++number) {
        stages.push_back("json/Stage/" + routeName_ + std::to_string(number) + ".json");
    }
    return stages;
}

double AutoplayGoal::preference(const AttributeGains& scores, double progress, const AttributeGains& gains,
                                int points) const {
    // Past the deciding clear only the meter counts.
    if (progress > 1) return points;
    // In 64 bits: content may make a mob worth any int of an attribute, and
    // sums and differences of two of them leave the int range.
    const auto lead = [this](long long pure, long long gyaru, long long subcul) {
        switch (route_) {
            case Route::Pure:
                return pure - std::max(gyaru, subcul);
            case Route::Gyaru:
                return gyaru - std::max(pure, subcul);
            case Route::Subcul:
                return subcul - std::max(pure, gyaru);
        }
        return 0LL;
    };
    const long long leadNow = lead(scores.pure, scores.gyaru, scores.subcul);
    const long long leadAfter = lead(0LL + scores.pure + gains.pure, 0LL + scores.gyaru + gains.gyaru,
                                     0LL + scores.subcul + gains.subcul);
    // A hunt that would lose the lead, or leave it lost, is left alone; if
    // it must be, the least harmful first.
    if (leadAfter < kLeadMargin && leadAfter <= leadNow)
        return kNotWanted + double(leadAfter - leadNow) + points * 0.001;
    if (leadNow < kLeadMargin) return double(leadAfter - leadNow) * 10.0 + points * 0.01;
    if (wantsMore(scores, progress)) {
        // The stage ends at a fixed meter, so what counts is how much of the
        // attribute a mob brings for each of its meter points.
        const double share = double(routeValue(gains)) / std::max(points, 1);
        if (share < kLeastWantedShare) return kNotWanted + share * 100 + points * 0.001;
        return share * 1000 - otherValue(gains);
    }
    // Ahead of pace: points for the meter with as little of the route's attribute as can be.
    return -double(routeValue(gains)) * 10.0 + points * 0.5;
}
