/*
 * Walks the system's list of interface addresses and stops at the first that qualifies. If the
 * list cannot be read, the answer is false.
 */
#include "platform/http/NetworkInterfaces.h"

#include <ifaddrs.h>
#include <memory>
#include <net/if.h>
#include <sys/socket.h>

namespace platform {

bool NetworkInterfaces::AnyConnected() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) {
        return false;
    }
    // getifaddrs allocates the list, and this owner frees it on both the early and the final
    // return.
    std::unique_ptr<ifaddrs, decltype(&freeifaddrs)> owned(list, &freeifaddrs);
    for (const ifaddrs* entry = list; entry; entry = entry->ifa_next) {
        bool up = (entry->ifa_flags & IFF_UP) && (entry->ifa_flags & IFF_RUNNING);
        bool loopback = entry->ifa_flags & IFF_LOOPBACK;
        // ifa_addr may be null for an interface without an address, so it is tested before its
        // family is read.
        bool addressed = entry->ifa_addr &&
                         (entry->ifa_addr->sa_family == AF_INET || entry->ifa_addr->sa_family == AF_INET6);
        if (up && !loopback && addressed) {
            return true;
        }
    }
    return false;
}

} // namespace platform
