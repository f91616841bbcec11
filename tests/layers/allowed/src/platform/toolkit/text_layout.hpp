#include "platform/media/font.hpp"
