#pragma once
// The objects of "InitializeScene" that outlive every scene change.
namespace hamroll {

class GameStartup {
public:
    static constexpr const char* SceneName = "InitializeScene";

    // Creates, in this order: the table manager (so tables and texts are there for what
    // follows), GameData (map library, save manager, both files loaded), GameInitializer
    // (frame rate, sign-in) and the DontDestroy root with the font library under it. Objects
    // whose kind already has an instance destroy themselves, so calling it again is harmless.
    static void CreatePersistentObjects();
    // Registers "InitializeScene" with a builder that calls CreatePersistentObjects.
    static void RegisterInitializeScene();
};

}  // namespace hamroll
