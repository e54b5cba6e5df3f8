/*
 * Drives the tutorial as a chain of guides and mask screens. ShowTutorial starts RunGuide as a
 * sequence, which speaks one line at a time through the global dialogue panel and then either
 * leaves one mask up or closes the tutorial. A press on a mask's button comes back through
 * TutorialAct, which operates the real menu and picks the next guide or mask. Masks and pictures
 * are addressed by their child order, and Resolve has to collect them before they can be switched.
 */
#include "game/ui/UIMenuTutorial.h"

#include "game/ui/UIDialoguePanel.h"

#include "engine/render/Image.h"
#include "engine/render/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "game/core/GameData.h"
#include "game/data/StringLoader.h"
#include "game/data/TableManager.h"
#include "game/ui/GlobalUIManager.h"
#include "game/ui/MenuUIManager.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIMenuParts.h"
#include "game/ui/UIParts.h"

namespace hamroll {

namespace {
MenuUIManager* Menu() {
    UIManager* ui = UIManager::Instance();
    return ui ? ui->MainUI() : nullptr;
}
std::vector<Ref<GameObject>> ChildrenOf(const Component& self, const std::string& path) {
    std::vector<Ref<GameObject>> out;
    if (GameObject* parent = ui::FindObjectPart(self, path))
        for (Transform* child : parent->transform().children()) out.emplace_back(&child->gameObject());
    return out;
}
}  // namespace

// --- mask screens -----------------------------------------------------------------------------

void UIMenuTutorialMask::Awake() {
    if (auto* b = ui::FindPart<Button>(*this, buttonPath_))
        b->onClick = [this] {
            // The menu is looked up at the press rather than in Awake, so the button may be wired
            // before the menu or its tutorial exists; a press without them does nothing.
            if (MenuUIManager* m = Menu())
                if (UIMenuTutorial* t = m->MenuTutorial()) t->TutorialAct(step);
        };
}

// --- the tutorial -----------------------------------------------------------------------------

void UIMenuTutorial::Load(JsonReader& in) {
    in.Read("maskLayer", maskLayerPath_);
    in.Read("masks", masksPath_);
    in.Read("pictures", picturesPath_);
    menuTutorialGuide = TutorialGuideData::Read(in, "guides").guides;
}

void UIMenuTutorial::Resolve() {
    if (resolved_) return;
    // Set before the lookups, so they run once even when a path finds nothing. Children added
    // later are not picked up.
    resolved_ = true;
    maskLayer_ = ui::FindPart<CanvasGroup>(*this, maskLayerPath_);
    maskImage_ = ChildrenOf(*this, masksPath_);
    guideImage_ = ChildrenOf(*this, picturesPath_);
}

UIDialoguePanel* UIMenuTutorial::Dialogue() const {
    GlobalUIManager* global = GlobalUIManager::Current();
    return global ? global->Dialogue() : nullptr;
}

// Reads the answer from the objects themselves, so there is no separate index to keep in step with
// ShowMaskOnly.
int UIMenuTutorial::shownMask() const {
    for (size_t i = 0; i < maskImage_.size(); ++i)
        if (maskImage_[i] && maskImage_[i]->activeSelf()) return static_cast<int>(i);
    return -1;
}

// An index that matches no child, such as -1, switches every mask off; the hide methods rely on
// this.
void UIMenuTutorial::ShowMaskOnly(int index) {
    for (size_t i = 0; i < maskImage_.size(); ++i)
        if (GameObject* m = maskImage_[i].Get()) m->SetActive(static_cast<int>(i) == index);
}

void UIMenuTutorial::HidePictures() {
    for (auto& p : guideImage_)
        if (GameObject* o = p.Get()) o->SetActive(false);
}

void UIMenuTutorial::ShowTutorial(int index) {
    Resolve();
    gameObject().SetActive(true);
    // A guide still running is stopped first, since two sequences would compete for the same
    // dialogue panel and pictures.
    if (task_) StopSequence(task_);
    task_ = StartSequence(RunGuide(index));
}

Sequence UIMenuTutorial::RunGuide(int index) {
    runningGuide_ = index;
    // An index out of range gives no guide: the loop is skipped and the tutorial hides itself. The
    // pointer goes into menuTutorialGuide, so that vector must not change while the sequence runs.
    const Guide* guide = index >= 0 && static_cast<size_t>(index) < menuTutorialGuide.size() ? &menuTutorialGuide[index] : nullptr;
    if (CanvasGroup* m = maskLayer_.Get()) m->alpha = 1;
    size_t count = guide ? guide->textIndex.size() : 0;
    for (size_t i = 0; i < count; ++i) {
        HidePictures();
        UIDialoguePanel* dialogue = Dialogue();
        // Without a dialogue panel the lines are dropped, but the ending below still runs, so the
        // end mask can appear.
        if (!dialogue) break;
        GameData* data = GameData::Instance();
        dialogue->Display(data ? data->CurrentHamsterIndex() : 0, guide->textIndex[i], [dialogue] { dialogue->Hide(); });
        // Several pictures may belong to one line. With entries (picture 0, text 1) and (picture
        // 2, text 1), the second line shows both; entries pointing past the picture list are
        // skipped.
        for (const TutorialGuideData::GuideImage& gi : guide->guideImages)
            if (gi.textIndex == static_cast<int>(i) && gi.guideImageIndex >= 0 &&
                static_cast<size_t>(gi.guideImageIndex) < guideImage_.size())
                if (GameObject* p = guideImage_[static_cast<size_t>(gi.guideImageIndex)].Get()) p->SetActive(true);
        while (dialogue->IsShow()) co_await WaitFrame();
    }
    runningGuide_ = -1;
    // The layer is opaque only while lines are spoken; it is cleared before the end mask takes
    // over.
    if (CanvasGroup* m = maskLayer_.Get()) m->alpha = 0;
    if (guide && guide->IsEndEventAvailable) ShowMaskOnly(guide->EndEventIndex);
    else HideTutorial();
}

void UIMenuTutorial::HideTutorial() {
    Resolve();
    HidePictures();
    ShowMaskOnly(-1);
    gameObject().SetActive(false);
}

// Unlike HideTutorial, this leaves the pictures alone; the next guide clears them before its first
// line.
void UIMenuTutorial::HideTutorialMaskScreen() {
    Resolve();
    ShowMaskOnly(-1);
    gameObject().SetActive(false);
}

void UIMenuTutorial::TutorialAct(int index) {
    MenuUIManager* menu = Menu();
    UIMenuButtons* tabs = menu ? menu->BottomMenu() : nullptr;
    UIMenuPanel* stages = menu ? menu->StageSelect() : nullptr;
    switch (index) {
        case 0:  // the world-1 card: its act choice comes next
            if (stages) stages->SelectAct(0);
            HideTutorialMaskScreen();
            // Has to follow the hide, because ShowTutorial activates the object again and starts
            // the sequence on it.
            ShowTutorial(1);
            break;
        case 1:
            if (stages) stages->SelectAct(1);
            // Goes from one mask straight to the next with no dialogue between, so the object
            // stays active.
            ShowMaskOnly(2);
            break;
        case 2:
            HideTutorial();
            if (stages) stages->StartSelected();
            break;
        case 3:
        case 4:
            // The tab changes before the guide starts, so its lines are spoken over the new page.
            // Step 3 opens NewCharacter and runs guide 3; step 4 opens CharaSelect and runs guide
            // 4.
            if (tabs) tabs->ControlChange(index == 3 ? MenuFlow::NewCharacter : MenuFlow::CharaSelect, true);
            HideTutorialMaskScreen();
            ShowTutorial(index);
            break;
        case 5:
        case 6:
            // Steps 5 and 6 only switch tabs and close the tutorial; no further guide follows.
            if (tabs) tabs->ControlChange(index == 5 ? MenuFlow::Ranking : MenuFlow::StageSelect, true);
            HideTutorial();
            break;
        default:
            break;
    }
}

}  // namespace hamroll
