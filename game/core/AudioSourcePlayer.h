#pragma once
// A pooled sound: plays one sound entry on its source and goes back to the pool when the
// sound has stopped (or faded out).
#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/audio/Audio.h"
#include "game/core/AudioFiles.h"
#include "game/core/Pooled.h"

namespace game {

class AudioSourcePlayer : public Pooled {
public:
    engine::Ref<engine::AudioSource> source;
    bool fadingEnabled = false;
    bool fading = false;  // true: fade in towards targetVolume; false: fade out to 0
    float fadingSpeed = 1;  // volume per second
    float targetVolume = 1;
    engine::Ref<engine::Transform> pool;  // the pool's object, set when made

    void PlayClip(AudioFileData data);
    // Fade in from 0 towards the entry's volume (b true) or out to 0 (b false).
    void FadingEnable(bool b, float speed);

    void OnInstantiated(ObjectPool& objectPool) override;
    void OnTakeFromPool() override;
    void BackToPool() override;
    void OnAfterFrame() override;
};

}  // namespace game
