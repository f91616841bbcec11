#include "cli/headless.hpp"
