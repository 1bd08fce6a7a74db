/*
 * Drives the one strike of a level, from finding a base to sending the missile. start prepares the
 * layer mask and the timer; each update refreshes the list of bases, sets the button and then
 * reads the touches. A touch on the button leads to callStrike, which picks the target from that
 * list and stores its position, and from there to launch, which reads the stored position.
 */
#include "enemies/RangeCheckScript.h"

#include "core/Timer.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/sprites/SpriteRenderer.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/tween/Tween.h"

void RangeCheckScript::start() {
    const int layer = tw::Physics::layerIndex("EnemyBase");
    if (layer < 0)
        warn_(gameObject(), "no layer named \"EnemyBase\": no base is ever in reach");
    // The mask has one bit set, for example layer 9 gives 1 << 9 = 512. A missing layer gives 0,
    // which update takes as "search nothing", so the button stays hidden.
    enemyLayer = layer < 0 ? 0 : 1 << (layer % 32);

    tw::GameObject* tmpl = prefab_timer.get();
    tw::GameObject* copy = tmpl ? engine().scene().instantiate(*tmpl, glm::vec3(0.0f), glm::quat(1, 0, 0, 0)) : nullptr;
    // A missing template and a copy without a Timer both end as an empty reference, so the single
    // else branch below reports either.
    HeliFireTimer.reset(copy ? copy->getComponent<Timer>() : nullptr);
    if (Timer* timer = HeliFireTimer.get()) {
        timer->SetTimeDuration(kLaunchInterval);
        timer->StartTimer();
    } else {
        warn_(gameObject(), "no timer template (prefab_timer) with a Timer: the strike never launches");
    }
    FireButtonTapped = false;
}

void RangeCheckScript::update() {
    // Without a player the list and the button stay as they were, but touches are still read
    // below.
    if (tw::GameObject* centre = player.get()) {
        found_ = enemyLayer ? tw::Physics::overlapSphere(centre->transform().position(), kSearchRadius, enemyLayer)
                            : std::vector<tw::Collider*>{};
        hitColliders.clear();
        for (tw::Collider* c : found_)
            hitColliders.emplace_back(c);
        if (tw::GameObject* button = FireButton.get())
            button->setActive(!hitColliders.empty() && !FireButtonTapped);
        else
            warn_(gameObject(), "no FireButton to show");
    }

    tw::Camera* hud = HudCamera.get();
    if (!hud) {
        warn_(gameObject(), "no HudCamera: the strike button cannot be pressed");
        return;
    }
    for (const tw::Touch& touch : engine().input().touches()) {
        std::optional<tw::RaycastHit> pressed = tw::Physics::raycast(hud->screenPointToRay(touch.position));
        if (pressed && pressed->gameObject().compareTag("FireButton"))
            callStrike(pressed->gameObject());
    }
}

void RangeCheckScript::callStrike(tw::GameObject& button) {
    if (tw::SpriteRenderer* look = button.getComponent<tw::SpriteRenderer>())
        look->sprite = PressedStrikeButton;
    // Set before the target is checked, so update keeps the button hidden from the next frame even
    // if no strike follows.
    FireButtonTapped = true;

    // The reference can be empty although the list is not, hence the null check on the collider as
    // well.
    tw::Collider* first = hitColliders.empty() ? nullptr : hitColliders.front().get();
    if (!first || !first->gameObject().compareTag("Enemy"))
        return; // the strike is used up all the same
    engine().time().setTimeScale(kStrikeTimeScale);
    button.setActive(false);
    // The position is copied here and must be stored before launch reads it; the missile flies to
    // this point and does not follow a base that moves.
    EnemyPosition = first->gameObject().transform().position();
    if (HeliFireTimer && HeliFireTimer->Toggle())
        launch();
}

void RangeCheckScript::launch() {
    if (tw::GameObject* camera = MissileCamera.get())
        camera->setActive(true);
    else
        warn_(gameObject(), "no MissileCamera: the strike is not followed");
    tw::GameObject* tmpl = MissileProjectile.get();
    tw::GameObject* spawn = Spawn.get();
    if (!tmpl || !spawn) {
        warn_(gameObject(), "no MissileProjectile or Spawn: no strike missile leaves");
        return;
    }
    tw::GameObject* missile = engine().scene().instantiate(*tmpl, spawn->transform().position(), transform().rotation());
    missile->transform().lookAt(EnemyPosition);
    // The speed governs the flight, not the nominal duration: a base 800 units away is reached
    // after 800 / 400 = 2 s of tween time.
    tw::Tweens::of(engine())
        .moveTo(*missile, EnemyPosition, kNominalTweenSeconds)
        .ease(tw::Ease::linear)
        .speed(kMissileSpeed);
    launched_.reset(missile);
}

void RangeCheckScript::registerType(tw::TypeRegistry& registry) {
    using R = RangeCheckScript;
    registry.add<R>("RangeCheckScript")
        .field("enemyLayer", &R::enemyLayer)
        .field("player", &R::player)
        .field("range", &R::range)
        .field("FireButton", &R::FireButton)
        .field("HudCamera", &R::HudCamera)
        .field("MissileCamera", &R::MissileCamera)
        .field("prefab_timer", &R::prefab_timer)
        .field("MissileProjectile", &R::MissileProjectile)
        .field("PressedStrikeButton", &R::PressedStrikeButton)
        .field("EnemyPosition", &R::EnemyPosition)
        .field("Spawn", &R::Spawn)
        .field("FireButtonTapped", &R::FireButtonTapped);
}
