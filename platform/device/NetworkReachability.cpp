/*
 * Works out the network state from the system's interface list, and parses the text names of the
 * same states. The probe reads only local flags and addresses and sends nothing, so a reachable
 * result does not prove that a remote host answers.
 */
#include "platform/device/NetworkReachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <string>
#include <sys/socket.h>

namespace tw {

namespace {
bool isCellular(const std::string& name) {
    // Searching backwards from position 0 makes this a prefix test: "wwan0" matches, "xwwan0" does
    // not.
    for (const char* prefix : {"wwan", "rmnet", "ppp", "ccmni"})
        if (name.rfind(prefix, 0) == 0)
            return true;
    return false;
}
} // namespace

NetworkReachability probeNetworkReachability() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0)
        return NetworkReachability::NotReachable;
    bool lan = false, carrier = false;
    for (ifaddrs* a = list; a; a = a->ifa_next) {
        // getifaddrs can list an interface without an address, so the pointer is checked before
        // its family is read.
        if (!a->ifa_addr || !a->ifa_name)
            continue;
        int family = a->ifa_addr->sa_family;
        if (family != AF_INET && family != AF_INET6)
            continue;
        unsigned flags = a->ifa_flags;
        if (!(flags & IFF_UP) || !(flags & IFF_RUNNING) || (flags & IFF_LOOPBACK))
            continue;
        if (isCellular(a->ifa_name))
            carrier = true;
        else
            lan = true;
    }
    freeifaddrs(list);
    // Tested after the whole list is read, so the order of interfaces does not matter.
    if (lan)
        return NetworkReachability::ReachableViaLocalAreaNetwork;
    if (carrier)
        return NetworkReachability::ReachableViaCarrierDataNetwork;
    return NetworkReachability::NotReachable;
}

// Leaves `out` untouched when the text is unknown.
bool parseNetworkReachability(std::string_view text, NetworkReachability& out) {
    if (text == "none")
        out = NetworkReachability::NotReachable;
    else if (text == "carrier")
        out = NetworkReachability::ReachableViaCarrierDataNetwork;
    else if (text == "lan")
        out = NetworkReachability::ReachableViaLocalAreaNetwork;
    else
        return false;
    return true;
}

} // namespace tw
