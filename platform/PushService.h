#pragma once
// PushService: the outside service that sends the player push notifications.
// The game only switches them off and on; the service keeps the choice.
//
// One instance serves the process: getInstance() gives the installed service,
// the desktop one unless a test installed another with install();
// destroyInstance() drops it. Main thread only.
#include <memory>

class PushService {
public:
    virtual ~PushService() = default;

    static PushService& getInstance();
    // Replaces the instance (tests install a fake); null goes back to the default.
    static void install(std::unique_ptr<PushService> service);
    static void destroyInstance();

    // True stops notifications, false lets them come again. Never fails from
    // the caller's view: a service that cannot keep the choice drops it.
    virtual void setPushNotificationDisabled(bool disabled) = 0;
};
