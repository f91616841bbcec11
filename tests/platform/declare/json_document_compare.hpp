// Reads a text both with the scene document reader and with the general JSON parser and
// checks that they agree: both refuse it, or both read the same values. Shared by the tests
// and the scene-file fuzzer.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "platform/declare/json_document.hpp"

namespace antariksa {

// The whole value in the general type; nests as deep as the value does.
inline nlohmann::json general(JsonView value) {
  if (value.is_array()) {
    nlohmann::json out = nlohmann::json::array();
    for (size_t i = 0; i < value.size(); ++i) out.push_back(general(value[i]));
    return out;
  }
  if (value.is_object()) {
    nlohmann::json out = nlohmann::json::object();
    for (size_t i = 0; i < value.size(); ++i) {
      const JsonView::Member member = value.member(i);
      out[std::string(member.key)] = general(member.value);
    }
    return out;
  }
  return value.scalar();
}

// Whether the two readers agree on `text`: empty when they do, else what differs. Texts with
// a NUL byte are left out: scene files refuse them before reading.
inline std::string disagreement(const std::string& text) {
  if (text.find('\0') != std::string::npos) return {};
  JsonDocument document;
  const JsonDocument::Reading reading = document.read(text);
  nlohmann::json expected;
  bool general_reads = true;
  try {
    expected = nlohmann::json::parse(text);
  } catch (const nlohmann::json::exception&) {
    general_reads = false;
  }
  const bool reads = reading != JsonDocument::Reading::NotJson;
  if (reads != general_reads) {
    return general_reads ? "refused what the general parser reads" : "read what it refuses";
  }
  if (reading != JsonDocument::Reading::Read) return {};
  const nlohmann::json found = general(document.root());
  // Types too: 1 and 1.0 compare equal, but a whole number must stay whole.
  if (found != expected || found.dump() != expected.dump()) {
    return "read " + found.dump() + " instead of " + expected.dump();
  }
  return {};
}

}  // namespace antariksa
