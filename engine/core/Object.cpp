/*
 * Keeps the object tree consistent: placements, effective activity, component hooks and scene
 * ownership. A change to a transform hands a new version number down its subtree, and world
 * matrices are rebuilt lazily when their version no longer matches. Activity works alike with one
 * global epoch: a flag or parent change bumps it, cached answers are refreshed on demand, and
 * PropagateActive then runs the hooks wherever the effective state flipped. Scenes own objects
 * through unique_ptr while parent and child links are plain pointers, so moving a tree between
 * scenes means releasing and adopting each of its objects.
 */
#include "engine/core/Object.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SequenceScheduler.h"

namespace hamroll {

// ---- Transform ----

Matrix4x4 Transform::localToWorldMatrix() const {
    // Versions start at 1, so a matrixVersion_ of 0 never matches and forces a rebuild. The
    // parent's matrix comes from the same cache, so a deep chain is multiplied out only where
    // something changed.
    if (matrixVersion_ != worldVersion_) {
        const Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
        matrix_ = parent_ ? parent_->localToWorldMatrix() * local : local;
        matrixVersion_ = worldVersion_;
    }
    return matrix_;
}

void Transform::ForgetWorldMatrix() {
    // Needed where a parent or scale is assigned without Touch: the version stays the same, so the
    // cached matrices would otherwise still look valid. Children are included because their
    // matrices are built from this one.
    matrixVersion_ = 0;
    for (Transform* child : children_) child->ForgetWorldMatrix();
}

Vector3 Transform::position() const { return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_; }

// Composed from the rotations alone and not taken from the matrix, so scale cannot distort it.
Quaternion Transform::rotation() const { return parent_ ? parent_->rotation() * localRotation_ : localRotation_; }

Vector3 Transform::lossyScale() const {
    // Multiplies the scales axis by axis and ignores rotation: a parent x scale of 2 and a local
    // one of 3 give 6.
    return parent_ ? Vector3::Scale(parent_->lossyScale(), localScale_) : localScale_;
}

// Stored relative to the parent. Going through Set means that a position which works out to the
// same local value raises no version.
void Transform::SetPosition(Vector3 p) { Set(localPosition_, parent_ ? parent_->InverseTransformPoint(p) : p); }

// Undoes the parent's turn first: under a parent at 90 degrees, a world rotation of 120 is stored
// as 30.
void Transform::SetRotation(Quaternion r) { Set(localRotation_, parent_ ? parent_->rotation().Inverse() * r : r); }

namespace {
std::vector<Ref<GameObject>>& MovedObjects() {
    static std::vector<Ref<GameObject>> moved;
    return moved;
}
}  // namespace

void Transform::TakeMoved(std::vector<Ref<GameObject>>& into) {
    // Clearing before the swap leaves the shared list empty and lets it reuse the caller's buffer.
    // Resetting listedMoved_ on the surviving objects allows them to be listed again at their next
    // move.
    into.clear();
    into.swap(MovedObjects());
    for (const Ref<GameObject>& o : into)
        if (o) o->transform_.listedMoved_ = false;
}

void Transform::HandDown(std::uint64_t version) {
    worldVersion_ = version;
    // The flag keeps an object from being listed twice between two calls of TakeMoved, however
    // often it moves.
    if (reportsMoves_ && !listedMoved_) {
        listedMoved_ = true;
        MovedObjects().emplace_back(&owner_);
    }
    for (Transform* child : children_) child->HandDown(version);
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_ || parent == this) return;
    // Accepting a descendant as parent would close a loop, and every walk up or down the tree
    // would then run forever.
    if (parent && parent->IsChildOf(this)) {
        Log::Error("SetParent: \"", owner_.name(), "\" cannot become a child of its own descendant");
        return;
    }
    // The old activity and world placement must be read before the links change, because all of
    // them depend on the current parent.
    const bool wasActive = owner_.activeInHierarchy();
    Vector3 worldPos = position();
    Quaternion worldRot = rotation();
    Vector3 worldScale = lossyScale();
    if (parent_) std::erase(parent_->children_, this);
    parent_ = parent;
    Touch();
    // Must come before activity is asked again below, or the cached answer for the old parent
    // would be returned.
    GameObject::ActivityChanged();
    if (parent_) {
        parent_->children_.push_back(this);
        // A child always lives in its parent's scene.
        Scene* target = parent_->owner_.scene_;
        if (target && target != owner_.scene_) {
            // The whole subtree is gathered before anything changes scene. The list grows while it
            // is being walked, so the loop uses an index and reads the size anew each time.
            std::vector<GameObject*> subtree{&owner_};
            for (size_t i = 0; i < subtree.size(); ++i)
                for (Transform* c : subtree[i]->transform_.children_) subtree.push_back(&c->owner_);
            for (GameObject* o : subtree) {
                if (!o->scene_) continue;
                // Ownership passes from scene to scene as a unique_ptr; the object keeps its
                // address, so the tree links remain valid.
                auto owned = o->scene_->Release(o);
                if (owned) target->Adopt(std::move(owned));
            }
        }
    }
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        Vector3 ps = parent_ ? parent_->lossyScale() : Vector3{1, 1, 1};
        // An axis on which the parent's scale is 0 cannot be divided out, so the world scale is
        // stored as it is. Otherwise a world scale of 2 under a parent scale of 4 is stored as
        // 0.5.
        auto safeDiv = [](float a, float b) { return b != 0 ? a / b : a; };
        localScale_ = {safeDiv(worldScale.x, ps.x), safeDiv(worldScale.y, ps.y), safeDiv(worldScale.z, ps.z)};
        ForgetWorldMatrix();  // the scale is set without a new version
    }
    const bool nowActive = owner_.activeInHierarchy();
    // Hooks run last, when links, scene and placement are already settled, and only if the
    // effective activity really changed.
    if (wasActive != nowActive) owner_.PropagateActive(nowActive);
}

