#pragma once
// The ranking tab of the main menu: the total score, the rank title it earns (one per 50,000
// points, the tenth from 450,000 up), the two halves of the score and how they are made, the
// level bonus (200 coins for each 50,000 points, paid once per level) with the points to the
// next one, and the leaderboard button, which posts the score and opens the leaderboard.
// Its layout is a template (authored "layout") built under the panel as "Layout".
#include <array>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace hamroll {

class Text;
class Button;

class UIScoreCalculatorPanel : public Component {
    HAMROLL_COMPONENT(UIScoreCalculatorPanel)
public:
    // A rank's title colours: fill and outline.
    struct Gradient {
        Color top = Color::White();
        Color bottom = Color::Black();
    };
    static constexpr int RankCount = 10;

    // Activates the tab and refreshes it.
    void Show();
    void Refresh();
    // Points to the next level, the bonus amount (or "-" with the button greyed when every
    // level is paid); with isRefreshBottomMenu an open bonus raises the tab's "new" marker.
    void RefreshLevelBonus(int calculatedScore, bool isRefreshBottomMenu);
    // The bonus button: pays every open level at once.
    void GetLevelBonus();
    // The leaderboard button: posts the score and opens the leaderboard when signed in.
    void GetLeaderboard();

    // The rules on their own: the rank of a total (0..9), the levels it has reached, the
    // points to the next level, and "26,544"-style thousands.
    static int RankIndex(int score);
    static int Level(int score);
    static int PointsToNextLevel(int score);
    static std::string GroupThousands(int value);

    std::vector<Gradient> rankTextGradients;
    std::array<std::string, RankCount> rankString;

    std::string RankShown() const;
    std::string TotalShown() const;
    std::string BonusShown() const;
    std::string NextBonusShown() const;
    bool IsBonusButtonOff() const;

    void Awake() override;
    // Authored values: "layout" (template name), "rankTextGradients" (ten [fill, outline]
    // pairs of "#RRGGBB" colours).
    void Load(JsonReader& in) override;

private:
    void Resolve();

    std::string layout_;
    bool resolved_ = false;
    Ref<Text> rankText_, levelBonusAmount_, adventureLevelText_, totalAdventureScoreText_, scoreCalculationDescriptionText_,
        discoveryText_, adventureText_, discoveryDetailText_, adventureDetailText_, adventureBonusText_, bonusDescriptionText_,
        nextBonusText_, rankButtonText_;
    Ref<GameObject> levelBonusButtonOff_;
};

}  // namespace hamroll
