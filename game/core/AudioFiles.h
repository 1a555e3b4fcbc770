#pragma once
// The game's sound entries.
#include "engine/Asset.h"
#include "engine/audio/Audio.h"

namespace game {

// One sound entry, passed by value.
struct AudioFileData {
    engine::AudioClipRef clip;
    float volume = 1;  // 0..1
    bool loop = false;
};

class AudioFiles : public engine::DataAsset {
public:
    AudioFileData spawn;  // the portal produces a piece
    AudioFileData death;  // a fighter dies
    AudioFileData take;   // a piece is picked up
    AudioFileData merge;  // two pieces merge
};

}  // namespace game
