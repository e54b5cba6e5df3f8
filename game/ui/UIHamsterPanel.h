#pragma once
// The hamster tab: two carousels, hamsters and balls, one shown at a time. Every row of the
// hamster and ball tables has a card; unowned ones are black silhouettes with their details
// hidden. Centring an owned card makes it the save's current hamster or ball, which the next
// run uses.
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace hamroll {

class Image;
class Text;
class ScrollRect;

// One icon of a gauge row.
class UIGaugeElement : public Component {
    HAMROLL_COMPONENT(UIGaugeElement)
public:
    enum class GaugeMode : int { Off = 0, On = 1, Special = 2, Empty = 3 };
    void SetGaugeMode(GaugeMode mode);
    GaugeMode mode() const { return mode_; }
    // Authored child paths: "onImage", "specialImage".
    void Load(JsonReader& in) override;

private:
    std::string onPath_ = "On", specialPath_ = "Special";
    GaugeMode mode_ = GaugeMode::On;
};

// A row of gauge icons (its UIGaugeElement children, in order).
class UICharacterSelectIconController : public Component {
    HAMROLL_COMPONENT(UICharacterSelectIconController)
public:
    // Icons below `value` show, the first `specialCount` of them special.
    void Setup(int value, int specialCount);
    int shown() const;

private:
    std::vector<UIGaugeElement*> Gauges() const;
};

// A card: its picture, name and description; black when not owned, grey when not selected.
class UISelectElement : public Component {
    HAMROLL_COMPONENT(UISelectElement)
public:
    void Setup(int index, const std::string& sprite, const std::string& name, const std::string& description);
    void SetSelect(bool value);
    void SetAvailable(bool value);
    const std::string& Name() const { return name_; }
    const std::string& Description() const { return description_; }
    int UniqueIndex() const { return uniqueIndex_; }
    bool IsAvailable() const { return available_; }
    Image* picture() const;

private:
    std::string name_, description_;
    int uniqueIndex_ = 0;
    bool available_ = false;
};

class UICharacterSelectElement : public UISelectElement {
    HAMROLL_COMPONENT(UICharacterSelectElement)
};
class UIBallSelectElement : public UISelectElement {
    HAMROLL_COMPONENT(UIBallSelectElement)
};

// The carousel both panels share: the cards (made once from a card template), the snapping
// scroll view, the arrows, the name and description lines.
class UISelectCarousel : public Component {
    HAMROLL_COMPONENT(UISelectCarousel)
public:
    int spacing = 440;

    void Initialize();
    void Refresh();
    void SelectElement(int index);
    void OnLeftButtonPressed();
    void OnRightButtonPressed();

    int currentSelectedIndex = 0;
    bool isStart = false;
    const std::vector<UISelectElement*>& ScrollElements() const { return cards_; }
    std::string nameShown() const;
    std::string descriptionShown() const;

    void Update() override;
    // Authored values: "card" (template name), "spacing".
    void Load(JsonReader& in) override;

protected:
    virtual std::vector<int> AllIndex() const = 0;
    virtual std::string Picture(int uniqueIndex) const = 0;
    virtual bool Owned(int slot) const = 0;
    virtual int LastSelected() const = 0;
    // A card centred: the panel's own texts and the save.
    virtual void Selected(int slot, UISelectElement& card) = 0;
    virtual void Hidden() = 0;
    virtual void FirstShown() {}
    void SetText(const std::string& path, const std::string& text) const;
    void Build();

private:
    void Choose(int index);
    std::string card_;
    std::vector<UISelectElement*> cards_;
    Ref<ScrollRect> view_;
};

class UICharacterSelectPanel : public UISelectCarousel {
    HAMROLL_COMPONENT(UICharacterSelectPanel)
public:
    static constexpr float speedGaugeMin = 9.5f, speedGaugeMax = 13.0f;
    // (m_MaxSpeed - 9.5) x 2, toward zero.
    static int SpeedIcons(float maxSpeed);
    UICharacterSelectIconController* Gauge(const char* row) const;

protected:
    std::vector<int> AllIndex() const override;
    std::string Picture(int uniqueIndex) const override;
    bool Owned(int slot) const override;
    int LastSelected() const override;
    void Selected(int slot, UISelectElement& card) override;
    void Hidden() override;
};

class UIBallSelectPanel : public UISelectCarousel {
    HAMROLL_COMPONENT(UIBallSelectPanel)
protected:
    std::vector<int> AllIndex() const override;
    std::string Picture(int uniqueIndex) const override;
    bool Owned(int slot) const override;
    int LastSelected() const override;
    void Selected(int slot, UISelectElement& card) override;
    void Hidden() override;
    void FirstShown() override;
};

class UIHamsterPanel : public Component {
    HAMROLL_COMPONENT(UIHamsterPanel)
public:
    // Opening the tab: labels, both carousels re-read, the hamsters shown.
    void Refresh();
    // 0 the hamsters, otherwise the balls.
    void ToggleMenu(int index);
    UICharacterSelectPanel* characterSelectPanel() const { return hamsters_.Get(); }
    UIBallSelectPanel* ballSelectPanel() const { return balls_.Get(); }

    void Awake() override;
    void OnEnable() override { Refresh(); }
    // Authored value: "layout", the template built under the panel.
    void Load(JsonReader& in) override;

private:
    std::string layout_;
    Ref<UICharacterSelectPanel> hamsters_;
    Ref<UIBallSelectPanel> balls_;
};

}  // namespace hamroll
