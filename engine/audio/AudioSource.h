#pragma once
// A sound player on an object. One main clip (Play / Stop / Pause / UnPause, optionally looped
// without a seam, e.g. music) plus any number of overlapping one-shots. Volume and mute apply
// live to what is playing. Disabling or destroying the object stops its sounds.
#include <memory>
#include <string>

#include "engine/core/Object.h"

namespace hamroll {

class AudioClip;

class AudioSource : public Component {
    HAMROLL_COMPONENT(AudioSource)
public:
    ~AudioSource() override;

    const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    // Changing the clip stops the one playing.
    void SetClip(std::shared_ptr<AudioClip> clip);
    float volume() const { return volume_; }
    void SetVolume(float volume);  // clamped to 0..1
    bool loop() const { return loop_; }
    void SetLoop(bool loop);
    bool mute() const { return mute_; }
    void SetMute(bool mute);
    // Play the clip whenever the source becomes enabled.
    bool playOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool play) { playOnAwake_ = play; }

    // Starts the clip from the beginning (restarts it when already playing).
    void Play();
    // Stops the clip and every one-shot of this source.
    void Stop();
    void Pause();
    void UnPause();
    // Plays `clip` once over whatever else this source plays, at volume × volumeScale.
    void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1.0f);

    // The main clip is playing (not paused, not finished).
    bool isPlaying() const;
    // Seconds into the main clip.
    float time() const;

    // Authored values: "clip" (resource path), "volume", "loop", "mute", "playOnAwake".
    void Load(JsonReader& in) override;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    float EffectiveVolume() const { return mute_ ? 0.0f : volume_; }
    std::shared_ptr<AudioClip> clip_;
    float volume_ = 1.0f;
    bool loop_ = false;
    bool mute_ = false;
    bool playOnAwake_ = false;
    int voice_ = 0;  // the main clip's voice at the device, 0 when none
};

}  // namespace hamroll
