/*
 * Judges an address by its first character alone, testing for emptiness first.
 */
#include "platform/services/browser.hpp"

namespace antariksa {

bool openable_address(std::string_view url) { return !url.empty() && url.front() != '-'; }

}  // namespace antariksa
