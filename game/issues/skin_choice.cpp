/*
 * The current choice is one function-local static holding a tooth material and a gem name, which
 * the static getters read without needing a component. Handlers registered in Awake overwrite the
 * two halves independently, so a new gem leaves the tooth material alone. OnDestroy puts both back
 * to the defaults.
 */
#include "game/issues/skin_choice.h"

#include "game/economy/skins_controller.h"

namespace game {

namespace {

struct Choice {
  std::shared_ptr<engine::Material> tooth;
  std::string gem = SkinChoice::kDefaultGem;
};

// The getters return references into this object, so a held reference shows later selections; copy
// the shared_ptr to keep one material.
Choice& Current() {
  static Choice choice{SkinChoice::DefaultToothMaterial()};
  return choice;
}

}  // namespace

const std::shared_ptr<engine::Material>& SkinChoice::DefaultToothMaterial() {
  static const auto kGold = [] {
    auto gold = engine::MakeLitMaterial("Gold Tooth", engine::Color::Hex("#d19a1c"), 0.9f, 1.0f);
    gold->SetColor(engine::Material::kEmissionColor, engine::Color::Hex("#2b1800"));
    return gold;
  }();
  return kGold;
}

const std::shared_ptr<engine::Material>& SkinChoice::ToothMaterial() { return Current().tooth; }

const std::string& SkinChoice::GemTemplate() { return Current().gem; }

engine::Color SkinChoice::GemSpotColor() {
  // Dark spots read on light skins and light ones on dark skins.
  const engine::Color skin = ToothMaterial()->color();
  // The weights add up to 1, so a grey skin's lightness is its own channel value: 0.8 takes the
  // dark spots, 0.2 the light ones.
  const float lightness = 0.3f * skin.r + 0.59f * skin.g + 0.11f * skin.b;
  return lightness > 0.5f ? engine::Color::Hex("#7a2e8ecc") : engine::Color::Hex("#fff4fbcc");
}

void SkinChoice::Awake() {
  _subscriptions +=
      SkinsController::ToothSkinSelected.Subscribe([](int /*skin*/, const std::shared_ptr<engine::Material>& material) {
        // A null material keeps the previous one, as GemSpotColor dereferences it unchecked.
        if (material) Current().tooth = material;
      });
  _subscriptions += SkinsController::GemSkinSelected.Subscribe([](int /*skin*/, const std::string& gem) {
    if (!gem.empty()) Current().gem = gem;
  });
}

void SkinChoice::OnDestroy() { Forget(); }

void SkinChoice::Forget() { Current() = Choice{DefaultToothMaterial()}; }

}  // namespace game
