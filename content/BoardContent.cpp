#include "content/BoardContent.h"

namespace content {

void BuildBoard(engine::SceneObject& /*levelRoot*/, game::LevelController& /*level*/) {}
void FillBoardAssets(game::Deps& /*deps*/) {}
void AddBoardPoolTemplates(std::vector<engine::TemplateRef>& /*templates*/) {}
void PlaceMainCamera(engine::SceneObject& /*camera*/) {}
void ReportBoardState(engine::World& /*world*/, nlohmann::ordered_json& /*out*/) {}

}  // namespace content
