#pragma once
// The sound output. Open(true) (headless runs, tests) gives a silent device that plays nothing
// but keeps time for every sound and records what was played; Open(false) opens SDL_mixer at
// 44100 Hz stereo. A headless run still opens the real device when SDL_AUDIODRIVER is set in
// the environment, so SDL_AUDIODRIVER=disk (with SDL_DISKAUDIOFILE) captures the mix to a file.
// If the real device cannot open, the silent one takes over (one log line).
//
// Sounds keep real time (1/60 s per frame, not scaled by the game's time scale).
// History() lists every play, one-shot, stop and volume change (the latest 10000 or more);
// Runtime::Reset clears it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace hamroll {

class AudioClip;
class AudioSource;

enum class AudioEventKind { Play, OneShot, Stop, Volume };

struct AudioEvent {
    int64_t frame = 0;    // Time::frameCount() when it happened
    std::string source;   // the source's object name
    std::string clip;     // clip name
    AudioEventKind kind = AudioEventKind::Play;
    float volume = 0;     // the volume it plays at (0 when muted)
    bool loop = false;
    bool operator==(const AudioEvent&) const = default;
};

class AudioDevice {
public:
    // Returns true when a real mixer device is playing sound.
    static bool Open(bool headless);
    // Whether Open(headless) tries the real device (and so needs SDL_mixer).
    static bool UsesMixer(bool headless);
    static void Close();
    // Closes as Close() does (every sound stops at once, the device is closed to the game), but
    // leaves SDL's wait for the device's thread to a thread of its own, so the last frame can be
    // saved meanwhile; Close() and Open() wait for it. Nothing else of SDL's audio may be used
    // until then.
    static void CloseInBackground();
    static bool isOpen();
    // Open, but silent (or not opened at all: sounds then still keep time and history).
    static bool isSilent();

    // Scales every sound (0..1), applied live.
    static void SetMasterVolume(float volume);
    static float masterVolume();
    // Muted (the --mute option): everything plays and keeps its time, but nothing is heard.
    static void SetMuted(bool muted);
    static bool isMuted();
    // Suspended while the game is in the background: every sound holds its place, silent, and
    // carries on from there when resumed. Sounds started meanwhile wait too.
    static void SetSuspended(bool suspended);
    static bool isSuspended();

    static const std::vector<AudioEvent>& History();
    static void ClearHistory();
    // Sounds currently playing (main clips and one-shots).
    static int ActiveVoiceCount();

    // ---- used by AudioSource ----
    // A voice plays `clip` at ownerVolume × scale × master volume; returns its id (0 when none).
    static int StartVoice(AudioSource* owner, std::shared_ptr<AudioClip> clip, float ownerVolume, float scale, bool loop,
                          bool oneShot);
    // Each returns whether there was anything alive to stop.
    static bool StopVoice(int voice);
    static bool StopVoicesOf(AudioSource* owner);
    static void PauseVoicesOf(AudioSource* owner, bool paused);
    static void SetVoiceLoop(int voice, bool loop);
    // Volume of every voice of `owner` (its one-shots keep their scale).
    static void SetOwnerVolume(AudioSource* owner, float volume);
    static bool VoicePlaying(int voice);  // alive and not paused
    static bool VoiceAlive(int voice);    // playing or paused
    static float VoiceTime(int voice);
    static void Record(AudioEvent event);
};

}  // namespace hamroll
