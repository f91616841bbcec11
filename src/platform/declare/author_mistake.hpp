// Telling the author that a component is set up wrongly, without stopping the run.
#pragma once

#include <string_view>

namespace antariksa {

class Component;

// One line on the diagnostics channel naming the component, its object and the mistake.
void report_mistake(const Component& component, std::string_view what);

// For a mistake met every frame: the first report says it all, the rest would flood.
class MistakeOnce {
 public:
  void report(const Component& component, std::string_view what);

 private:
  bool reported_ = false;
};

}  // namespace antariksa
