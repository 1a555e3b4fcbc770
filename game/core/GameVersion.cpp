// The game library's anchor; gameplay sources live beside it.
namespace game {
const char* Version() { return "0.1.0"; }
}  // namespace game
