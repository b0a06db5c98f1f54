#pragma once
// DesktopPushService: push notifications on a PC. Nothing sends them, so the
// choice is kept where a developer can see it: the file "push_notifications"
// in the writable folder holds "disabled" or "enabled", and each change says
// so on standard error. A file that cannot be written leaves the old one.
#include <string>

#include "platform/PushService.h"

class DesktopPushService : public PushService {
public:
    static constexpr const char* kFileName = "push_notifications";

    void setPushNotificationDisabled(bool disabled) override;
};
