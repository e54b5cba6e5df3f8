#pragma once
// The one talk box of the game: a hamster's name, portrait and line written out letter by
// letter with the hamster's voice, or a plain system line. Used by the menu's first steps, the
// tutorial guide, boss introductions and cutscenes; it is part of the global interface layer,
// reached in every scene through GlobalUIManager::Dialogue() (null where no panel is authored:
// callers then go straight on).
//
// Input, read every frame while the panel is shown: a press of "Fire1", "Fire2" or "Fire3" (a
// tap or click, Space / Enter, pad A; a tap or click a widget takes, such as the corner skip
// button, is left to that widget) sets isSkip when isNext was already set, then sets isNext.
// While one is held the letters come every 0.01 s instead of every textDelay seconds. A line:
// letters appended one by one ("\n" in the text, a backslash and an n, is a line break), the
// whole line at once when isSkip is set, then the next cursor shows and isNext is cleared; the
// next press runs the line's callback. So with isNext still set from the line before, one press
// completes a line being written and the next one goes on. Letters are timed on real time, so
// a line is written while the game's time is frozen too.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "game/sound/SoundLibrary.h"

namespace hamroll {

class Image;
class Text;

class UIDialoguePanel : public Component {
    HAMROLL_COMPONENT(UIDialoguePanel)
public:
    static constexpr float HeldTextDelay = 0.01f;

    // A hamster's line: name (the hamster row's name text), portrait (the hamster catalogue's
    // stand picture) and voice; `hamsterIndex` is the hamster table's unique index, `talkText` a
    // string key. `callback` runs on the press after the line is complete.
    void Display(int hamsterIndex, const std::string& talkText, std::function<void()> callback);
    // A system line: only the system text, no name, portrait or voice.
    void Display(const std::string& talkText, std::function<void()> callback);
    void Hide();
    bool IsShow() const { return gameObject().activeSelf(); }
    // Ends the line from code (a skip button, a cutscene cut): the whole line shown, then its
    // callback, or Hide when it has none.
    void Close();

    // The text shown so far (talk or system text, whichever the line uses).
    std::string TextShown() const;
    // The whole line being written, as the string table holds it ("\\n" pairs not yet line
    // breaks: WithLineBreaks makes them).
    const std::string& NewText() const { return newText_; }
    // The line is complete and the cursor waits for a press.
    bool IsWaitingNext() const;
    bool IsSystemText() const { return isSystemText_; }
    float CurrentTextDelay() const { return currentTextDelay_; }

    float textDelay = 0.2f;

    void Update() override;
    void OnDisable() override;
    // Authored values: "textDelay"; child paths "nameText", "talkText", "systemText",
    // "portrait", "nextCursor", "talkBox" (the box holding name, portrait and talk text).
    void Load(JsonReader& in) override;

    // "\n" (backslash, n) turned into line breaks; every other character kept.
    static std::string WithLineBreaks(const std::string& text);

private:
    void Resolve();
    void Begin(const std::string& talkText, std::function<void()> callback);
    Sequence Write();
    void ShowText(const std::string& text);

    std::string namePath_ = "Box/Name", talkPath_ = "Box/Text", systemPath_ = "System", portraitPath_ = "Box/Portrait",
                cursorPath_ = "Next", boxPath_ = "Box";
    Ref<Text> nameText_, talkText_, systemText_;
    Ref<Image> portrait_;
    Ref<GameObject> nextCursor_, talkBox_;
    bool resolved_ = false;

    float currentTextDelay_ = 0.2f;
    std::string newText_;
    std::string shown_;
    bool isSystemText_ = false;
    bool isSkip_ = false;
    bool isNext_ = false;
    bool isPlaySE_ = false;
    bool waiting_ = false;
    SoundLibrary::SE currentSound_ = SoundLibrary::SE::TALK_HAM_1;
    std::function<void()> textEndCallback_;
    SequenceHandle writing_;
};

}  // namespace hamroll