// Takes one path segment per level: "a/b" finds child "a", then asks it for "b". Only the first
// child matching a segment is followed, so with siblings of the same name the later ones are not
// searched.
Transform* Transform::Find(const std::string& path) const {
    auto slash = path.find('/');
    std::string head = path.substr(0, slash);
    for (Transform* child : children_)
        if (child->owner_.name() == head)
            return slash == std::string::npos ? child : child->Find(path.substr(slash + 1));
    return nullptr;
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    // The walk starts at this transform itself, so a transform counts as its own child. A null
    // ancestor gives false.
    for (const Transform* t = this; t; t = t->parent_)
        if (t == ancestor) return true;
    return false;
}

int Transform::GetSiblingIndex() const {
    // A root has no sibling list here and reports 0, the same as a first child.
    if (!parent_) return 0;
    auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return static_cast<int>(it - parent_->children_.begin());
}

void Transform::SetAsLastSibling() {
    if (!parent_) return;
    std::erase(parent_->children_, this);
    parent_->children_.push_back(this);
}

// ---- Component ----

Component::~Component() = default;

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    GameObject::ActivityChanged();
    // Before Awake only the flag is stored; GameObject::Activate reads it later and decides about
    // OnEnable.
    if (!gameObject_ || !awoken_) return;
    if (enabled && gameObject_->activeInHierarchy() && !enabledCalled_) {
        // Set before the hook runs, so that an OnEnable which disables its own component still
        // gets the matching OnDisable.
        enabledCalled_ = true;
        OnEnable();
    } else if (!enabled && enabledCalled_) {
        enabledCalled_ = false;
        OnDisable();
    }
}

SequenceHandle Component::StartSequence(Sequence sequence) {
    if (!sequence.Valid()) return {};
    // What decides is the object's activity: a disabled component on an active object may still
    // start a sequence.
    if (!isActiveAndEnabled() && !(gameObject_ && gameObject_->activeInHierarchy())) {
        Log::Warning("sequence not started: \"", gameObject_ ? gameObject_->name() : "?", "\" is inactive");
        return {};
    }
    return SequenceScheduler::Instance().Start(*this, std::move(sequence));
}

void Component::StopSequence(SequenceHandle handle) { SequenceScheduler::Instance().Stop(handle); }

bool Component::IsSequenceRunning(SequenceHandle handle) const { return SequenceScheduler::Instance().IsRunning(handle); }

void Component::StopAllSequences() {
    if (runningSequences_ > 0) SequenceScheduler::Instance().StopAll(*this);
}

void Component::BindEvent(const std::string& name, EventFn fn) {
    // Binding a name again replaces the earlier function, so each name has at most one entry.
    for (auto& [n, f] : events_)
        if (n == name) { f = std::move(fn); return; }
    events_.emplace_back(name, std::move(fn));
}

// Returns whether the name was bound; an unknown name is not logged here, so the caller decides if
// it matters.
bool Component::InvokeEvent(const std::string& name, const std::string& argument) {
    for (auto& [n, f] : events_)
        if (n == name) { f(argument); return true; }
    return false;
}

