#include "cli/lint_assets.hpp"

#include <array>

#include "platform/media/painted.hpp"
#include "platform/services/services.hpp"

namespace antariksa {

namespace {

// A picture field names a painted picture, or a file when its name is a path.
std::string picture_problem(const std::string& value, const std::shared_ptr<const FileSource>& files) {
  if (!names_picture_file(value)) return unknown_picture(value);
  return check_picture_file(course_file_reader(files, ""), value).problem;
}

struct AssetKind {
  bool FieldInfo::*mark;
  std::string (*problem)(const std::string& value, const std::shared_ptr<const FileSource>& files);
};

constexpr std::array kAssetKinds{
    AssetKind{&FieldInfo::picture, picture_problem},
};

}  // namespace

std::string asset_problem(const FieldInfo& field, const std::string& value,
                          const std::shared_ptr<const FileSource>& files) {
  for (const AssetKind& kind : kAssetKinds) {
    if (field.*kind.mark) return kind.problem(value, files);
  }
  return {};
}

}  // namespace antariksa
