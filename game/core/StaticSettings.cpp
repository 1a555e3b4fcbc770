/*
 * Computes the shared ids once at program start and plays sounds on pooled players. PlayAudio
 * takes an inactive player, places it, activates it and then starts the clip, returning null when
 * there is no pool or no player to take.
 */
#include "game/core/StaticSettings.h"

#include "engine/Material.h"
#include "engine/Transform.h"
#include "engine/animation/Animator.h"
#include "game/core/AudioSourcePlayer.h"
#include "game/core/Deps.h"
#include "game/core/ObjectPool.h"

namespace game {

// These ids are filled by function calls during static initialization, whose order across source
// files is not fixed. Another file's static initializer must not read them, as it could still see
// zero.
const int StaticSettings::idlePose = engine::Animator::StringToHash("idlePose");
const int StaticSettings::setIdle = engine::Animator::StringToHash("setIdle");
const int StaticSettings::setIdlePose = engine::Animator::StringToHash("setIdlePose");
const int StaticSettings::run = engine::Animator::StringToHash("run");
const int StaticSettings::swordAttack = engine::Animator::StringToHash("swordAttack");
const int StaticSettings::hummerAttack = engine::Animator::StringToHash("hummerAttack");
const int StaticSettings::fightAttack = engine::Animator::StringToHash("fightAttack");
const int StaticSettings::shoot = engine::Animator::StringToHash("shoot");
const int StaticSettings::start = engine::Animator::StringToHash("start");
const int StaticSettings::attackAnimSpeed = engine::Animator::StringToHash("attackAnimSpeed");
const int StaticSettings::baseColor = engine::Material::PropertyToId("_BaseColor");
const int StaticSettings::outlineWidth = engine::Material::PropertyToId("_OutlineWidth");
const int StaticSettings::outlineColor = engine::Material::PropertyToId("_OutlineColorVertex");

AudioSourcePlayer* StaticSettings::PlayAudio(engine::Transform& point, Deps& deps, AudioFileData data) {
    ObjectPool* pool = deps.objectPool.get();
    if (!pool) return nullptr;
    AudioSourcePlayer* player = pool->GetFromPool<AudioSourcePlayer>();
    if (!player) return nullptr;
    // Only the position moves: the player stays under the pool.
    player->transform().SetPosition(point.Position());
    // The pool returns the player inactive. Activating it marks it as in use, so a following
    // request takes another player instead of this one.
    player->object().SetActive(true);
    player->PlayClip(std::move(data));
    return player;
}

}  // namespace game
