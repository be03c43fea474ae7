/*
 * Owns the process's one host in a function-local static. Installing another destroys the one
 * before, so a pointer from CurrentHostActivity must not be kept across that.
 */
#include "publisher/HostActivity.h"

namespace hush {

namespace {
std::unique_ptr<HostActivity>& Slot() {
    static std::unique_ptr<HostActivity> host;
    return host;
}
}  // namespace

HostActivity* CurrentHostActivity() { return Slot().get(); }

void SetHostActivity(std::unique_ptr<HostActivity> host) { Slot() = std::move(host); }

}  // namespace hush
