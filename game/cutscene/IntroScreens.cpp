/*
 * Registers the loading, logo, menu, cutscene and blank scenes and runs the first two. The loading
 * screen shows a tip while a sequence counts down to the next scene. In the logo scene the
 * timeline moves its own clock and turns it into alpha and scale for each track, and the
 * controller works through that clock alone: input sets it to skipTime, and a value near the
 * duration brings the title. Register has to run before one of these scenes is loaded, because it
 * supplies both the components and the builders.
 */
#include "game/cutscene/IntroScreens.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Text.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Layout.h"
#include "game/core/GameData.h"
#include "game/core/MapTiles.h"
#include "game/core/GameStartup.h"
#include "game/core/SceneChanger.h"
#include "game/cutscene/CutsceneExecuter.h"
#include "game/data/FontLibrary.h"
#include "game/data/StringLoader.h"
#include "game/data/TableManager.h"
#include "game/save/SaveData.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIParts.h"

namespace hamroll {

namespace {
// The screen of a scene from its template under UI/, with one log line when it is missing.
GameObject* ScreenFromTemplate(const char* name) {
    // On a miss the UI components are registered and the UI folder is indexed, so a screen can be
    // built before anything else has done that. The second lookup then decides.
    if (!Templates::Get(name)) {
        UIManager::RegisterComponents();
        Templates::IndexFolder("UI");
    }
    if (Templates::Get(name))
        if (GameObject* o = Templates::Instantiate(name)) return o;
    Log::Error("scene: template \"", name, "\" not found; the screen stays empty");
    return nullptr;
}

}  // namespace

// --- loading screen ---------------------------------------------------------------------------

void LoadingScreen::Load(JsonReader& in) {
    in.Read("tipTexts", tipTexts);
    in.Read("loadingText", textPath_);
    in.Read("loadingImage", imagePath_);
    in.Read("doYouKnowText", doYouKnowPath_);
    in.Read("titleText", titlePath_);
}

void LoadingScreen::Start() {
    Application::SetTargetFrameRate(60);
    // Started before the parts are looked up, so the game moves on even when the screen lacks some
    // of them.
    StartSequence(LoadNext());
    loadingText_ = ui::FindObjectPart(*this, textPath_);
    loadingImage_ = ui::FindObjectPart(*this, imagePath_);
    doYouKnowText_ = ui::FindPart<Text>(*this, doYouKnowPath_);
    // The tips are string keys that need the tables. They are created here just when there are
    // tips and no manager exists yet.
    if (!TableManager::Instance() && !tipTexts.empty()) {
        GameObject* tables = GameObject::Create("TableManager");  // start-up keeps this one
        GameObject::DontDestroyOnLoad(tables);
        tables->AddComponent<TableManager>();
    }
    // The language has to be set before the first GetString below. It comes from the system's
    // locale.
    StringLoader::SetLanguage(FontLibrary::LanguageFromLocale(Application::systemLanguage()));
    std::string tip;
    // The result is used as an index, so Range must leave out its upper bound: with 5 tips it may
    // give 0 to 4.
    if (!tipTexts.empty()) tip = StringLoader::GetString(tipTexts[static_cast<size_t>(Random::Range(0, static_cast<int>(tipTexts.size())))]);
    // Picture and tip text take turns: an empty tip, whether from an empty list or an empty
    // string, shows the picture.
    if (GameObject* o = loadingImage_.Get()) o->SetActive(tip.empty());
    if (GameObject* o = loadingText_.Get()) o->SetActive(!tip.empty());
    if (Text* t = doYouKnowText_.Get()) t->SetText(tip);
    if (Transform* heading = transform().Find(titlePath_))
        if (Text* t = heading->gameObject().GetComponent<Text>()) t->SetText(StringLoader::GetString("S_LOADING_TITLE"));
}

bool LoadingScreen::IsTipShown() const { return loadingText_ && loadingText_->activeSelf(); }
std::string LoadingScreen::TipShown() const { return IsTipShown() && doYouKnowText_ ? doYouKnowText_->text() : ""; }

Sequence LoadingScreen::LoadNext() {
    co_await WaitSeconds(1.0f);
    SceneManager::LoadScene(GameStartup::SceneName);
}

// --- intro timeline ---------------------------------------------------------------------------

void IntroTimeline::Load(JsonReader& in) {
    in.Read("duration", duration);
    const Json* list = in.Get("tracks");
    // Without a "tracks" entry the present tracks stay; a list replaces them all.
    if (!list) return;
    if (!list->is_array()) return in.Fail("tracks", "must be a list");
    tracks.clear();
    for (size_t i = 0; i < list->size(); ++i) {
        JsonReader e = in.Element((*list)[i], i, "tracks");
        Track t;
        std::vector<float> rise, fall;
        e.Read("target", t.target);
        e.Read("in", rise);
        e.Read("out", fall);
        // A pair counts only with exactly two numbers, such as [0.5, 1.2]. Anything else leaves
        // the defaults of Track in place.
        if (rise.size() == 2) t.in0 = rise[0], t.in1 = rise[1];
        if (fall.size() == 2) t.out0 = fall[0], t.out1 = fall[1];
        tracks.push_back(std::move(t));
    }
}

void IntroTimeline::Apply() {
    // The targets are looked up once, on the first call. A track whose target is not found is
    // passed over from then on.
    if (!resolved_) {
        resolved_ = true;
        for (Track& t : tracks) t.group = ui::FindPart<CanvasGroup>(*this, t.target);
    }
    const float now = static_cast<float>(time);
    // Rises from 0 at a to 1 at b: with 1 and 3, a time of 2 gives 0.5. When b is not after a it
    // becomes a step at b, which also avoids a division by zero.
    auto ramp = [now](float a, float b) { return b <= a ? (now >= b ? 1.0f : 0.0f) : std::clamp((now - a) / (b - a), 0.0f, 1.0f); };
    for (Track& t : tracks)
        if (CanvasGroup* g = t.group.Get()) {
            // The product fades in and out with one formula. With in 0 to 1 and out 3 to 4, alpha
            // is 0.5 at 0.5 s, 1 at 2 s and 0.5 again at 3.5 s.
            g->alpha = ramp(t.in0, t.in1) * (1.0f - ramp(t.out0, t.out1));
            // The scale grows from 0.92 to 1 with the fade-in, 0.96 halfway, and does not shrink
            // again with the fade-out.
            g->scale = 0.92f + 0.08f * ramp(t.in0, t.in1);
        }
}

void IntroTimeline::Update() {
    // Held at the duration, so the last state stays on screen while the next scene is awaited.
    time = std::min(duration, time + Time::deltaTime());
    Apply();
}

// --- logo intro -------------------------------------------------------------------------------

void IntroController::Start() {
    isEnd_ = false;
    director_ = GetComponent<IntroTimeline>();
    // The timeline may sit on a child, even an inactive one; the controller's own object is tried
    // first.
    if (!director_) director_ = gameObject().GetComponentInChildren<IntroTimeline>(true);
    if (GameData* data = GameData::Instance())
        if (SaveData* save = data->Save(); save && save->IsOptionExists()) save->LoadOption();
    touchCheck_ = StartSequence(TouchCheck());
}

Sequence IntroController::TouchCheck() {
    for (;;) {
        co_await WaitEndOfFrame();
        IntroTimeline* d = director_.Get();
        // The watch ends once the clock is past skipTime, because Skip sets the clock outright and
        // a late touch would throw it back.
        if (!d || d->time > skipTime) break;
        if (Input::touchCount() > 0 || Input::GetMouseButton(0) || Input::GetButtonDown("Submit") ||
            Input::GetKeyDown(KeyCode::Escape)) {
            Skip();
            break;
        }
    }
    touchCheck_ = {};
}

void IntroController::Skip() {
    // Jumps to skipTime and not to the end, so whatever follows that point still plays.
    if (IntroTimeline* d = director_.Get()) d->time = skipTime;
}

void IntroController::Update() {
    IntroTimeline* d = director_.Get();
    // The change is asked for half a second before the end: with a duration of 5 it comes at 4.5.
    // isEnd_ keeps later frames from asking again.
    if (!d || isEnd_ || d->time < d->duration - 0.5) return;
    isEnd_ = true;
    if (SceneChanger* c = SceneChanger::Instance()) c->MoveSceneWithoutTransitionEffect(SceneChanger::SceneFlow::Title);
}

// --- scenes -----------------------------------------------------------------------------------

void IntroScenes::Register() {
    // Registered first, so the templates that the scene builders instantiate can name these
    // components. The builders below are stored now and run when their scene is loaded, which is
    // why they capture the colour by value.
    ComponentRegistry::Register<LoadingScreen>();
    ComponentRegistry::Register<IntroTimeline>();
    ComponentRegistry::Register<IntroController>();
    ComponentRegistry::Register<CutsceneExecuter>();
    ComponentRegistry::Register<AudioSource>();  // the cutscenes' sound actors
    const Color night{0.12f, 0.11f, 0.18f, 1};
    SceneManager::Register(LoadingScreen::SceneName, [night] {
        Camera::CreateMain()->SetBackgroundColor(night);
        ScreenFromTemplate("UILoadingScreen");
    });
    SceneManager::Register("LogoScene", [] {
        Camera::CreateMain()->SetBackgroundColor({1, 0.97f, 0.9f, 1});
        ScreenFromTemplate("UILogoIntro");
    });
    // Title and main menu: their screens are parts of the interface root.
    SceneManager::Register("MenuScene", [] { Camera::CreateMain()->SetBackgroundColor({0.55f, 0.82f, 0.95f, 1}); });
    // The cutscene: the world's picture, the backdrop map's three tile layers and the player,
    // whose children are the actors.
    SceneManager::Register("MovieScene", [night] {
        Camera::CreateMain()->SetBackgroundColor(night);
        SpriteRenderer* background = MapTiles::CreateRoomSprite("Background", nullptr, "Background", 0);
        GameObject* grid = GameObject::Create("Grid");
        Tilemap* back = MapTiles::CreateLayer("Background", &grid->transform(), "Background", 10, false);
        Tilemap* main = MapTiles::CreateLayer("Main", &grid->transform(), "Tilemap", 0, false);
        Tilemap* front = MapTiles::CreateLayer("Foreground", &grid->transform(), "Foreground", 0, false);
        GameObject* player = GameObject::Create("CutsceneExecuter");
        player->BeginConstruction();
        auto* executer = player->AddComponent<CutsceneExecuter>();
        // The layers and the background are handed over before construction ends, because the
        // executer's Start lays the backdrop into them. The indices run from back to front.
        executer->SetTilemapLayer(0, back);
        executer->SetTilemapLayer(1, main);
        executer->SetTilemapLayer(2, front);
        executer->SetBackground(background);
        player->EndConstruction();
    });
    SceneManager::Register(SceneChanger::BlankScene, [night] { Camera::CreateMain()->SetBackgroundColor(night); });
}

}  // namespace hamroll
