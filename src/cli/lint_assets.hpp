// What lint says of the course's files that scene fields name: each kind of file a field can
// name is one entry of a table, with the mark that says a field names it and its checks.
#pragma once

#include <memory>
#include <string>

#include "platform/engine.hpp"

namespace antariksa {

// The problem with the file `value` names, when `field` names files of some kind; empty when
// there is none. `files` reads the scenes folder.
std::string asset_problem(const FieldInfo& field, const std::string& value,
                          const std::shared_ptr<const FileSource>& files);

}  // namespace antariksa
