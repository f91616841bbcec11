/*
 * Passes routine calls on to the engine reached through the component's object, so object_ must be
 * set before them.
 */
#include "platform/core/component.hpp"

#include "platform/core/engine.hpp"
#include "platform/core/object.hpp"

namespace antariksa {

Engine& Component::engine() const { return object_->engine(); }

void Component::start_routine(Routine routine) { engine().start_routine(*this, std::move(routine)); }

void Component::stop_routines() { engine().stop_routines(*this); }

}  // namespace antariksa
