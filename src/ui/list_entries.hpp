// Walking an author's list of references in order, skipping the empty entries (an author
// mistake, or an object destroyed since) with a report, so one gap never stops the rest.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/declare/author_mistake.hpp"
#include "platform/core/handle.hpp"

namespace antariksa {

template <class T, class Action>
void for_each_entry(const Component& self, std::string_view list_name,
                    const std::vector<Ref<T>>& list, const Action& action) {
  // A handler run by the action may change the list's owner; walk a copy of the handles.
  const std::vector<Ref<T>> entries = list;
  for (size_t i = 0; i < entries.size(); ++i) {
    if (T* entry = entries[i].get()) {
      action(*entry);
    } else {
      report_mistake(self, std::string(list_name) + " entry " + std::to_string(i) +
                               " is empty; it was skipped");
    }
  }
}

}  // namespace antariksa
