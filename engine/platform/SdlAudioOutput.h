#pragma once
// The sound device of the windowed game: an SDL audio device and a small mixer of voices
// (a clip, a volume, looped or not). Clips are resampled to the device rate on the fly.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"

namespace engine {

class SdlAudioOutput : public AudioOutput {
public:
    SdlAudioOutput() = default;
    ~SdlAudioOutput() override;
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

    // Opens the default device (initialising SDL audio if needed); false with a reason.
    bool Open(std::string& error);
    void Close();
    size_t VoiceCount() const;

    void Play(uint64_t voice, const AudioClipRef& clip, float volume, bool loop) override;
    void Stop(uint64_t voice) override;
    void SetVolume(uint64_t voice, float volume) override;

    // Mixes `frames` stereo frames into out (interleaved), advancing every voice. Called by
    // the device thread; public so that the mixer can be checked without a device.
    void Mix(float* out, int frames);

private:
    struct Voice {
        uint64_t id;
        AudioClipRef clip;
        float volume;
        bool loop;
        double position;  // in clip samples
    };
    static void Callback(void* self, uint8_t* stream, int len);
    void Lock() const;
    void Unlock() const;

    uint32_t device_ = 0;
    int rate_ = 44100;
    bool ownsSubsystem_ = false;
    std::vector<Voice> voices_;
};

}  // namespace engine
