#pragma once
// The object model: GameObject (name, tag, layer, active flag, transform, components) and
// Component (lifecycle hooks, timed sequences). Scenes own objects; objects own components.
//
// Lifecycle of a component, in order: Awake (when its object is first active), OnEnable,
// Start (before its first Update), Update / LateUpdate each frame while active and enabled,
// OnDisable, OnDestroy. Destroy() is deferred to the end of the frame; after that every
// Ref to the object or its components reads empty.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/Json.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

namespace hamroll {

class GameObject;
class Scene;
class Collider2D;
struct Collision2D;

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) { Touch(); }

    GameObject& gameObject() const { return owner_; }

    Vector3 localPosition() const { return localPosition_; }
    Quaternion localRotation() const { return localRotation_; }
    Vector3 localScale() const { return localScale_; }
    // Setting what is already there is not a change (animations do it every frame).
    void SetLocalPosition(Vector3 p) { Set(localPosition_, p); }
    void SetLocalRotation(Quaternion r) { Set(localRotation_, r); }
    void SetLocalScale(Vector3 s) { Set(localScale_, s); }

    Vector3 position() const;
    Quaternion rotation() const;
    Vector3 lossyScale() const;
    void SetPosition(Vector3 p);
    void SetRotation(Quaternion r);
    void Translate(Vector3 delta) { SetPosition(position() + delta); }

    Matrix4x4 localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().InverseAffine(); }
    Vector3 TransformPoint(Vector3 local) const { return localToWorldMatrix().MultiplyPoint(local); }
    Vector3 InverseTransformPoint(Vector3 world) const { return worldToLocalMatrix().MultiplyPoint(world); }

    Transform* parent() const { return parent_; }
    // Re-parents; with worldPositionStays the world position, rotation and scale are kept.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    const std::vector<Transform*>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const { return children_.at(index); }
    Transform* Find(const std::string& childName) const;  // direct children; "a/b" walks down
    bool IsChildOf(const Transform* ancestor) const;
    int GetSiblingIndex() const;
    void SetAsLastSibling();

    // Grows whenever this transform or one above it moves, turns, scales or changes parent,
    // so that whoever keeps a world placement can tell an object that stayed put.
    std::uint64_t worldVersion() const { return worldVersion_; }
    // From now on, whenever this transform or one above it changes, its object is listed
    // (once until taken) for TakeMoved: how a keeper of many world placements learns which
    // changed without asking them all. TakeMoved replaces the contents of into.
    void ReportMoves() { reportsMoves_ = true; }
    static void TakeMoved(std::vector<Ref<GameObject>>& into);
    // The largest world version any transform holds: a transform whose worldVersion is above
    // the number read at some moment has changed since.
    static std::uint64_t LastVersion() { return lastVersion_; }

private:
    friend class GameObject;
    // Every change takes a number no transform had before and hands it down the subtree, so
    // each transform holds the largest number along its parent chain.
    void Touch() { HandDown(++lastVersion_); }
    template <class T> void Set(T& field, const T& value) {
        const bool same = field == value;
        field = value;
        if (!same) Touch();
    }
    void HandDown(std::uint64_t version);
    // Drops the kept world matrices of this transform and those below it.
    void ForgetWorldMatrix();
    static inline std::uint64_t lastVersion_ = 0;
    std::uint64_t worldVersion_ = 0;
    // localToWorldMatrix as worked out at matrixVersion_ (0: none kept): valid while the world
    // version stays the same.
    mutable std::uint64_t matrixVersion_ = 0;
    mutable Matrix4x4 matrix_;
    bool reportsMoves_ = false;
    bool listedMoved_ = false;
    GameObject& owner_;
    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_{1, 1, 1};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
};

class Component : public Tracked {
public:
    Component() = default;
    ~Component() override;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    // The class name as maps and templates spell it ("Door", "Portal"...).
    virtual const char* TypeName() const { return "Component"; }

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;

