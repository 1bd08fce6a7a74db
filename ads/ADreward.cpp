#include "ads/ADreward.h"

#include <algorithm>

#include "ads/AdsManagerWrapper.h"
#include "core/Constants.h"
#include "platform/render/text/TextMesh.h"
#include "platform/scene/Engine.h"
#include "platform/scene/TypeRegistry.h"

void ADreward::start() {
    // A damaged negative count shows as none.
    coin_value = std::max(0, engine().prefs().getInt(Constants::PLAYER_PREF_COINS, 0));
    show(coin_value);
}

void ADreward::show(int total) {
    if (tw::TextMesh* t = coins.get())
        t->text = "Coin : " + std::to_string(total);
}

void ADreward::Updatecoinbyad() {
    AdsManagerWrapper* m = AdsManagerWrapper::Instance;
    if (!m)
        return;
    // The reward may come after this screen is gone: it then credits nothing here.
    tw::Ref<ADreward> self(this);
    m->ShowRewardedVideo([self] {
        if (ADreward* s = self.get())
            s->Updatecoin();
    });
}

void ADreward::Updatecoin() {
    tw::Prefs& prefs = engine().prefs();
    // Held at the top of the range, never wrapped.
    int total = prefs.addInt(Constants::PLAYER_PREF_COINS, kCoinsPerReward);
    coin_value = total;
    show(total);
}

void ADreward::registerType(tw::TypeRegistry& registry) {
    registry.add<ADreward>("ADreward")
        .field("coins", &ADreward::coins)
        .field("coin_value", &ADreward::coin_value)
        .message("Updatecoinbyad", &ADreward::Updatecoinbyad)
        .message("Updatecoin", &ADreward::Updatecoin);
}
