#pragma once
#include <string_view>

namespace tw {

/// What the device says about the network, in the three states mobile platforms report.
enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

/// Asks the system now: an interface that is up and running with an address and is not the loopback.
/// Cellular modems (wwan*, rmnet*, ppp*, ccmni*) count as the carrier network, everything else as a
/// local area network; carrier only when no local interface is up.
NetworkReachability probeNetworkReachability();

/// "none", "carrier", "lan" (the TIDEWATCH_NETWORK override uses these); false for anything else.
bool parseNetworkReachability(std::string_view text, NetworkReachability& out);

} // namespace tw
