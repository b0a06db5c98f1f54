#pragma once
// PlayerScores: the heroine's four scores as one value - the Velmira score
// the meter counts towards the stage's target and the three attributes that
// decide her evolutions - so a change to several is written and shown once.
struct PlayerScores {
    int velmira = 0;
    int pure = 0;
    int gyaru = 0;
    int subcul = 0;

    friend bool operator==(const PlayerScores&, const PlayerScores&) = default;
};
