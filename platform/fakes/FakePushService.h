#pragma once
// FakePushService: a push service for tests. It keeps every switch it was
// given, in order, and sends nothing.
#include <vector>

#include "platform/PushService.h"

class FakePushService : public PushService {
public:
    void setPushNotificationDisabled(bool disabled) override { disabledCalls.push_back(disabled); }

    std::vector<bool> disabledCalls;
};
