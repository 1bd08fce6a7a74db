#pragma once
// The coin counter: the player watches a rewarded video to earn 100 coins, kept in the stored setting
// "coins" (default 0). Nothing in the game spends them.
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace tw {
class TypeRegistry;
class TextMesh;
} // namespace tw

class ADreward : public tw::Behaviour {
public:
    static constexpr int kCoinsPerReward = 100;

    tw::Ref<tw::TextMesh> coins; // the coin display
    int coin_value = 0;          // the last coin total read

    void start() override;
    /// The coin button: a rewarded video whose reward is Updatecoin.
    void Updatecoinbyad();
    /// Adds 100 to the stored total and shows it.
    void Updatecoin();

    static void registerType(tw::TypeRegistry& registry);

private:
    void show(int total);
};
