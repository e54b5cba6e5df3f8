#pragma once
// The one talk box of the game: a hamster's name, portrait and line, used by the menu's first
// steps, the tutorial guide, boss introductions and cutscenes. Reached in every scene through
// GlobalUIManager::Dialogue() (null where no panel is authored: callers then go straight on).
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace hamroll {

class Image;
class Text;

// A hamster's line in a box at the bottom of the screen. The panel is one screen-wide button, so
// any press (or Enter, Space, pad A) closes it and runs its on-close action.
class UIDialoguePanel : public Component {
    HAMROLL_COMPONENT(UIDialoguePanel)
public:
    // `hamsterIndex` is the hamster table's unique index (its name heads the box).
    void Display(int hamsterIndex, const std::string& textKey, std::function<void()> onClose);
    // A system line: the text alone, no name and no portrait.
    void Display(const std::string& textKey, std::function<void()> onClose);
    bool IsShow() const { return gameObject().activeSelf(); }
    void Hide();
    std::string TextShown() const;

    // Runs the on-close action (or hides the panel when there is none).
    void Close();
    // Authored values: "portraits" (sprite per hamster, in table order; the first when short); child
    // paths "nameText", "bodyText", "portrait".
    void Load(JsonReader& in) override;

private:
    void Resolve();
    std::vector<std::string> portraits_;
    std::string namePath_ = "Box/Name", bodyPath_ = "Box/Text", portraitPath_ = "Box/Portrait";
    Ref<Text> name_, body_;
    Ref<Image> portrait_;
    bool resolved_ = false;
    std::function<void()> onClose_;
};

}  // namespace hamroll
