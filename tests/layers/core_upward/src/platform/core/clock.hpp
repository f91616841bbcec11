#include "platform/toolkit/text.hpp"
