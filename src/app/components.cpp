#include "app/components.hpp"

#include "ads/register.hpp"
#include "app/register.hpp"
#include "course/register.hpp"
#include "games/register.hpp"
#include "lesson/register.hpp"
#include "ui/register.hpp"

namespace antariksa {

// Each folder registers its own types; the reference of components lists them in this order.
void register_components(Registry& registry) {
  register_app(registry);
  register_games(registry);
  register_ui(registry);
  register_lesson(registry);
  register_ads(registry);
  register_course(registry);
}

}  // namespace antariksa
