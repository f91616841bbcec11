#include "backends/web/page.hpp"
#include "platform/media/font.hpp"
