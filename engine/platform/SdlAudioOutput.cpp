/*
 * Plays voices by summing them into the buffer that SDL's audio callback asks for. Play, Stop and
 * SetVolume edit the shared voice list under SDL's device lock, which SDL also holds while the
 * callback runs Mix, so the list never changes in mid-mix. With no device open the lock does
 * nothing and the list can still be edited and mixed.
 */
#include "engine/platform/SdlAudioOutput.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

namespace engine {

SdlAudioOutput::~SdlAudioOutput() { Close(); }

bool SdlAudioOutput::Open(std::string& error) {
    if (device_) return true;
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return error = SDL_GetError(), false;
        // Close shuts down SDL audio only if it was started here.
        ownsSubsystem_ = true;
    }
    SDL_AudioSpec want{}, have{};
    want.freq = 44100;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &SdlAudioOutput::Callback;
    want.userdata = this;
    // Only the rate may differ from the request; SDL converts the rest, so Mix can count on stereo
    // floats.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (!device_) {
        error = SDL_GetError();
        if (ownsSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO), ownsSubsystem_ = false;
        return false;
    }
    rate_ = have.freq > 0 ? have.freq : 44100;
    // A device opens paused, so rate_ is set before the first callback reads it.
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void SdlAudioOutput::Close() {
    // Closing ends the callbacks, so the voices can then be cleared without the lock.
    if (device_) SDL_CloseAudioDevice(device_);
    device_ = 0;
    voices_.clear();
    if (ownsSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    ownsSubsystem_ = false;
}

void SdlAudioOutput::Lock() const {
    if (device_) SDL_LockAudioDevice(device_);
}
void SdlAudioOutput::Unlock() const {
    if (device_) SDL_UnlockAudioDevice(device_);
}

size_t SdlAudioOutput::VoiceCount() const {
    Lock();
    size_t n = voices_.size();
    Unlock();
    return n;
}

void SdlAudioOutput::Play(uint64_t voice, const AudioClipRef& clip, float volume, bool loop) {
    // Mix divides by the clip's length and reads its first sample, so empty clips stay out.
    if (!clip || clip->samples.empty()) return;
    Lock();
    voices_.push_back({voice, clip, volume, loop, 0.0});
    Unlock();
}

void SdlAudioOutput::Stop(uint64_t voice) {
    Lock();
    std::erase_if(voices_, [&](const Voice& v) { return v.id == voice; });
    Unlock();
}

void SdlAudioOutput::SetVolume(uint64_t voice, float volume) {
    Lock();
    for (auto& v : voices_)
        if (v.id == voice) v.volume = volume;
    Unlock();
}

void SdlAudioOutput::Mix(float* out, int frames) {
    std::fill(out, out + size_t(frames) * 2, 0.0f);
    for (auto& v : voices_) {
        const auto& s = v.clip->samples;
        const double n = double(s.size());
        // A 22050 Hz clip on a 44100 Hz device steps by 0.5, so every second frame falls halfway
        // between two samples.
        const double step = double(v.clip->sampleRate) / double(rate_);
        for (int i = 0; i < frames; ++i) {
            if (v.position >= n) {
                if (!v.loop) break;
                // Keeps the fraction, so 100.5 in a 100-sample loop resumes at 0.5.
                v.position = std::fmod(v.position, n);
            }
            size_t k = size_t(v.position);
            float t = float(v.position - double(k));
            float next = k + 1 < s.size() ? s[k + 1] : (v.loop ? s[0] : 0.0f);
            float x = (s[k] + (next - s[k]) * t) * v.volume;
            out[2 * i] += x;
            out[2 * i + 1] += x;
            v.position += step;
        }
    }
    std::erase_if(voices_, [](const Voice& v) { return !v.loop && v.position >= double(v.clip->samples.size()); });
    // Many voices at once must not wrap around; clip softly at full scale.
    for (int i = 0; i < frames * 2; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

void SdlAudioOutput::Callback(void* self, uint8_t* stream, int len) {
    auto* me = static_cast<SdlAudioOutput*>(self);
    // A stereo float frame is 8 bytes: 8192 bytes make 1024 frames.
    me->Mix(reinterpret_cast<float*>(stream), len / int(2 * sizeof(float)));
}

}  // namespace engine
