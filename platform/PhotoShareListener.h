#pragma once
// PhotoShareListener: what the photo-share plugin reports back. The share
// manager implements it; every operation does nothing by default. Calls
// arrive on the main thread (the plugin posts them through MainThreadQueue),
// never from inside the plugin call that caused them.
#include <string>
#include <vector>

struct PhotoShareUserInfo {
    std::string id;
    std::string name;
};

class PhotoShareListener {
public:
    virtual ~PhotoShareListener() = default;

    virtual void onLogin(bool /*succeeded*/, const std::string& /*message*/) {}
    virtual void onSharedSuccess(const std::string& /*message*/) {}
    virtual void onSharedFailed(const std::string& /*message*/) {}
    virtual void onSharedCancel() {}
    virtual void onAPI(const std::string& /*tag*/, const std::string& /*jsonData*/) {}
    virtual void onPermission(bool /*granted*/, const std::string& /*message*/) {}
    virtual void onFetchFriends(bool /*succeeded*/, const std::string& /*message*/) {}
    virtual void onRequestInvitableFriends(const std::vector<PhotoShareUserInfo>& /*friends*/) {}
    virtual void onInviteFriendsWithInviteIdsResult(bool /*succeeded*/, const std::string& /*message*/) {}
    virtual void onInviteFriendsResult(bool /*succeeded*/, const std::string& /*message*/) {}
    virtual void onGetUserInfo(const PhotoShareUserInfo& /*user*/) {}
};
