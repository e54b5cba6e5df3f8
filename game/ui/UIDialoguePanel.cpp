/*
 * Writes a line of dialogue or system text character by character, then waits for a press and runs
 * the caller's callback. Both Display forms set the speaker state and pass to Begin, which starts
 * the Write sequence; Update turns input into flags that Write reads. isSkip_ completes the line
 * being written, isNext_ moves on from a finished one, and waiting_ marks the time between the end
 * of writing and that press. Close ends the line at once and still runs the callback.
 */
#include "game/ui/UIDialoguePanel.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Image.h"
#include "engine/render/Text.h"
#include "engine/ui/EventSystem.h"
#include "game/core/GameData.h"
#include "game/core/HamsterResourceLibrary.h"
#include "game/data/StringLoader.h"
#include "game/data/TableManager.h"
#include "game/sound/SoundManager.h"
#include "game/ui/UIParts.h"

namespace hamroll {

namespace {

constexpr const char* kFireButtons[] = {"Fire1", "Fire2", "Fire3"};

bool TouchBegan() {
    for (int i = 0; i < Input::touchCount(); ++i)
        if (Input::GetTouch(i).phase == TouchPhase::Began) return true;
    return false;
}

// A press of a Fire button or a new touch; a click or tap a widget took (the skip button in the
// corner) is that widget's, not the line's.
bool AnyFireDown() {
    const bool pointer = Input::GetMouseButtonDown(0) || TouchBegan();
    // Drops the whole frame, even if a Fire button went down in it too.
    if (pointer && EventSystem::inputUsedThisFrame()) return false;
    if (pointer) return true;
    for (const char* b : kFireButtons)
        if (Input::GetButtonDown(b)) return true;
    return false;
}

// Any finger on the screen counts as holding, including one that a widget took.
bool AnyFireHeld() {
    for (const char* b : kFireButtons)
        if (Input::GetButton(b)) return true;
    return Input::touchCount() > 0;
}

// Bytes of the UTF-8 character that starts with `lead` (1 for a stray continuation byte).
size_t CharLength(unsigned char lead) {
    // Tested from the highest range down. A Hangul syllable starting with 0xEA fails the first
    // test, passes the second and takes 3 bytes.
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

}  // namespace

void UIDialoguePanel::Load(JsonReader& in) {
    in.Read("textDelay", textDelay);
    in.Read("nameText", namePath_);
    in.Read("talkText", talkPath_);
    in.Read("systemText", systemPath_);
    in.Read("portrait", portraitPath_);
    in.Read("nextCursor", cursorPath_);
    in.Read("talkBox", boxPath_);
    currentTextDelay_ = textDelay;
}

void UIDialoguePanel::Resolve() {
    if (resolved_) return;
    resolved_ = true;
    nameText_ = ui::FindPart<Text>(*this, namePath_);
    talkText_ = ui::FindPart<Text>(*this, talkPath_);
    systemText_ = ui::FindPart<Text>(*this, systemPath_);
    portrait_ = ui::FindPart<Image>(*this, portraitPath_);
    nextCursor_ = ui::FindObjectPart(*this, cursorPath_);
    talkBox_ = ui::FindObjectPart(*this, boxPath_);
}

// Turns the two characters backslash and n, as they stand in the string data, into one real line
// break. A single backslash at the end is kept.
std::string UIDialoguePanel::WithLineBreaks(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

void UIDialoguePanel::Display(int hamsterIndex, const std::string& talkTextKey, std::function<void()> callback) {
    Resolve();
    isSystemText_ = false;
    TableManager* tables = TableManager::Instance();
    const Data_HamsterRow* row = tables ? tables->HamsterList.GetRow(hamsterIndex) : nullptr;
    if (Text* t = nameText_.Get()) t->SetText(row ? StringLoader::GetString(row->m_NameIndex) : std::string());
    GameData* data = GameData::Instance();
    const HamsterResourceLibrary* library = data ? data->HamsterLibrary : nullptr;
    if (Image* p = portrait_.Get(); p && library) {
        const std::string picture = library->GetHamsterImage(hamsterIndex);
        // Without a picture the portrait of the previous speaker stays.
        if (!picture.empty()) p->SetSprite(picture);
    }
    currentSound_ = library ? library->GetVoiceIndex(hamsterIndex) : HamsterResourceLibrary::DefaultVoice;
    isPlaySE_ = true;
    Begin(talkTextKey, std::move(callback));
}

void UIDialoguePanel::Display(const std::string& talkTextKey, std::function<void()> callback) {
    Resolve();
    isSystemText_ = true;
    isPlaySE_ = false;
    Begin(talkTextKey, std::move(callback));
}

// Expects isSystemText_ to be set already, since it decides which of the two text areas is shown.
void UIDialoguePanel::Begin(const std::string& talkTextKey, std::function<void()> callback) {
    if (GameObject* box = talkBox_.Get()) box->SetActive(!isSystemText_);
    if (Text* s = systemText_.Get()) s->gameObject().SetActive(isSystemText_);
    if (GameObject* c = nextCursor_.Get()) c->SetActive(false);
    newText_ = StringLoader::GetString(talkTextKey);
    // Replaces the callback of a line that is still open; that earlier callback is then not
    // called.
    textEndCallback_ = std::move(callback);
    gameObject().SetActive(true);
    // Two writers would share the same flags and text, so the old one has to stop first.
    if (writing_) StopSequence(writing_);
    writing_ = StartSequence(Write());
}

// shown_ follows the text even when the Text component is absent, so TextShown still reports it.
void UIDialoguePanel::ShowText(const std::string& text) {
    shown_ = text;
    if (Text* t = (isSystemText_ ? systemText_ : talkText_).Get()) t->SetText(text);
}

Sequence UIDialoguePanel::Write() {
    waiting_ = false;
    std::string buffer;
    ShowText(buffer);
    for (size_t i = 0; i < newText_.size();) {
        // A line break costs no delay and makes no sound; it appears together with the next
        // character.
        if (newText_[i] == '\\' && i + 1 < newText_.size() && newText_[i + 1] == 'n') {
            buffer += '\n';
            i += 2;
            continue;
        }
        // Cuts the length to the bytes left, so a character broken off at the end of the string is
        // not read past it.
        const size_t n = std::min(CharLength(static_cast<unsigned char>(newText_[i])), newText_.size() - i);
        buffer.append(newText_, i, n);
        i += n;
        ShowText(buffer);
        if (isPlaySE_)
            if (SoundManager* sound = SoundManager::Instance()) sound->PlaySEOverride(SoundLibrary::GROUP::TALK, currentSound_);
        if (isSkip_) {
            ShowText(WithLineBreaks(newText_));
            isSkip_ = false;
            break;
        }
        // The wait ends early on a skip, so a press completes the line on the next frame.
        float waited = 0;
        // The delay is read again each frame, so pressing and holding also shortens a wait already
        // under way. A delay of 0 waits for no frame at all.
        while (waited < currentTextDelay_ && !isSkip_) {
            co_await WaitFrame();
            // Unscaled time keeps the text running when game time is slowed or stopped; time in
            // the background does not count.
            if (!Time::backgroundPaused()) waited += Time::unscaledDeltaTime();
        }
    }
    // Catches a skip made during the wait after the last character. Left set, it would complete
    // the following line at once.
    if (isSkip_) {
        ShowText(WithLineBreaks(newText_));
        isSkip_ = false;
    }
    if (GameObject* c = nextCursor_.Get()) c->SetActive(true);
    // Presses made while writing do not count as moving on, so a skip needs a second press to
    // leave the line.
    isNext_ = false;
    // From here Update waits for the press and runs the callback, outside this sequence, so a
    // callback may start the next line.
    waiting_ = true;
}

void UIDialoguePanel::Update() {
    if (AnyFireDown()) {
        // The old value is tested first. A press on a finished line finds isNext_ false and only
        // moves on; it leaves isNext_ true, so the first press during the next line skips.
        if (isNext_) isSkip_ = true;
        isNext_ = true;
    }
    currentTextDelay_ = AnyFireHeld() ? HeldTextDelay : textDelay;
    if (waiting_ && isNext_) {
        waiting_ = false;
        // Taken out and cleared before the call, because the callback may start a new line that
        // stores its own callback here.
        std::function<void()> callback = std::move(textEndCallback_);
        textEndCallback_ = nullptr;
        if (callback) callback();
    }
}

void UIDialoguePanel::Close() {
    if (writing_) StopSequence(writing_);
    writing_ = {};
    ShowText(WithLineBreaks(newText_));
    waiting_ = false;
    isSkip_ = false;
    std::function<void()> callback = std::move(textEndCallback_);
    textEndCallback_ = nullptr;
    // With a callback, hiding the panel is left to it; only a line without one closes the panel
    // here.
    if (callback) callback();
    else Hide();
}

// A panel switched off while waiting must not run its callback on a press after it is shown again.
void UIDialoguePanel::OnDisable() { waiting_ = false; }

bool UIDialoguePanel::IsWaitingNext() const { return IsShow() && waiting_; }

void UIDialoguePanel::Hide() { gameObject().SetActive(false); }

std::string UIDialoguePanel::TextShown() const { return shown_; }

}  // namespace hamroll
