/*
 * Turns play, stop and volume requests on one object into voices at AudioDevice, which keeps their
 * time and mixes them. The main clip is followed through the id in voice_, while one-shots are
 * reached only through their owner, this source. Play, stop, volume and mute changes are also
 * recorded in the device's history with the effective volume, which is 0 while muted.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace hamroll {

namespace {

std::string ClipName(const std::shared_ptr<AudioClip>& clip) { return clip ? clip->name() : std::string(); }

}  // namespace

// Voices hold a plain pointer to their owner, so none may outlive the source.
AudioSource::~AudioSource() { AudioDevice::StopVoicesOf(this); }

// Stops only the main voice; one-shots play on. The Stop event is recorded before clip_ changes,
// so it names the outgoing clip.
void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    if (clip == clip_) return;
    if (AudioDevice::VoiceAlive(voice_)) {
        AudioDevice::StopVoice(voice_);
        AudioDevice::Record({Time::frameCount(), gameObject().name(), ClipName(clip_), AudioEventKind::Stop,
                             EffectiveVolume(), loop_});
    }
    voice_ = 0;
    clip_ = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    volume = std::clamp(volume, 0.0f, 1.0f);
    // Compared after clamping: asking for 1.5 at volume 1 records nothing.
    if (volume == volume_) return;
    volume_ = volume;
    AudioDevice::SetOwnerVolume(this, EffectiveVolume());
    AudioDevice::Record({Time::frameCount(), gameObject().name(), ClipName(clip_), AudioEventKind::Volume,
                         EffectiveVolume(), loop_});
}

void AudioSource::SetMute(bool mute) {
    if (mute == mute_) return;
    mute_ = mute;
    AudioDevice::SetOwnerVolume(this, EffectiveVolume());
    AudioDevice::Record({Time::frameCount(), gameObject().name(), ClipName(clip_), AudioEventKind::Volume,
                         EffectiveVolume(), loop_});
}

// The device reads the flag when the clip reaches its end, so a running clip first finishes its
// current pass.
void AudioSource::SetLoop(bool loop) {
    loop_ = loop;
    AudioDevice::SetVoiceLoop(voice_, loop);
}

void AudioSource::Play() {
    if (!clip_) {
        Log::Warning("AudioSource on \"", gameObject().name(), "\": Play without a clip");
        return;
    }
    if (!isActiveAndEnabled()) {
        Log::Warning("AudioSource on \"", gameObject().name(), "\": cannot play while disabled");
        return;
    }
    AudioDevice::StopVoice(voice_);  // Play restarts
    voice_ = AudioDevice::StartVoice(this, clip_, EffectiveVolume(), 1.0f, loop_, false);
    AudioDevice::Record({Time::frameCount(), gameObject().name(), clip_->name(), AudioEventKind::Play,
                         EffectiveVolume(), loop_});
}

// One Stop event covers the main clip and its one-shots together; with no voice alive, nothing is
// recorded.
void AudioSource::Stop() {
    voice_ = 0;
    if (!AudioDevice::StopVoicesOf(this)) return;
    AudioDevice::Record({Time::frameCount(), gameObject().name(), ClipName(clip_), AudioEventKind::Stop,
                         EffectiveVolume(), loop_});
}

void AudioSource::Pause() { AudioDevice::PauseVoicesOf(this, true); }

void AudioSource::UnPause() { AudioDevice::PauseVoicesOf(this, false); }

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale) {
    if (!clip) {
        Log::Warning("AudioSource on \"", gameObject().name(), "\": PlayOneShot without a clip");
        return;
    }
    if (!isActiveAndEnabled()) {
        Log::Warning("AudioSource on \"", gameObject().name(), "\": cannot play while disabled");
        return;
    }
    // Only the lower end is limited here. At volume 0.5 a scale of 3 makes 1.5, which is recorded
    // as 1.
    volumeScale = std::max(0.0f, volumeScale);
    AudioDevice::StartVoice(this, clip, EffectiveVolume(), volumeScale, false, true);
    AudioDevice::Record({Time::frameCount(), gameObject().name(), clip->name(), AudioEventKind::OneShot,
                         std::min(1.0f, EffectiveVolume() * volumeScale), false});
}

// voice_ keeps its id after the clip runs out; the device then no longer finds it, so this turns
// false.
bool AudioSource::isPlaying() const { return voice_ != 0 && AudioDevice::VoicePlaying(voice_); }

float AudioSource::time() const { return voice_ != 0 ? AudioDevice::VoiceTime(voice_) : 0.0f; }

// Sets the fields directly, so loading records no events. An absent or empty "clip" leaves clip_
// as it was.
void AudioSource::Load(JsonReader& in) {
    std::string clipPath;
    if (in.Read("clip", clipPath) && !clipPath.empty()) clip_ = AudioClip::Load(clipPath);
    float volume = volume_;
    if (in.Read("volume", volume)) {
        if (volume < 0 || volume > 1) in.Fail("volume", "must be between 0 and 1");
        else volume_ = volume;
    }
    in.Read("loop", loop_);
    in.Read("mute", mute_);
    in.Read("playOnAwake", playOnAwake_);
}

void AudioSource::OnEnable() {
    // Checking clip_ here avoids Play's warning on a source that has no clip.
    if (playOnAwake_ && clip_) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { AudioDevice::StopVoicesOf(this); }

}  // namespace hamroll