    // Lifecycle hooks; override only what a component needs.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The per-frame hooks. The base versions note that the component has none, so the
    // runtime passes over it from then on.
    virtual void FixedUpdate() { noHooks_ |= kFixedUpdate; }
    virtual void Update() { noHooks_ |= kUpdate; }
    virtual void LateUpdate() { noHooks_ |= kLateUpdate; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // Physics callbacks, delivered during the physics step.
    virtual void OnCollisionEnter2D(const Collision2D&) {}
    virtual void OnCollisionStay2D(const Collision2D&) {}
    virtual void OnCollisionExit2D(const Collision2D&) {}
    virtual void OnTriggerEnter2D(Collider2D&) {}
    virtual void OnTriggerStay2D(Collider2D&) {}
    virtual void OnTriggerExit2D(Collider2D&) {}
    // The application lost (true) or regained (false) the foreground.
    virtual void OnApplicationPause(bool) {}
    // Reads this component's authored values from its template block. Report a bad value with
    // in.Fail(field, problem); the template loader logs it with the template's name.
    virtual void Load(JsonReader&) {}

    // Timed sequences owned by this component. Starting one on an inactive component logs a
    // warning and returns an empty handle.
    SequenceHandle StartSequence(Sequence sequence);
    void StopSequence(SequenceHandle handle);
    // False once the sequence has finished or was ended (stopped, owner deactivated or destroyed).
    bool IsSequenceRunning(SequenceHandle handle) const;
    void StopAllSequences();
    int RunningSequenceCount() const { return runningSequences_; }

    // Named operations that animation events (and other data) can call on this component.
    using EventFn = std::function<void(const std::string& argument)>;
    void BindEvent(const std::string& name, EventFn fn);
    bool InvokeEvent(const std::string& name, const std::string& argument = "");

    enum Hook : std::uint8_t { kUpdate = 1, kFixedUpdate = 2, kLateUpdate = 4 };
    // Whether the runtime visits this component for the hook: not once the base (empty)
    // version has run, but always before Start.
    bool VisitsHook(Hook hook) const { return !started_ || !(noHooks_ & hook); }
    size_t LiveIndex() const { return liveIndex_; }

private:
    friend class GameObject;
    friend class Runtime;
    friend struct SequenceSlot;
    friend class SequenceScheduler;
    GameObject* gameObject_ = nullptr;
    std::uint8_t noHooks_ = 0;  // Hook bits of the hooks found empty
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable has run without a matching OnDisable
    bool destroyPending_ = false;
    int runningSequences_ = 0;
    size_t liveIndex_ = static_cast<size_t>(-1);  // place in the runtime's update list
    std::vector<std::pair<std::string, EventFn>> events_;
};

class GameObject : public Tracked {
public:
    // Objects are made by Create or by template instantiation, never directly.
    static GameObject* Create(const std::string& name, Transform* parent = nullptr);
    // Deferred to the end of the frame; children go with their parent.
    static void Destroy(GameObject* object);
    static void Destroy(Component* component);
    // Moves a root object (and its children) into the scene that survives scene changes.
    static void DontDestroyOnLoad(GameObject* object);
    // First active object with this name / tag in the loaded scenes.
    static GameObject* Find(const std::string& name);
    static GameObject* FindWithTag(const std::string& tag);
    template <class T> static T* FindObjectOfType(bool includeInactive = false);
    template <class T> static std::vector<T*> FindObjectsOfType(bool includeInactive = false);
    // Calls visit for each live object of the loaded scenes (active scene first) until it returns true.
    static void VisitLoadedObjects(bool includeInactive, const std::function<bool(GameObject*)>& visit);

    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(const std::string& tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeEpoch_ == activityEpoch_ ? activeInHierarchy_ : RefreshActiveInHierarchy(); }
    void SetActive(bool active);
    bool IsDestroyPending() const { return destroyPending_; }

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene* scene() const { return scene_; }

