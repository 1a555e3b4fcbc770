/*
 * Runs a pooled sound from its start to its return. PlayClip loads the entry into the source;
 * OnAfterFrame then moves the volume during a fade and calls BackToPool once the source stops or a
 * fade-out reaches 0.
 */
#include "game/core/AudioSourcePlayer.h"

#include <cmath>

#include "engine/Assert.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "game/core/ObjectPool.h"

namespace game {

void AudioSourcePlayer::PlayClip(AudioFileData data) {
    engine::AudioSource* s = source.get();
    targetVolume = data.volume;
    if (!ENGINE_VERIFY(s, "pooled sound without its audio source")) return;
    if (!fadingEnabled) s->SetVolume(data.volume);
    s->loop = data.loop;
    s->clip = std::move(data.clip);
    s->Play();
}

void AudioSourcePlayer::FadingEnable(bool b, float speed) {
    fadingEnabled = true;
    fading = b;
    fadingSpeed = speed;
    if (b)
        if (auto* s = source.get()) s->SetVolume(0);
}

void AudioSourcePlayer::OnInstantiated(ObjectPool& objectPool) { pool = &objectPool.transform(); }

// Drops the fade left from an earlier use.
void AudioSourcePlayer::OnTakeFromPool() { fadingEnabled = false; }

void AudioSourcePlayer::BackToPool() {
    if (auto* s = source.get()) s->Stop();
    object().SetActive(false);
    if (auto* p = pool.get()) transform().SetParent(p, true);
}

void AudioSourcePlayer::OnAfterFrame() {
    engine::AudioSource* s = source.get();
    if (!s || !s->IsPlaying()) {
        BackToPool();
        return;
    }
    if (!fadingEnabled) return;
    const float target = fading ? targetVolume : 0.0f;
    const float step = fadingSpeed * world().time().deltaTime;
    float v = s->Volume();
    // The last step lands exactly on the target: with a step of 0.2 towards 1, 0.5 becomes 0.7,
    // but 0.9 becomes 1.
    v = std::abs(target - v) <= step ? target : v + (target > v ? step : -step);
    s->SetVolume(v);
    if (!fading && std::abs(v) < 1e-5f) BackToPool();
}

}  // namespace game
