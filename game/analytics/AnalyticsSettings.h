#pragma once
// Configuration of the two analytics services, authored with the other settings assets.
#include <string>

#include "engine/Asset.h"

namespace game {

// The social network SDK's app settings.
class SocialNetworkSettings : public engine::DataAsset {
public:
    std::string appId;    // an empty id makes every initialisation fail
    std::string appName;
    int initFrames = 3;   // frames from the initialise call until it completes
    int failedInits = 0;  // the first this many initialisations fail, so the failure path can run
};

// The attribution service's app token: 12 lowercase letters and digits. Never logged.
class AttributionSettings : public engine::DataAsset {
public:
    std::string appToken;
};

}  // namespace game
