// The application's persistent data folder with a trailing "/", computed on
// first use and kept for the run.
#pragma once

#include <string>

#include "engine/core/Core.h"

class MyPath : public engine::Component {
public:
    static const std::string& _MyPath();
};
