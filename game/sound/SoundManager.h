#pragma once
// Music and sound effects by group and identifier, through three channels on the manager's
// object: music (one piece at a time, looping, optionally faded in and out), effects (one-shots
// that overlap, plus the one "override" voice that a new one cuts off) and one looping effect.
// Every play takes its volume from the option record (music or effect volume).
//
// The channels are AudioSources on three children of the manager's object, named "BGM", "SE"
// and "LoopSE" (so the audio device's history tells them apart). Clips come from the
// catalogues in `libraries`, the first one of the requested group.
//
// Fades are sequences on the manager: a fade-in starts the music at 0 and adds 0.05 per frame
// until it reaches the option's music volume (ending on the first multiple of 0.05 at or above
// it); a fade-out takes 0.05 off per frame and stops the music at 0. A new fade, play or stop
// of the music ends a fade still running, so a fade-out begun just before new music starts
// does not silence that music.
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "game/sound/SoundLibrary.h"

namespace hamroll {

class SaveData;

class AudioClip;
class AudioSource;

class SoundManager : public Component {
    HAMROLL_COMPONENT(SoundManager)
public:
    static constexpr float FadeStep = 0.05f;  // volume change per frame of a fade
    // Volumes used when there is no option record to read (no GameData or save manager yet).
    static constexpr float FallbackVolume = 0.5f;

    Ref<AudioSource> bgmSource;
    Ref<AudioSource> seSource;
    Ref<AudioSource> loopSeSource;
    std::vector<SoundLibrary> libraries;

    ~SoundManager() override;

    // The one sound manager: the remembered one, or else the first live SoundManager found
    // (then remembered); null when there is none.
    static SoundManager* Instance();

    // Start-up (the InitializeScene): the persistent "SoundManager" object with its three
    // channels and the three shipped catalogues; opens the audio device when nobody has (real
    // device, or the silent one in headless runs). Returns the existing manager when there is
    // one already.
    static SoundManager* CreatePersistent();
    // The same object, not persistent and without the device step (tests, demos).
    static SoundManager* Create(const std::string& name = "SoundManager");

    SoundLibrary::BGM CurrentPlayedBGM() const { return currentPlayedBGM_; }

    // Starts `music` from its beginning unless it is already the piece playing; then fades it
    // in (IsLerp) or sets the option's music volume at once.
    void PlayBGM(SoundLibrary::GROUP group, SoundLibrary::BGM music, bool IsLerp);
    // Fades the music out (IsLerp) or stops it at once.
    void StopBGM(bool IsLerp);
    // One-shot on the effect channel at the option's effect volume, over what already sounds.
    void PlaySE(SoundLibrary::GROUP group, SoundLibrary::SE se);
    // The effect channel's own voice: the clip replaces (cuts off) the previous one.
    void PlaySEOverride(SoundLibrary::GROUP group, SoundLibrary::SE se);
    void PlayLoopSE(SoundLibrary::GROUP group, SoundLibrary::SE se);
    void StopLoopSE();
    // Stops the effect channel, one-shots included.
    void StopSE();
    // Live volume changes (option sliders); the option record is not touched.
    void SetBGMVolume(float volume);
    void SetSEVolume(float volume);

    // The option record's volumes (FallbackVolume without one).
    static float OptionBGMVolume();
    static float OptionSEVolume();
    // Where those volumes are read: the running game's save manager, or null while it has none.
    // The game's process-wide state registers it; without one every volume is FallbackVolume.
    using SaveSource = const SaveData* (*)();
    static void SetSaveSource(SaveSource source);

    // The catalogue of a group (the first in `libraries`), or nullptr.
    const SoundLibrary* Library(SoundLibrary::GROUP group) const;
    // The clip of an identifier in a group; nullptr with one log line per identifier when it
    // cannot be found.
    std::shared_ptr<AudioClip> FindClip(SoundLibrary::GROUP group, SoundLibrary::SE se);
    std::shared_ptr<AudioClip> FindClip(SoundLibrary::GROUP group, SoundLibrary::BGM bgm);

    // A duplicate destroys its own object; the first becomes Instance.
    void Awake() override;
    void OnDestroy() override;
    // Authored values: "libraries": [catalogue resource paths] (default: the three shipped).
    void Load(JsonReader& in) override;

private:
    Sequence FadeIn();
    Sequence FadeOut();
    void StopFade();
    void EnsureChannels();
    std::shared_ptr<AudioClip> Missing(SoundLibrary::GROUP group, int id, const char* name);

    SoundLibrary::BGM currentPlayedBGM_ = SoundLibrary::BGM::BGM_1;
    SequenceHandle fade_;
    bool duplicate_ = false;
    std::set<std::pair<int, int>> reported_;  // (group, identifier) lookups already logged
};

}  // namespace hamroll
