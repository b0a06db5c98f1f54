#pragma once
// AutoplayGoal: what an autoplay run aims for - a route (pure, gyaru or
// subcul) and one of its final forms - and the hunting preference that gets
// a player there. A plain value, made by forRoute(); the program's command
// line owns it for the run.
//
// The final form is decided at the clear of the route's third stage by how
// far the route's attribute has risen: pure above 4999 gives 7, else 6;
// gyaru above 4999 gives 17, else 18; subcul above 6999 gives 13, above
// 4999 gives 11, else 12. A goal therefore names a band of that attribute,
// and the player steers into it by which mobs she hunts: while the
// attribute is behind the pace the band asks for she hunts the mobs that
// raise it most for each meter point they bring (a stage ends at a fixed
// meter) and leaves those that bring little, once ahead she hunts those
// that raise it least while it still leads the other two (a lead lost at a
// clear is a bad end).
#include <optional>
#include <string>
#include <vector>

struct AttributeGains {
    int pure = 0;
    int gyaru = 0;
    int subcul = 0;
};

class AutoplayGoal {
public:
    enum class Route { Pure, Gyaru, Subcul };

    // The goal for a route name ("pure", "gyaru", "subcul") and a final form
    // of it; nullopt, with `error` saying why, for an unknown route or a form
    // that is not one of the route's. No form gives the route's default
    // (the form of a player who hunts only the route's mobs).
    [[nodiscard]] static std::optional<AutoplayGoal> forRoute(const std::string& route,
                                                              std::optional<int> form, std::string* error);
    // The route whose final form this is; empty for a form that is no route's final.
    [[nodiscard]] static std::string routeOfForm(int form);

    [[nodiscard]] Route route() const { return route_; }
    [[nodiscard]] const std::string& routeName() const { return routeName_; }
    [[nodiscard]] int form() const { return form_; }
    // The route's attribute out of a set of scores or gains.
    [[nodiscard]] int routeValue(const AttributeGains& values) const;
    // The highest of the other two.
    [[nodiscard]] int otherValue(const AttributeGains& values) const;

    // A mob she would leave has a preference near this (the least harmful of
    // those highest), far below every wanted one's; tell them by isWanted().
    static constexpr double kNotWanted = -1e9;
    [[nodiscard]] static bool isWanted(double preference) { return preference > kNotWanted / 2; }

    // How much the player wants to hunt a mob with these gains now, given the
    // scores she has and how far through the route she is (0 at the start,
    // 1 at the deciding clear, above 1 once the form is decided). Higher is
    // better; only the order matters; kNotWanted for one she would leave.
    [[nodiscard]] double preference(const AttributeGains& scores, double progress,
                                    const AttributeGains& gains, int points) const;
    // Whether the route's attribute is short of the pace the band asks for.
    [[nodiscard]] bool wantsMore(const AttributeGains& scores, double progress) const;
    // Whether beating a boss with these gains helps now. A boss takes many
    // taps and pays only at its last death, so it is not weighed per meter
    // point as a mob is: it suits her when it keeps the lead and moves the
    // route's attribute the way she needs (up while short of pace, not past
    // where she aims while ahead); past the deciding clear always.
    [[nodiscard]] bool wantsBoss(const AttributeGains& scores, double progress,
                                 const AttributeGains& gains) const;

    // The stage files of the route up to the deciding clear, in the order
    // played (the shared stage first): the pace is measured over their
    // targets, read from the files themselves.
    [[nodiscard]] std::vector<std::string> routeStages() const;

private:
    [[nodiscard]] int aim() const;

    AutoplayGoal(Route route, std::string name, int form, int low, int high);

    Route route_;
    std::string routeName_;
    int form_;
    // The band of the route's attribute at the deciding clear, inclusive.
    int low_;
    int high_;
};
