#pragma once
// Audio clips and sources. A source keeps time on its own (so headless runs behave like the
// game); when an output device is installed (the windowed build) it also plays there.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"

namespace engine {

struct AudioClip {
    std::string name;
    int sampleRate = 22050;
    std::vector<float> samples;  // mono, -1..1
    float Length() const { return sampleRate > 0 ? float(samples.size()) / float(sampleRate) : 0.0f; }
};
using AudioClipRef = std::shared_ptr<const AudioClip>;

// A short generated tone: frequency sweeping from f0 to f1 over `seconds`, with a fade-out.
AudioClipRef MakeToneClip(const std::string& name, float seconds, float f0, float f1, float gain = 0.5f);

// The sound device, when there is one.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    virtual void Play(uint64_t voice, const AudioClipRef& clip, float volume, bool loop) = 0;
    virtual void Stop(uint64_t voice) = 0;
    virtual void SetVolume(uint64_t voice, float volume) = 0;
    static void SetDevice(AudioOutput* device);
};

class AudioSource : public Component {
public:
    AudioClipRef clip;
    bool loop = false;

    float Volume() const { return volume_; }
    void SetVolume(float v);
    void Play();
    void Stop();
    // Playing from Play until the clip ends (never ends while looping); false with no clip.
    bool IsPlaying() const { return playing_; }
    float PlayTime() const { return time_; }

    void OnDisable() override;

protected:
    SystemPass Pass() const override { return SystemPass::Audio; }
    // Advances the play time; the world's audio pass calls it.
    void OnSystemStep() override;

private:
    float volume_ = 1;
    bool playing_ = false;
    float time_ = 0;
    uint64_t voice_ = 0;
};

}  // namespace engine
