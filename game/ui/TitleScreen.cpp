/*
 * Runs the title from its first frame to the scene change. Begin resets the state for a new
 * showing, Update animates the prompt and the hamster and hands presses to OnScreenTouched, and
 * that starts Leave. Two flags guard the way out: isClickable_ opens it after a delay and isNext_
 * shuts it after one touch. touchTrigger_ and elementClock_ choose the prompt's look and its place
 * in time.
 */
#include "game/ui/TitleScreen.h"

#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/Sequence.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/RectTransform.h"
#include "engine/render/Text.h"
#include "engine/ui/CanvasGroup.h"
#include "game/core/GameData.h"
#include "game/core/SceneChanger.h"
#include "game/save/SaveData.h"
#include "game/sound/SoundManager.h"
#include "game/ui/Fade.h"
#include "game/ui/GlobalUIManager.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIParts.h"

namespace hamroll {

void TitleScreen::Load(JsonReader& in) {
    in.Read("versionText", versionPath_);
    in.Read("touchTextGroup", touchPath_);
    in.Read("loadingSpinner", spinnerPath_);
    in.Read("touchElement", elementPath_);
    in.Read("hamster", hamsterPath_);
}

void TitleScreen::Resolve() {
    if (resolved_) return;
    // The lookup runs once. A second one would take the hamster's height in mid-bob as its resting
    // height, and the bob would wander off.
    resolved_ = true;
    versionText_ = ui::FindPart<Text>(*this, versionPath_);
    touchTextGroup_ = ui::FindObjectPart(*this, touchPath_);
    loadingSpinner_ = ui::FindObjectPart(*this, spinnerPath_);
    touchElement_ = ui::FindObjectPart(*this, elementPath_);
    hamster_ = ui::FindPart<RectTransform>(*this, hamsterPath_);
    if (RectTransform* h = hamster_.Get()) hamsterY_ = h->anchoredPosition().y;
}

void TitleScreen::OnEnable() { Begin(); }

void TitleScreen::Begin() {
    Resolve();
    if (SoundManager* s = SoundManager::Instance()) s->PlayBGM(SoundLibrary::GROUP::BGM, SoundLibrary::BGM::BGM_TITLE, false);
    if (Fade* fade = GlobalUIManager::CurrentFade()) fade->StartFade(Fade::FadeType::BLACK_IN);
    isNext_ = false;
    isClickable_ = false;
    if (GameObject* g = touchTextGroup_.Get()) g->SetActive(true);
    if (GameObject* g = loadingSpinner_.Get()) g->SetActive(false);
    touchTrigger_ = "idle";
    elementClock_ = 0;
    // The lambda takes the screen as a parameter and captures nothing: a coroutine keeps its
    // parameters in its own frame, while captures would die with the temporary lambda before the
    // wait is over.
    StartSequence([](TitleScreen* self) -> Sequence {
        co_await WaitSeconds(0.5f);
        self->isClickable_ = true;
    }(this));
    if (Text* t = versionText_.Get()) t->SetText("Ver : " + Application::version());
}

void TitleScreen::Update() {
    // The touch-to-start element: a slow breath while waiting, a quick swell once confirmed.
    elementClock_ += Time::unscaledDeltaTime();
    if (GameObject* e = touchElement_.Get())
        if (auto* group = e->GetComponent<CanvasGroup>()) {
            if (touchTrigger_ == "confirm") {
                // k reaches 1 after 0.25 s: at 0.1 s it is 0.4 and the scale 1.06, and from 0.25 s
                // on the scale holds at 1.15. The alpha keeps blinking meanwhile.
                float k = std::fmin(elementClock_ / 0.25f, 1.0f);
                group->scale = 1.0f + 0.15f * k;
                group->alpha = std::fabs(std::cos(elementClock_ * 9.0f));
            } else {
                // Swings between 0.95 and 1.05, about 2.1 s for one breath.
                group->scale = 1.0f + 0.05f * std::sin(elementClock_ * 3.0f);
                group->alpha = 1.0f;
            }
        }
    bobClock_ += Time::unscaledDeltaTime();
    if (RectTransform* h = hamster_.Get())
        h->SetAnchoredPosition({h->anchoredPosition().x, hamsterY_ + 16.0f * std::sin(bobClock_ * 2.2f)});
    if (UIManager::IsInputTaken()) return;  // a popup or widget has this frame's press
    // A press and a finger can both arrive in one frame; isNext_ lets the first through and drops
    // the second.
    if (Input::GetMouseButtonDown(0) || Input::GetButtonDown("Submit")) OnScreenTouched();
    if (Input::touchCount() > 0) OnScreenTouched();
}

void TitleScreen::OnScreenTouched() {
    if (!isClickable_ || isNext_) return;
    isNext_ = true;
    StartSequence(Leave());
}

Sequence TitleScreen::Leave() {
    if (SoundManager* s = SoundManager::Instance()) {
        s->StopBGM(true);
        s->PlaySE(SoundLibrary::GROUP::SFX, SoundLibrary::SE::GAME_RESULT_STAR_BONUS);
    }
    touchTrigger_ = "confirm";
    // The confirm swell is timed from zero, so it starts at scale 1.
    elementClock_ = 0;
    co_await WaitSeconds(1.5f);
    if (GameObject* g = touchTextGroup_.Get()) g->SetActive(false);
    if (GameObject* g = loadingSpinner_.Get()) g->SetActive(true);
    GameData* data = GameData::Instance();
    SceneChanger* changer = SceneChanger::Instance();
    if (!changer) co_return;
    // -1 marks a save without a cleared tutorial stage. The cutscene's fields are filled in before
    // MoveScene is called. Without game data or a save the main menu is opened.
    if (data && data->Save() && data->Save()->GetTutorialStageClear() == -1) {
        data->CurrentCutsceneIndex = 1;
        data->CurrentWorld = WorldType::World1;
        data->CurrentStage = StageType::Stage1;
        data->IsTutorial = true;
        data->IsGoToNextLevelAfterCutscene = true;
        data->IsCutsceneSkippable = true;
        changer->MoveScene(SceneChanger::SceneFlow::Cutscene);
    } else {
        changer->MoveScene(SceneChanger::SceneFlow::MainMenu);
    }
}

}  // namespace hamroll
