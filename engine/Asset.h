#pragma once
// Data assets live for the whole run: they are made once and never rebuilt by scene loads.
#include <string>

#include "engine/Object.h"

namespace engine {

class DataAsset : public Object {
public:
    std::string name;
};

}  // namespace engine
