#pragma once
// Our own screen for the game services' leaderboard and achievements, opened where a phone
// would show the service's own (the ranking tab's leaderboard button, the top bar's
// achievements button). It shows the signed-in player's best posted score and the eighteen
// achievements, unlocked ones lit; the badge under the focus or last pressed explains itself
// below the grid. Built under the main menu's popups from its template.
#include <string>

#include "engine/core/Ref.h"
#include "game/ui/UIPopupBase.h"

namespace hamroll {

class Text;

class UIServiceBoardPopup : public UIPopupBase {
    HAMROLL_COMPONENT(UIServiceBoardPopup)
public:
    static constexpr const char* TemplateName = "ServiceBoardPopup";

    // Shows the popup with the focus on the close button (leaderboard) or the first badge
    // (achievements).
    void Open(bool achievements);
    void Refresh();
    // Explains badge `index` below the grid.
    void Explain(int index);

    std::string BestShown() const;
    std::string CountShown() const;
    std::string DetailShown() const;
    bool IsBadgeLit(int index) const;

    void Awake() override;
    void OnShow() override;
    void Update() override;

private:
    Ref<Text> player_, best_, count_, detail_;
    int explained_ = -1;
};

}  // namespace hamroll
