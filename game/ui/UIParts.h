#pragma once
// Finding the authored parts of a screen by child path ("Top/Coin/Text"), each reported once by
// one log line when it is not there, so a broken layout leaves that part out instead of failing.
#include <functional>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Templates.h"

namespace hamroll {
class MenuUIManager;
class PopupManager;
class SaveData;
class Text;
}  // namespace hamroll

namespace hamroll::ui {

// The running game's save record, popup layer and main menu; null in a bare scene.
SaveData* CurrentSave();
PopupManager* Popups();
MenuUIManager* MainMenu();

// A text part's words (nothing, or "", when the part is missing).
void SetText(const Ref<Text>& text, const std::string& value);
std::string TextOf(const Ref<Text>& text);

template <class T> T* FindPart(const Component& self, const std::string& path) {
    Transform* t = path.empty() ? &self.transform() : self.transform().Find(path);
    T* c = t ? t->gameObject().GetComponent<T>() : nullptr;
    if (!c) Log::Error("ui: \"", self.gameObject().name(), "\" has no ", T::kTypeName, " at \"", path, "\"");
    return c;
}

inline GameObject* FindObjectPart(const Component& self, const std::string& path) {
    Transform* t = self.transform().Find(path);
    if (!t) Log::Error("ui: \"", self.gameObject().name(), "\" has no object at \"", path, "\"");
    return t ? &t->gameObject() : nullptr;
}

// A panel whose layout is a template: built once under it, named "Layout", unless a part of
// type T is already there (an authored layout).
template <class T> void BuildLayout(Component& self, const std::string& layout) {
    if (layout.empty() || self.gameObject().GetComponentInChildren<T>(true)) return;
    if (GameObject* built = Templates::Instantiate(layout, &self.transform())) built->SetName("Layout");
}

// Wires the Button at `path` (quietly nothing when there is none).
template <class Button> void OnClick(const Component& self, const std::string& path, std::function<void()> action) {
    if (Transform* t = self.transform().Find(path))
        if (auto* b = t->gameObject().GetComponent<Button>()) b->onClick = std::move(action);
}

}  // namespace hamroll::ui
