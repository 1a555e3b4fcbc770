#pragma once
// The game's colours, each named once: every look, material, effect and UI element in content/
// takes its colour from here, so a kind keeps one colour wherever it shows (a unit's tunic and
// its piece's base) and a retint is one line. Alpha is 1 unless written.
#include <array>

#include "engine/Math.h"

namespace content::palette {

using engine::Color;

// The unit kinds' own colours: their fighters' tunics and their pieces' bases.
inline constexpr Color kViking{0.78f, 0.4f, 0.16f};
inline constexpr Color kCenturion{0.8f, 0.12f, 0.12f};
inline constexpr Color kSamurai{0.16f, 0.22f, 0.62f};
inline constexpr Color kArmy{0.34f, 0.45f, 0.2f};

// Merge level accents, level 0 to 3: bronze, silver, gold, violet.
inline constexpr std::array<Color, 4> kLevelAccents{{
    {0.72f, 0.45f, 0.2f},
    {0.78f, 0.8f, 0.85f},
    {1.0f, 0.8f, 0.15f},
    {0.65f, 0.3f, 0.95f},
}};

// Fighters: skin, second tunic shades, legs, helmets and their trim.
inline constexpr Color kSkinFair{0.96f, 0.8f, 0.66f};
inline constexpr Color kSkinWarm{0.96f, 0.82f, 0.66f};
inline constexpr Color kSkinTan{0.9f, 0.72f, 0.56f};
inline constexpr Color kSkinEnemy{0.5f, 0.62f, 0.42f};
inline constexpr Color kVikingTunicDark{0.62f, 0.3f, 0.12f};
inline constexpr Color kVikingLegs{0.35f, 0.25f, 0.18f};
inline constexpr Color kVikingHelmet{0.62f, 0.62f, 0.66f};
inline constexpr Color kVikingHorn{0.95f, 0.92f, 0.8f};
inline constexpr Color kCenturionTunicDark{0.65f, 0.08f, 0.1f};
inline constexpr Color kCenturionLegs{0.55f, 0.4f, 0.25f};
inline constexpr Color kCenturionHelmet{0.95f, 0.78f, 0.25f};
inline constexpr Color kCenturionCrest{0.85f, 0.1f, 0.1f};
inline constexpr Color kSamuraiTunicDark{0.12f, 0.16f, 0.5f};
inline constexpr Color kSamuraiLegs{0.1f, 0.1f, 0.14f};
inline constexpr Color kSamuraiHat{0.12f, 0.1f, 0.08f};
inline constexpr Color kArmyTunicDark{0.28f, 0.38f, 0.16f};
inline constexpr Color kArmyLegs{0.24f, 0.3f, 0.14f};
inline constexpr Color kArmyHelmet{0.22f, 0.3f, 0.12f};
inline constexpr Color kBrawlerTunic{0.3f, 0.12f, 0.35f};
inline constexpr Color kBrawlerTunicDark{0.22f, 0.1f, 0.26f};
inline constexpr Color kBrawlerLegs{0.15f, 0.12f, 0.15f};
inline constexpr Color kBrawlerHelmet{0.2f, 0.2f, 0.22f};
inline constexpr Color kSwordsmanTunic{0.12f, 0.12f, 0.14f};
inline constexpr Color kSwordsmanTunicRed{0.3f, 0.05f, 0.05f};
inline constexpr Color kSwordsmanLegs{0.1f, 0.1f, 0.1f};
inline constexpr Color kSwordsmanHelmet{0.08f, 0.08f, 0.09f};
inline constexpr Color kSwordsmanSpike{0.85f, 0.15f, 0.1f};
inline constexpr Color kFighterContour{0, 0, 0, 1};
// The player's fighters are outlined in this from start pressed, so they stand out from the enemies.
inline constexpr Color kPlayerOutline{0.25f, 0.85f, 1.0f, 1.0f};

// The board: ground, field frames, cells in each of their states, the start control.
inline constexpr Color kGround{0.42f, 0.62f, 0.34f};
inline constexpr Color kUnitFieldFrame{0.36f, 0.3f, 0.24f};
inline constexpr Color kWeaponFieldFrame{0.3f, 0.32f, 0.36f};
inline constexpr Color kCellEmpty{0.86f, 0.82f, 0.7f};
inline constexpr Color kCellTaken{0.6f, 0.55f, 0.46f};
inline constexpr Color kCellCanPlace{0.45f, 0.88f, 0.45f};
inline constexpr Color kCellCanMerge{1.0f, 0.86f, 0.15f};
inline constexpr Color kCellCantMerge{0.92f, 0.3f, 0.28f};
inline constexpr Color kStartPlate{0.2f, 0.72f, 0.3f};
inline constexpr Color kStartArrow{0.95f, 0.97f, 0.9f};

// The player's portal.
inline constexpr Color kPortalStone{0.38f, 0.34f, 0.46f};
inline constexpr Color kPortalVortex{0.55f, 0.25f, 0.95f};

// The enemy island and its portal: a dark arch, a red vortex, bone spikes.
inline constexpr Color kIslandSoil{0.5f, 0.44f, 0.36f};
inline constexpr Color kIslandTurf{0.36f, 0.5f, 0.3f};
inline constexpr Color kIslandRock{0.45f, 0.42f, 0.4f};
inline constexpr Color kEnemyPortalRock{0.16f, 0.13f, 0.16f};
inline constexpr Color kEnemyPortalGlow{0.95f, 0.15f, 0.1f};
inline constexpr Color kEnemyPortalSpike{0.85f, 0.8f, 0.7f};

// Weapons and their stands.
inline constexpr Color kWood{0.5f, 0.3f, 0.14f};
inline constexpr Color kSteel{0.75f, 0.78f, 0.82f};
inline constexpr Color kGunmetal{0.2f, 0.22f, 0.25f};
inline constexpr Color kIron{0.45f, 0.46f, 0.5f};
inline constexpr Color kBladeGold{1.0f, 0.86f, 0.35f};
inline constexpr Color kHammerGold{0.95f, 0.75f, 0.25f};
inline constexpr Color kGem{0.2f, 0.9f, 1.0f};
inline constexpr Color kPlinth{0.42f, 0.4f, 0.38f};

// Effects: each particle colour at birth and, fading out, at death.
inline constexpr Color kMuzzleFlash{1.0f, 0.95f, 0.5f, 1};
inline constexpr Color kMuzzleFlashFade{1.0f, 0.45f, 0.1f, 0};
inline constexpr Color kHammerDust{0.75f, 0.65f, 0.5f, 1};
inline constexpr Color kHammerDustFade{0.5f, 0.45f, 0.4f, 0};
inline constexpr Color kTracerTrail{1.0f, 0.85f, 0.35f, 0.9f};
inline constexpr Color kTracerGlow{1.0f, 0.95f, 0.6f};
inline constexpr Color kSmoke{0.93f, 0.93f, 0.95f, 0.95f};
inline constexpr Color kSmokeFade{0.8f, 0.8f, 0.85f, 0};
inline constexpr Color kSoulWisp{0.75f, 0.95f, 1.0f, 0.9f};
inline constexpr Color kSoulWispFade{0.6f, 0.8f, 1.0f, 0};
inline constexpr Color kSoulFlash{1, 1, 1, 1};
inline constexpr Color kSoulFlashFade{0.7f, 0.9f, 1.0f, 0};
inline constexpr Color kPortalSparks{0.75f, 0.45f, 1.0f, 1};
inline constexpr Color kPortalSparksFade{0.4f, 0.2f, 1.0f, 0};
inline constexpr Color kEmber{1.0f, 0.35f, 0.1f, 1};
inline constexpr Color kEmberFade{0.5f, 0.05f, 0.05f, 0};
inline constexpr Color kRuinBurst{1.0f, 0.75f, 0.3f, 1};
inline constexpr Color kRuinBurstFade{1.0f, 0.25f, 0.1f, 0};
inline constexpr Color kRuinEnergy{1.0f, 0.85f, 0.25f, 1};
inline constexpr Color kRuinEnergyFade{1.0f, 0.65f, 0.1f, 0};

// The screen UI's style: panels, text, the energy gold, warnings.
inline constexpr Color kPanel{0.09f, 0.11f, 0.20f, 0.88f};
inline constexpr Color kText{1, 1, 1, 1};
inline constexpr Color kDarkText{0.16f, 0.14f, 0.26f, 1};
inline constexpr Color kGold{1.0f, 0.80f, 0.22f, 1};
inline constexpr Color kGoldDeep{0.93f, 0.55f, 0.10f, 1};
inline constexpr Color kWarning{0.92f, 0.22f, 0.25f, 1};
inline constexpr Color kFightFill{0.30f, 0.78f, 1.0f, 1};
// The HUD: its backdrop strip at the top, the fight energy bar's trough.
inline constexpr Color kHudBackdrop{0.05f, 0.07f, 0.15f, 0.35f};
inline constexpr Color kBarTrough{0.02f, 0.03f, 0.08f, 0.75f};
// Weapon cards: the card, its price and stars, the cover of a card the energy does not pay,
// the strip behind them; the weapon icons' paints, and their image's tint (none).
inline constexpr Color kCard{0.16f, 0.19f, 0.27f, 0.96f};
inline constexpr Color kCardPrice{1.0f, 0.86f, 0.25f, 1};
inline constexpr Color kCardStar{1.0f, 0.82f, 0.2f, 1};
inline constexpr Color kCardCover{0.05f, 0.05f, 0.08f, 0.62f};
inline constexpr Color kCardStrip{0.06f, 0.08f, 0.12f, 0.55f};
inline constexpr Color kIconSteel{0.82f, 0.86f, 0.9f, 1};
inline constexpr Color kIconDark{0.3f, 0.32f, 0.36f, 1};
inline constexpr Color kIconWood{0.55f, 0.34f, 0.16f, 1};
inline constexpr Color kIconGold{0.95f, 0.75f, 0.2f, 1};
inline constexpr Color kNoTint{1, 1, 1, 1};
// A piece's star badge: a star per level, one big star for the last.
inline constexpr Color kStar{1.0f, 0.84f, 0.18f, 1};
inline constexpr Color kBigStar{1.0f, 0.58f, 0.12f, 1};
// The portal indicator's card over the portal.
inline constexpr Color kIndicatorCard{1, 1, 1, 0.94f};
// The end-of-level menus: the dimmed level behind, the card, its rows and captions.
inline constexpr Color kMenuDim{0.02f, 0.03f, 0.08f, 0.62f};
inline constexpr Color kMenuCard{0.10f, 0.12f, 0.22f, 0.97f};
inline constexpr Color kMenuRow{0.16f, 0.19f, 0.32f, 1};
inline constexpr Color kMenuCaption{0.78f, 0.82f, 0.95f, 1};
inline constexpr Color kMenuSecondary{0.32f, 0.36f, 0.55f, 1};
inline constexpr Color kMenuKillsIcon{0.85f, 0.86f, 0.92f, 1};

// The formation tool's backdrop (a development scene).
inline constexpr Color kToolBackdrop{0.16f, 0.18f, 0.22f, 1};
// The formation tool's points until its controller paints them.
inline constexpr Color kToolPoint{1, 1, 1, 1};

}  // namespace content::palette
