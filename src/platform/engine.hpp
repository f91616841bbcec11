// The engine with every part it hands out (registry, input, and the services: preferences,
// audio library, browser, ads SDK, wall clock, file source): what the program, the components above the platform and the tests
// include. The platform's own layers include `core/engine.hpp` and the parts they use.
#pragma once

#include "platform/core/engine.hpp"
#include "platform/data/preferences.hpp"
#include "platform/declare/registry.hpp"
#include "platform/input/input.hpp"
#include "platform/media/audio_library.hpp"
#include "platform/services/ads_sdk.hpp"
#include "platform/services/browser.hpp"
#include "platform/services/services.hpp"
