// Score rules of the level: the end-of-level bonus for whole percent captured above the goal.
#pragma once

namespace plonk {

class ScoreUtils {
public:
    /// Bonus for `bonusPerc` whole percent above the goal; rises faster in steps of five percent,
    /// with an extra 200 from 25 percent on.
    static constexpr int calculateEndLevelBonusScore(int bonusPerc) {
        int p = bonusPerc;
        if (p <= 0) return 0;
        int bonus = 0;
        if (p <= 5) bonus = 200 * p;
        else if (p <= 10) bonus = 400 * p - 1000;
        else if (p <= 15) bonus = 600 * p - 3000;
        else if (p <= 20) bonus = 800 * p - 6000;
        else bonus = 1000 * p - 10000;
        if (p >= 25) bonus += 200;
        return bonus;
    }
};

} // namespace plonk
