// Links on the page: each opens in a tab of its own, cut off from the course's page, so that the
// site it shows can neither reach nor replace the course.
#pragma once

#include <string>

namespace antariksa {

void open_in_new_tab(const std::string& url);

}  // namespace antariksa
