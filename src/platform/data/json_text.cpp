#include "platform/data/json_text.hpp"

#include "platform/data/scene_file.hpp"

namespace antariksa {

std::optional<size_t> nul_byte(std::string_view text) {
  const size_t at = text.find('\0');
  return at == std::string_view::npos ? std::nullopt : std::optional<size_t>(at);
}

nlohmann::json::parser_callback_t DuplicateKeys::callback() {
  return [this](int, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
    using Event = nlohmann::json::parse_event_t;
    switch (event) {
      case Event::object_start:
      case Event::array_start:
        levels_.emplace_back();
        levels_.back().object = event == Event::object_start;
        break;
      case Event::key:
        on_key(parsed.get_ref<const std::string&>());
        break;
      case Event::object_end:
      case Event::array_end:
        levels_.pop_back();
        element_done();
        break;
      case Event::value:
        element_done();
        break;
    }
    return true;
  };
}

void DuplicateKeys::on_key(const std::string& key) {
  Level& level = levels_.back();
  level.key = key;
  if (level.keys.insert(key).second || first_) return;
  std::string where;
  for (const Level& outer : levels_) {
    where = outer.object ? json_path(where, outer.key) : json_path(where, outer.index);
  }
  first_ = where;
}

void DuplicateKeys::element_done() {
  if (!levels_.empty() && !levels_.back().object) ++levels_.back().index;
}

}  // namespace antariksa
