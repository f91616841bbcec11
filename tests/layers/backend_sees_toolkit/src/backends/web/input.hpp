#include "platform/toolkit/input_field.hpp"
