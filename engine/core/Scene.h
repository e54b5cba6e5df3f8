#pragma once
// Scenes by name. A scene is built by a registered builder function that creates its objects;
// loading a scene replaces the active one at the end of the frame (or, in the background, on a
// later frame). Objects marked DontDestroyOnLoad live in the persistent scene and survive.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace hamroll {

class Scene {
public:
    explicit Scene(std::string name) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }
    // Every object of the scene, roots and children, in creation order.
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
    std::vector<GameObject*> GetRootGameObjects() const;
    size_t ObjectCount() const { return objects_.size(); }

private:
    friend class GameObject;
    friend class Transform;
    friend class Runtime;
    friend class SceneManager;
    GameObject* Adopt(std::unique_ptr<GameObject> object);
    std::unique_ptr<GameObject> Release(GameObject* object);
    std::string name_;
    std::vector<std::unique_ptr<GameObject>> objects_;
};

struct AsyncOperation {
    bool isDone = false;
    float progress = 0;
    std::string sceneName;
};

class SceneManager {
public:
    using Builder = std::function<void()>;
    // The builder runs with the new scene active; objects it creates belong to that scene.
    static void Register(const std::string& name, Builder builder);
    static bool HasScene(const std::string& name);
    // Replaces the active scene at the end of this frame. Unknown names log an error.
    static void LoadScene(const std::string& name);
    // Replaces the active scene at the end of the next frame; isDone reads true from then on.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);

    static Scene* ActiveScene();
    static Scene* PersistentScene();
    static std::vector<Scene*> LoadedScenes();  // active first, then the persistent one
};

}  // namespace hamroll