// ---- GameObject ----

GameObject::GameObject(std::string name, Scene* scene) : name_(std::move(name)), scene_(scene) {}

GameObject::~GameObject() {
    // Children are owned by the scene, not by us; just cut the links.
    if (transform_.parent_) std::erase(transform_.parent_->children_, &transform_);
    for (Transform* child : transform_.children_) {
        child->parent_ = nullptr;
        // The orphaned child becomes a root and keeps its local values, which now act as world
        // values, so its placement has to count as changed.
        child->Touch();
        ActivityChanged();
    }
    for (auto& c : components_) {
        // Sequences and the runtime refer to the component, so both must let go of it before
        // components_ frees it.
        c->StopAllSequences();
        Runtime::Unregister(c.get());
    }
}

GameObject* GameObject::Create(const std::string& name, Transform* parent) {
    // A child starts in its parent's scene, a root in the active one. That scene must exist, as it
    // takes ownership just below.
    Scene* scene = parent ? parent->gameObject().scene() : SceneManager::ActiveScene();
    auto object = std::unique_ptr<GameObject>(new GameObject(name, scene));
    GameObject* raw = scene->Adopt(std::move(object));
    if (parent) {
        raw->transform_.parent_ = parent;
        // Linked by hand, without SetParent, so the object starts at the parent's origin. No Touch
        // is needed: the object was made after the parent's last change and already holds a higher
        // version.
        raw->transform_.ForgetWorldMatrix();
        parent->children_.push_back(&raw->transform_);
    }
    return raw;
}

bool GameObject::RefreshActiveInHierarchy() const {
    // Asking the parent refreshes its cache as well, so siblings asked in the same epoch stop
    // there. An object whose own flag is off never looks further up.
    activeInHierarchy_ = activeSelf_ && (!transform_.parent_ || transform_.parent_->owner_.activeInHierarchy());
    activeEpoch_ = activityEpoch_;
    return activeInHierarchy_;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    component->gameObject_ = this;
    // This reference stays valid if Awake adds more components: the vector may move its pointers,
    // but not the components they own.
    Component& c = *component;
    components_.push_back(std::move(component));
    ComponentsChanged();
    // Otherwise the component waits for EndConstruction or for the object's next activation.
    if (!constructing_ && activeInHierarchy()) Activate(c);
}

void GameObject::Activate(Component& c) {
    if (c.destroyPending_) return;
    if (!c.awoken_) {
        // Set before the hook, so Awake runs once even if it causes another activation of this
        // component.
        c.awoken_ = true;
        Runtime::Register(&c);
        c.Awake();
        if (!activeInHierarchy() || destroyPending_) return;  // Awake may deactivate its object
    }
    // Checked after Awake, which may have disabled the component or already caused OnEnable to
    // run.
    if (c.enabled_ && !c.enabledCalled_) {
        c.enabledCalled_ = true;
        c.OnEnable();
    }
}

void GameObject::Deactivate(Component& c) {
    // Stops sequences even for a disabled component, since those may run too. By now the object
    // counts as inactive, so OnDisable cannot start new ones.
    c.StopAllSequences();
    if (c.enabledCalled_) {
        c.enabledCalled_ = false;
        c.OnDisable();
    }
}

void GameObject::EndConstruction() {
    // Cleared first, so that components added by an Awake below are activated at once by Attach.
    constructing_ = false;
    if (!activeInHierarchy()) {
        // The children finish too, so they wake with this object when it is activated.
        for (Transform* child : transform_.children_)
            if (child->owner_.constructing_) child->owner_.EndConstruction();
        return;
    }
    // Indexed because Awake may add components and so reallocate the list. One that Attach has
    // already activated is met again here, and Activate then does nothing.
    for (size_t i = 0; i < components_.size(); ++i) Activate(*components_[i]);
    for (size_t i = 0; i < transform_.children_.size(); ++i) {
        GameObject& child = transform_.children_[i]->owner_;
        if (child.constructing_) child.EndConstruction();
    }
}

