#pragma once
// AutoplayPlayer: the kind of player an autoplay run plays as.
//
// - Route: plays for her goal (AutoplayGoal): hunts the mobs and fights the
//   bosses that steer her to the final form, uses the items that help.
// - Careless: ignores the route: hunts whatever stands nearest the heroine,
//   boss or mob, and uses every item as it comes. Content authors watch her
//   to see how a player who never thinks about the route fares.
#include <optional>
#include <string>

enum class AutoplayPlayer { Route, Careless };

// "route" or "careless"; nullopt for any other name.
[[nodiscard]] inline std::optional<AutoplayPlayer> autoplayPlayerNamed(const std::string& name) {
    if (name == "route") return AutoplayPlayer::Route;
    if (name == "careless") return AutoplayPlayer::Careless;
    return std::nullopt;
}

[[nodiscard]] inline const char* nameOf(AutoplayPlayer player) {
    return player == AutoplayPlayer::Careless ? "careless" : "route";
}
