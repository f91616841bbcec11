#include "app/sounds.hpp"