void GameObject::PropagateActive(bool nowActive) {
    // Called when this object's effective activity changed; children whose own flag is off
    // are unaffected.
    if (constructing_) return;
    for (size_t i = 0; i < components_.size(); ++i) {
        if (nowActive) Activate(*components_[i]);
        else Deactivate(*components_[i]);
        if (activeInHierarchy() != nowActive) return;  // a hook flipped us back
    }
    // Works on a copy, because hooks of the children may re-parent objects and change the list
    // during the loop.
    std::vector<Transform*> kids = transform_.children_;
    for (Transform* child : kids)
        if (child->owner_.activeSelf_) child->owner_.PropagateActive(nowActive);
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    const bool wasActive = activeInHierarchy();
    activeSelf_ = active;
    // Without the new epoch, the second query would return the cached old answer and no hook would
    // run.
    ActivityChanged();
    const bool nowActive = activeInHierarchy();
    // Under an inactive parent only the flag changes; the hooks follow when the parent is
    // activated.
    if (wasActive != nowActive) PropagateActive(nowActive);
}

void GameObject::MarkDestroy() {
    if (destroyPending_) return;
    destroyPending_ = true;
    // Marks the whole subtree at once, so lookups by name or tag skip it from now on, although the
    // objects live on until the queue is processed.
    for (Transform* child : transform_.children_) child->owner_.MarkDestroy();
}

void GameObject::Destroy(GameObject* object) {
    if (!object || object->destroyPending_) return;
    object->MarkDestroy();
    // Only the top object is queued; its descendants are just marked, so a later Destroy on one of
    // them does nothing.
    Runtime::QueueDestroy(object);
}

void GameObject::Destroy(Component* component) {
    if (!component || component->destroyPending_) return;
    Runtime::QueueDestroy(component);
}

void GameObject::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    // Climbs to the root first: passing a child moves its entire tree, since parent and child must
    // share a scene.
    Transform* root = &object->transform_;
    while (root->parent_) root = root->parent_;
    Scene* persistent = SceneManager::PersistentScene();
    std::vector<GameObject*> subtree{&root->owner_};
    for (size_t i = 0; i < subtree.size(); ++i)
        for (Transform* c : subtree[i]->transform_.children_) subtree.push_back(&c->owner_);
    for (GameObject* o : subtree) {
        // Objects already in the persistent scene are skipped, so calling this twice is harmless.
        if (o->scene_ == persistent || !o->scene_) continue;
        auto owned = o->scene_->Release(o);
        if (owned) persistent->Adopt(std::move(owned));
    }
}

GameObject* GameObject::Find(const std::string& name) {
    for (Scene* scene : SceneManager::LoadedScenes())
        for (const auto& o : scene->objects())
            if (o->name_ == name && !o->destroyPending_ && o->activeInHierarchy()) return o.get();
    return nullptr;
}

void GameObject::VisitLoadedObjects(bool includeInactive, const std::function<bool(GameObject*)>& visit) {
    for (Scene* scene : SceneManager::LoadedScenes())
        for (const auto& o : scene->objects()) {
            if (o->destroyPending_ || (!includeInactive && !o->activeInHierarchy())) continue;
            // A true result ends the whole visit, including the remaining scenes, not just the
            // current one.
            if (visit(o.get())) return;
        }
}

GameObject* GameObject::FindWithTag(const std::string& tag) {
    for (Scene* scene : SceneManager::LoadedScenes())
        for (const auto& o : scene->objects())
            if (o->tag_ == tag && !o->destroyPending_ && o->activeInHierarchy()) return o.get();
    return nullptr;
}

Component* GameObject::GetComponentByTypeName(const std::string& typeName) const {
    // Compares the exact type name, so asking for a base class does not find a derived component,
    // unlike GetComponent with its dynamic_cast.
    for (const auto& c : components_)
        if (!c->destroyPending_ && typeName == c->TypeName()) return c.get();
    return nullptr;
}

// ---- Scene ----

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> roots;
    for (const auto& o : objects_)
        if (!o->transform().parent()) roots.push_back(o.get());
    return roots;
}

GameObject* Scene::Adopt(std::unique_ptr<GameObject> object) {
    // Takes ownership and sets the back pointer together, so scene() agrees with the list that
    // holds the object. The returned raw pointer survives growth of the list.
    object->scene_ = this;
    objects_.push_back(std::move(object));
    return objects_.back().get();
}

std::unique_ptr<GameObject> Scene::Release(GameObject* object) {
    auto it = std::find_if(objects_.begin(), objects_.end(), [&](const auto& p) { return p.get() == object; });
    // An object this scene does not own gives null, and nothing changes.
    if (it == objects_.end()) return nullptr;
    auto owned = std::move(*it);
    objects_.erase(it);
    // The object belongs to no scene until it is adopted again; dropping the returned pointer
    // destroys it.
    owned->scene_ = nullptr;
    return owned;
}

}  // namespace hamroll
