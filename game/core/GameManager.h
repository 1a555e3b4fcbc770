#pragma once
// The scene root: resets the shared context and creates the level at every scene start,
// decides win or loss once per scene, and restarts or moves on to the next level.
#include <memory>

#include "engine/Component.h"
#include "engine/SceneObject.h"

namespace game {

class Deps;
class BaseFighter;

class GameManager : public engine::Component {
public:
    std::shared_ptr<Deps> deps;
    engine::TemplateRef levelTemplate;  // its root carries a LevelController

    // Runs before every other component, so the reset precedes every registration.
    int ExecutionOrder() const override { return -500; }
    void OnCreate() override;
    void OnFirstFrame() override;

    void FighterKilled(BaseFighter* fighter);
    void LoadNextLevel();
    void RestartLevel();

    bool GameEnded() const { return gameEnded; }
    // Meaningful once GameEnded(): whether the level was won.
    bool LevelWon() const { return won; }

private:
    bool gameEnded = false;
    bool won = false;
};

}  // namespace game
