#include "engine/io/CoalescedSync.h"

namespace engine {

void CoalescedSync::request() {
    if (inFlight_) {
        // The one running may have read the folder before this write.
        wantedAgain_ = true;
        return;
    }
    begin();
}

void CoalescedSync::finished(bool succeeded) {
    if (!inFlight_) return;
    inFlight_ = false;
    if (!succeeded) ++failed_;
    if (wantedAgain_) {
        wantedAgain_ = false;
        begin();
    }
}

void CoalescedSync::begin() {
    inFlight_ = true;
    ++started_;
    // start_ may finish at once (a hand-over with nothing to do); the flag
    // is set before, so that finishing inside it is seen.
    if (start_) start_();
}

}  // namespace engine
