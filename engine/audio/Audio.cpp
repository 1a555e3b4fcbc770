/*
 * Generates tone clips and runs the playback clock of audio sources. The clock decides when a
 * sound ends or loops, and the device, if one is set, is told to play, stop or change volume
 * alongside it. The voice number links a source to what it started on the device.
 */
#include "engine/audio/Audio.h"

#include <cmath>

#include "engine/Time.h"

namespace engine {

namespace {
AudioOutput* gDevice = nullptr;
uint64_t gNextVoice = 1;
}  // namespace

void AudioOutput::SetDevice(AudioOutput* d) { gDevice = d; }

AudioClipRef MakeToneClip(const std::string& name, float seconds, float f0, float f1, float gain) {
    auto c = std::make_shared<AudioClip>();
    c->name = name;
    int n = static_cast<int>(seconds * float(c->sampleRate));
    c->samples.resize(n > 0 ? n : 0);
    double phase = 0;
    for (int i = 0; i < n; ++i) {
        float t = float(i) / float(n);
        float f = f0 + (f1 - f0) * t;
        // The phase is summed sample by sample because the frequency changes; the wave stays
        // continuous through the sweep.
        phase += 2.0 * M_PI * f / c->sampleRate;
        // Rises over the first fortieth of the clip, then falls linearly to zero, so neither end
        // starts or stops abruptly.
        float env = std::min(1.0f, t * 40.0f) * (1.0f - t);
        c->samples[i] = gain * env * float(std::sin(phase));
    }
    return c;
}

void AudioSource::SetVolume(float v) {
    volume_ = v < 0 ? 0 : (v > 1 ? 1 : v);
    if (playing_ && gDevice) gDevice->SetVolume(voice_, volume_);
}

void AudioSource::Play() {
    if (playing_ && gDevice) gDevice->Stop(voice_);
    time_ = 0;
    // A null or empty clip leaves the source stopped, after its earlier voice was ended above.
    playing_ = clip != nullptr && clip->Length() > 0;
    if (playing_) {
        voice_ = gNextVoice++;
        if (gDevice) gDevice->Play(voice_, clip, volume_, loop);
    }
}

void AudioSource::Stop() {
    if (playing_ && gDevice) gDevice->Stop(voice_);
    playing_ = false;
}

void AudioSource::OnSystemStep() {
    if (!playing_) return;
    // Sound runs on real time, like a device would play it.
    time_ += Time::UnscaledDeltaTime();
    if (!clip) {
        playing_ = false;
        return;
    }
    float len = clip->Length();
    if (time_ >= len) {
        // Keeps the overshoot: a 1 s loop at 1.25 goes on from 0.25.
        if (loop && len > 0)
            time_ = std::fmod(time_, len);
        else
            Stop();
    }
}

void AudioSource::OnDisable() { Stop(); }

}  // namespace engine
