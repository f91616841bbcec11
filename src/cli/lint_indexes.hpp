// The indexes' part of `antariksa lint`: where a folder cannot be listed its index stands for
// it, so what an index leaves out is not in the course there, and what it names that is not
// there cannot be read.
#pragma once

#include <vector>

#include "platform/data/file_source.hpp"
#include "platform/data/scene_file.hpp"

namespace antariksa {

// When the source's top folder has an index: every file and folder that an index leaves out,
// every name an index holds with nothing behind it, and every folder below the top without a
// usable index. A missing scene file and a broken top index are the scene reader's to report.
void check_indexes(const FolderSource& files, std::vector<SceneProblem>& problems);

}  // namespace antariksa