    template <class T, class... Args> T* AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        Attach(std::move(component));
        return raw;
    }
    Component* AddComponent(std::unique_ptr<Component> component) {
        Component* raw = component.get();
        Attach(std::move(component));
        return raw;
    }
    template <class T> T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyPending_) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyPending_) out.push_back(t);
        return out;
    }
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;
    Component* GetComponentByTypeName(const std::string& typeName) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // Changes whenever a component is added to this object or marked for removal; unique across
    // objects, so a lookup kept beside an object and this value stays valid while both match.
    std::uint64_t componentsVersion() const { return componentsVersion_; }
    // The largest components version any object holds: unchanged while no object was made and
    // no component list changed anywhere.
    static std::uint64_t LastComponentsVersion() { return nextComponentsVersion_; }

    // While an object is under construction (template instantiation), added components are
    // not awoken; EndConstruction awakes and enables them in order.
    void BeginConstruction() { constructing_ = true; }
    void EndConstruction();

private:
    friend class Scene;
    friend class Runtime;
    friend class Component;
    friend class Transform;
    GameObject(std::string name, Scene* scene);
    void Attach(std::unique_ptr<Component> component);
    void Activate(Component& c);
    void Deactivate(Component& c);
    void PropagateActive(bool nowActive);
    void MarkDestroy();
    // activeInHierarchy is asked by every live component each frame; the answer is kept until
    // some object's own flag or parent changes, which starts a new epoch.
    static void ActivityChanged() { ++activityEpoch_; }
    void ComponentsChanged() { componentsVersion_ = ++nextComponentsVersion_; }
public:
    // Changes whenever some object's activity, a component's enabling or the live set changes.
    static std::uint64_t ActivityEpoch() { return activityEpoch_; }
private:
    static inline std::uint64_t activityEpoch_ = 1;
    bool RefreshActiveInHierarchy() const;
    mutable std::uint64_t activeEpoch_ = 0;  // epoch of activeInHierarchy_
    mutable bool activeInHierarchy_ = false;

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool destroyPending_ = false;
    bool constructing_ = false;
    Scene* scene_ = nullptr;
    Transform transform_{*this};
    std::vector<std::unique_ptr<Component>> components_;
    static inline std::uint64_t nextComponentsVersion_ = 0;
    std::uint64_t componentsVersion_ = ++nextComponentsVersion_;
};

// Declares a component's type name, as flag texts and templates spell it.
#define HAMROLL_COMPONENT(Type)                                   \
public:                                                           \
    static constexpr const char* kTypeName = #Type;               \
    const char* TypeName() const override { return kTypeName; }  \
private:

// ---- inline members and templates ----

inline Transform& Component::transform() const { return gameObject_->transform(); }
inline bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyPending_ && gameObject_ && gameObject_->activeInHierarchy();
}
template <class T> T* Component::GetComponent() const { return gameObject_->GetComponent<T>(); }
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T> T* Component::GetComponentInParent() const { return gameObject_->GetComponentInParent<T>(); }

template <class T> T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* child : transform_.children())
        if (T* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T> std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !activeInHierarchy()) return out;
    for (T* t : GetComponents<T>()) out.push_back(t);
    for (Transform* child : transform_.children())
        for (T* t : child->gameObject().GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
    return out;
}

template <class T> T* GameObject::GetComponentInParent() const {
    for (const Transform* t = &transform_; t; t = t->parent())
        if (T* found = t->gameObject().GetComponent<T>()) return found;
    return nullptr;
}

// Defined here, not beside the scenes, so every file that names them gets the definition.
template <class T> T* GameObject::FindObjectOfType(bool includeInactive) {
    T* found = nullptr;
    VisitLoadedObjects(includeInactive, [&](GameObject* object) { return (found = object->GetComponent<T>()) != nullptr; });
    return found;
}

template <class T> std::vector<T*> GameObject::FindObjectsOfType(bool includeInactive) {
    std::vector<T*> out;
    VisitLoadedObjects(includeInactive, [&](GameObject* object) {
        for (T* t : object->GetComponents<T>()) out.push_back(t);
        return false;
    });
    return out;
}

}  // namespace hamroll
