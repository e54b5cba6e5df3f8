#include "game/ui/UIDialoguePanel.h"

#include "engine/render/Image.h"
#include "engine/render/Text.h"
#include "engine/ui/Button.h"
#include "game/data/StringLoader.h"
#include "game/data/TableManager.h"
#include "game/ui/UIParts.h"

namespace hamroll {

void UIDialoguePanel::Load(JsonReader& in) {
    in.Read("portraits", portraits_);
    in.Read("nameText", namePath_);
    in.Read("bodyText", bodyPath_);
    in.Read("portrait", portraitPath_);
}

void UIDialoguePanel::Resolve() {
    if (resolved_) return;
    resolved_ = true;
    name_ = ui::FindPart<Text>(*this, namePath_);
    body_ = ui::FindPart<Text>(*this, bodyPath_);
    portrait_ = ui::FindPart<Image>(*this, portraitPath_);
    if (auto* b = GetComponent<Button>()) b->onClick = [this] { Close(); };
}

void UIDialoguePanel::Display(int hamsterIndex, const std::string& textKey, std::function<void()> onClose) {
    Resolve();
    TableManager* tables = TableManager::Instance();
    const Data_HamsterRow* row = tables ? tables->HamsterList.GetRow(hamsterIndex) : nullptr;
    if (Text* t = name_.Get()) t->SetText(row ? StringLoader::GetString(row->m_NameIndex) : std::string());
    if (Text* t = body_.Get()) t->SetText(StringLoader::GetString(textKey));
    const int slot = hamsterIndex - 100001;  // unique indexes count from 100001
    if (Image* p = portrait_.Get()) p->gameObject().SetActive(true);
    if (Image* p = portrait_.Get(); p && !portraits_.empty())
        p->SetSprite(portraits_[slot >= 0 && static_cast<size_t>(slot) < portraits_.size() ? static_cast<size_t>(slot) : 0]);
    onClose_ = std::move(onClose);
    gameObject().SetActive(true);
}

void UIDialoguePanel::Display(const std::string& textKey, std::function<void()> onClose) {
    Resolve();
    if (Text* t = name_.Get()) t->SetText(std::string());
    if (Text* t = body_.Get()) t->SetText(StringLoader::GetString(textKey));
    if (Image* p = portrait_.Get()) p->gameObject().SetActive(false);
    onClose_ = std::move(onClose);
    gameObject().SetActive(true);
}

void UIDialoguePanel::Hide() { gameObject().SetActive(false); }

std::string UIDialoguePanel::TextShown() const { return body_ ? body_->text() : ""; }

void UIDialoguePanel::Close() {
    std::function<void()> close = std::move(onClose_);
    onClose_ = nullptr;
    if (close) close();
    else Hide();
}

}  // namespace hamroll
