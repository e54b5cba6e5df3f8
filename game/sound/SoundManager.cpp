/*
 * Turns a group and identifier into a clip from the loaded catalogues and plays it on one of three
 * audio sources, which Awake finds or makes as children. Volumes are read through a registered
 * save source at the start of a play or fade, so that source has to be set before the player's
 * options count. Fades are frame-stepped sequences behind a single handle, which lets a new play
 * or stop replace the one in progress. One manager is remembered process-wide, and a later one
 * destroys its own object in Awake.
 */
#include "game/sound/SoundManager.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/save/SaveData.h"

namespace hamroll {
namespace {

// Fades compare against their end with this much slack, so 15 steps of 0.05 reach 0.75 even
// though the float sum lands a hair below it.
constexpr float kFadeSlack = 1e-4f;

// Built on the first call, so it does not depend on the order in which static objects of different
// source files are initialised.
Ref<SoundManager>& Remembered() {
    static Ref<SoundManager> manager;
    return manager;
}

SoundManager::SaveSource& Source() {
    static SoundManager::SaveSource source = nullptr;
    return source;
}

// Takes the getter as a member pointer so that music and effect volume go through the same checks.
float ReadVolume(float (SaveData::*getter)() const) {
    const SaveData* save = Source() ? Source()() : nullptr;
    if (!save) return SoundManager::FallbackVolume;
    const float volume = (save->*getter)();
    // A stored 1.3 becomes 1 and -0.2 becomes 0. NaN has to be caught before the clamp, whose
    // comparisons would let it through; it becomes 0.5.
    return std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : SoundManager::FallbackVolume;
}

}  // namespace

SoundManager::~SoundManager() = default;

SoundManager* SoundManager::Instance() {
    SoundManager* manager = Remembered().Get();
    // A manager already marked for destruction can still be reached here, so it is passed over and
    // the scene is searched instead.
    if (manager && !manager->gameObject().IsDestroyPending()) return manager;
    manager = GameObject::FindObjectOfType<SoundManager>();
    // A failed search stores null, so the next call searches again.
    Remembered() = manager;
    return manager;
}

SoundManager* SoundManager::Create(const std::string& name) {
    GameObject* object = GameObject::Create(name);
    return object->AddComponent<SoundManager>();
}

SoundManager* SoundManager::CreatePersistent() {
    // Checked before anything else, so a repeated call neither opens the device nor makes a second
    // object.
    if (SoundManager* existing = Instance()) return existing;
    if (!AudioDevice::isOpen()) AudioDevice::Open(Application::isHeadless());
    SoundManager* manager = Create();
    GameObject::DontDestroyOnLoad(&manager->gameObject());
    return manager;
}

void SoundManager::SetSaveSource(SaveSource source) { Source() = source; }

float SoundManager::OptionBGMVolume() { return ReadVolume(&SaveData::GetBGMVolume); }
float SoundManager::OptionSEVolume() { return ReadVolume(&SaveData::GetSEVolume); }

void SoundManager::Load(JsonReader& in) {
    const Json* list = in.Get("libraries");
    if (!list) return;
    if (!list->is_array()) {
        in.Fail("libraries", "must be a list of catalogue resource paths");
        return;
    }
    for (const Json& path : *list) {
        if (!path.is_string()) {
            // Reading stops at the first entry that is not a string; catalogues loaded before it
            // stay in the list.
            in.Fail("libraries", "must be a list of catalogue resource paths");
            return;
        }
        // List order matters: Library returns the first match, so an earlier catalogue hides a
        // later one of the same group. A path that yields no catalogue is skipped.
        if (auto library = SoundLibrary::Load(path.get<std::string>())) libraries.push_back(std::move(*library));
    }
}

void SoundManager::Awake() {
    SoundManager* first = Remembered().Get();
    if (!first || first->gameObject().IsDestroyPending()) {
        first = nullptr;
        // With no usable remembered manager, another one in the scene may still have come first.
        // Those that have already given way are left out, or this one could yield to an object
        // that is itself going.
        for (SoundManager* other : GameObject::FindObjectsOfType<SoundManager>(true))
            if (other != this && !other->duplicate_) {
                first = other;
                break;
            }
    }
    if (first && first != this) {
        // Set before the early return so that other managers' searches skip this one while its
        // destruction is pending. It gets no channels from here, and a play call returns early on
        // a channel that is not set.
        duplicate_ = true;
        GameObject::Destroy(&gameObject());
        return;
    }
    Remembered() = this;
    EnsureChannels();
    // The defaults fill in only when Load has put nothing in the list, so authored catalogues have
    // to be read before this point.
    if (libraries.empty())
        for (const char* path : {SoundLibrary::BGMPath, SoundLibrary::SFXPath, SoundLibrary::TALKPath})
            if (auto library = SoundLibrary::Load(path)) libraries.push_back(std::move(*library));
}

void SoundManager::OnDestroy() {
    // A duplicate being destroyed must not wipe the reference to the manager that stays.
    if (Remembered().Get() == this) Remembered().Reset();
}

void SoundManager::EnsureChannels() {
    struct Channel {
        // A reference to the manager's own field, so assigning through this table sets bgmSource,
        // seSource or loopSeSource directly.
        Ref<AudioSource>& source;
        const char* name;
        bool loop;
    };
    for (Channel channel : {Channel{bgmSource, "BGM", true}, Channel{seSource, "SE", false},
                            Channel{loopSeSource, "LoopSE", true}}) {
        // A channel that is already set is kept, then a child of the right name is reused, and
        // only then is a new one made.
        if (channel.source) continue;
        if (Transform* child = transform().Find(channel.name))
            if (auto* source = child->gameObject().GetComponent<AudioSource>()) {
                channel.source = source;
                continue;
            }
        auto* source = GameObject::Create(channel.name, &transform())->AddComponent<AudioSource>();
        // Only new sources get the loop flag; a source found on an existing child keeps its own
        // settings.
        source->SetLoop(channel.loop);
        channel.source = source;
    }
}

// The result points into `libraries`, so it must not be held across a change to that list.
const SoundLibrary* SoundManager::Library(SoundLibrary::GROUP group) const {
    for (const auto& library : libraries)
        if (library.Group() == group) return &library;
    return nullptr;
}

std::shared_ptr<AudioClip> SoundManager::Missing(SoundLibrary::GROUP group, int id, const char* name) {
    // The insert succeeds only the first time a pair is seen, which keeps a sound requested every
    // frame from flooding the log.
    if (reported_.insert({static_cast<int>(group), id}).second) {
        const SoundLibrary* library = Library(group);
        if (!library)
            Log::Error("SoundManager: no catalogue for group ", SoundLibrary::Name(group), "; ", name, " not played");
        else
            Log::Error("SoundManager: ", name, " is not in the ", SoundLibrary::Name(group), " catalogue (",
                       library->path, "); not played");
    }
    return nullptr;
}

std::shared_ptr<AudioClip> SoundManager::FindClip(SoundLibrary::GROUP group, SoundLibrary::SE se) {
    const SoundLibrary* library = Library(group);
    if (!library || !library->FindSE(se)) return Missing(group, static_cast<int>(se), SoundLibrary::Name(se));
    return library->GetClip(se);  // a file that cannot be read is reported by the loader
}

// Music number 3 enters the report set as 1003, so it cannot hide the report for effect 3 as long
// as effect identifiers stay below 1000.
std::shared_ptr<AudioClip> SoundManager::FindClip(SoundLibrary::GROUP group, SoundLibrary::BGM bgm) {
    const SoundLibrary* library = Library(group);
    // Music identifiers are kept apart from effect ones in the report set.
    if (!library || !library->FindBGM(bgm)) return Missing(group, 1000 + static_cast<int>(bgm), SoundLibrary::Name(bgm));
    return library->GetClip(bgm);
}

void SoundManager::StopFade() {
    // The fades do not clear fade_ when they end, so this handle may belong to one that has
    // already finished.
    if (fade_) StopSequence(fade_);
    fade_ = {};
}

void SoundManager::PlayBGM(SoundLibrary::GROUP group, SoundLibrary::BGM music, bool IsLerp) {
    AudioSource* bgm = bgmSource.Get();
    std::shared_ptr<AudioClip> clip = FindClip(group, music);
    // Returning before StopFade means a piece that cannot be found leaves the current music and
    // its fade as they were.
    if (!bgm || !clip) return;
    StopFade();
    // A piece caught halfway through its fade-out still counts as playing, so it carries on from
    // where it is and only its volume changes.
    if (!bgm->isPlaying() || music != currentPlayedBGM_) {
        currentPlayedBGM_ = music;
        bgm->SetClip(clip);
        bgm->Play();
    }
    if (IsLerp) fade_ = StartSequence(FadeIn());
    else bgm->SetVolume(OptionBGMVolume());
}

void SoundManager::StopBGM(bool IsLerp) {
    StopFade();
    if (IsLerp) {
        fade_ = StartSequence(FadeOut());
        return;
    }
    // currentPlayedBGM_ keeps its value after a stop; PlayBGM asks isPlaying first, so the same
    // piece can still be started again.
    if (AudioSource* bgm = bgmSource.Get()) bgm->Stop();
}

Sequence SoundManager::FadeIn() {
    // Read once, so an option changed during the fade does not move its end point.
    const float target = OptionBGMVolume();
    if (AudioSource* bgm = bgmSource.Get()) bgm->SetVolume(0);
    for (int step = 1;; ++step) {
        // Fetched again on each pass because the source may be destroyed while the sequence waits
        // for the next frame.
        AudioSource* bgm = bgmSource.Get();
        if (!bgm) co_return;
        // Worked out from the step count rather than added up, so rounding errors do not build up.
        // The cap at 1 also ensures an end, since the target is at most 1.
        const float volume = std::min(1.0f, static_cast<float>(step) * FadeStep);
        bgm->SetVolume(volume);
        if (volume >= target - kFadeSlack) co_return;
        co_await WaitEndOfFrame();
    }
}

Sequence SoundManager::FadeOut() {
    for (;;) {
        AudioSource* bgm = bgmSource.Get();
        if (!bgm) co_return;
        // Starts from the live volume, so a fade-in interrupted at 0.3 fades out from 0.3 in six
        // steps.
        float volume = std::clamp(bgm->volume() - FadeStep, 0.0f, 1.0f);
        // Repeated subtraction can leave a tiny remainder above zero; snapping it to 0 ends the
        // fade on this frame.
        if (volume < kFadeSlack) volume = 0;
        bgm->SetVolume(volume);
        if (volume <= 0) {
            bgm->Stop();
            co_return;
        }
        co_await WaitEndOfFrame();
    }
}

void SoundManager::PlaySE(SoundLibrary::GROUP group, SoundLibrary::SE se) {
    AudioSource* source = seSource.Get();
    std::shared_ptr<AudioClip> clip = FindClip(group, se);
    if (!source || !clip) return;
    source->SetVolume(OptionSEVolume());
    source->PlayOneShot(clip);
}

void SoundManager::PlaySEOverride(SoundLibrary::GROUP group, SoundLibrary::SE se) {
    AudioSource* source = seSource.Get();
    std::shared_ptr<AudioClip> clip = FindClip(group, se);
    if (!source || !clip) return;
    source->SetVolume(OptionSEVolume());
    source->SetClip(clip);
    source->Play();
}

void SoundManager::PlayLoopSE(SoundLibrary::GROUP group, SoundLibrary::SE se) {
    AudioSource* source = loopSeSource.Get();
    std::shared_ptr<AudioClip> clip = FindClip(group, se);
    if (!source || !clip) return;
    source->SetVolume(OptionSEVolume());
    // Repetition comes from the source's loop flag, not from this call. A new effect replaces the
    // clip, so one loop sounds at a time.
    source->SetClip(clip);
    source->Play();
}

void SoundManager::StopLoopSE() {
    if (AudioSource* source = loopSeSource.Get()) source->Stop();
}

void SoundManager::StopSE() {
    if (AudioSource* source = seSource.Get()) source->Stop();
}

// The value is passed on unclamped. During a fade-in the next step overwrites it, while a fade-out
// carries on down from it.
void SoundManager::SetBGMVolume(float volume) {
    if (AudioSource* source = bgmSource.Get()) source->SetVolume(volume);
}

void SoundManager::SetSEVolume(float volume) {
    if (AudioSource* source = seSource.Get()) source->SetVolume(volume);
    // The looping effect takes its level from the same option as the one-shots, so both channels
    // move together.
    if (AudioSource* source = loopSeSource.Get()) source->SetVolume(volume);
}

}  // namespace hamroll
