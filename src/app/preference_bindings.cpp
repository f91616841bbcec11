#include "app/preference_bindings.hpp"

#include <algorithm>
#include <charconv>

#include "platform/engine.hpp"
#include "platform/core/number_text.hpp"
#include "platform/core/object.hpp"
#include "platform/declare/registry.hpp"
#include "platform/toolkit/input_field.hpp"
#include "platform/toolkit/text.hpp"

namespace antariksa {

namespace {

// Stores `write(key i, value i)` for every key that has a value. A value list shorter than
// its key list is the author's mistake: the keys without a value are left as they are.
template <class V, class Write>
void write_group(const set_perf& self, const char* keys_name, const std::vector<std::string>& keys,
                 const char* values_name, const std::vector<V>& values, const Write& write) {
  const size_t count = std::min(keys.size(), values.size());
  for (size_t i = 0; i < count; ++i) write(keys[i], values[i]);
  if (count < keys.size()) {
    report_mistake(self, std::string(values_name) + " has " + std::to_string(values.size()) +
                             " values for the " + std::to_string(keys.size()) + " keys of " +
                             keys_name + "; the keys without a value were not written");
  }
}

// The fields' current text, key by key; a key whose field is gone is skipped.
template <class Field>
void write_field_group(const set_perf& self, const char* keys_name,
                       const std::vector<std::string>& keys, const char* values_name,
                       const std::vector<Ref<Field>>& fields) {
  write_group(self, keys_name, keys, values_name, fields,
              [&](const std::string& key, const Ref<Field>& field) {
                if (!field) {
                  report_mistake(self, std::string(values_name) + " has no field for key \"" + key +
                                           "\"; it was not written");
                  return;
                }
                self.engine().prefs().set_string(key, field->text);
              });
}

// The shortest text that reads back as the same float: 0.7 shows "0.7".
// Appends a number as its shortest text, without a string of its own on the way.
template <class Number>
void append_number(std::string& out, Number value) {
  char buffer[32];
  const auto result = write_number(buffer, buffer + sizeof buffer, value);
  out.append(buffer, result.ptr);
}

}  // namespace

void set_perf::describe(TypeBuilder<set_perf>& type) {
  type.summary("writes fixed values under stored keys on start, press or release")
      .field("onstart", &set_perf::onstart)
      .field("ondown", &set_perf::ondown)
      .field("onup", &set_perf::onup)
      .field("perf_int", &set_perf::perf_int)
      .field("value_int", &set_perf::value_int)
      .parallel_to("perf_int")
      .field("perf_float", &set_perf::perf_float)
      .field("value_float", &set_perf::value_float)
      .parallel_to("perf_float")
      .field("perf_string", &set_perf::perf_string)
      .field("value_string", &set_perf::value_string)
      .parallel_to("perf_string")
      .field("perf_string_field", &set_perf::perf_string_field)
      .field("value_field", &set_perf::value_field)
      .parallel_to("perf_string_field")
      .field("perf_string_tmp_field", &set_perf::perf_string_tmp_field)
      .field("value_tmp_field", &set_perf::value_tmp_field)
      .parallel_to("perf_string_tmp_field")
      .op("set_int", &set_perf::set_int)
      .op("set_float", &set_perf::set_float)
      .op("set_string", &set_perf::set_string)
      .op("set_string_field", &set_perf::set_string_field)
      .op("set_string_tmp_field", &set_perf::set_string_tmp_field);
}

// The input-field groups wait for a press: at start the child has typed nothing yet.
void set_perf::start() {
  if (!onstart) return;
  set_float();
  set_int();
  set_string();
}

void set_perf::pointer_down(const PointerEvent&) {
  if (ondown) set_all();
}

void set_perf::pointer_up(const PointerEvent&) {
  if (onup) set_all();
}

void set_perf::set_all() {
  set_float();
  set_int();
  set_string();
  set_string_field();
  set_string_tmp_field();
}

void set_perf::set_int() {
  write_group(
      *this, "perf_int", perf_int, "value_int", value_int,
      [this](const std::string& key, int32_t value) { engine().prefs().set_int(key, value); });
}

void set_perf::set_float() {
  write_group(
      *this, "perf_float", perf_float, "value_float", value_float,
      [this](const std::string& key, float value) { engine().prefs().set_float(key, value); });
}

void set_perf::set_string() {
  write_group(*this, "perf_string", perf_string, "value_string", value_string,
              [this](const std::string& key, const std::string& value) {
                engine().prefs().set_string(key, value);
              });
}

void set_perf::set_string_field() {
  write_field_group(*this, "perf_string_field", perf_string_field, "value_field", value_field);
}

void set_perf::set_string_tmp_field() {
  write_field_group(*this, "perf_string_tmp_field", perf_string_tmp_field, "value_tmp_field",
                    value_tmp_field);
}

void get_perf::describe(TypeBuilder<get_perf>& type) {
  type.summary("shows one stored value between two fixed texts in a label or field, every frame")
      .field("teks", &get_perf::teks)
      .field("field", &get_perf::field)
      .field("tmp_field", &get_perf::tmp_field)
      .field("tmp_text", &get_perf::tmp_text)
      .field("teksbefore", &get_perf::teksbefore)
      .field("perf_name", &get_perf::perf_name)
      .field("teksafter", &get_perf::teksafter)
      .field("integer", &get_perf::integer)
      .field("String", &get_perf::String)
      .field("Float", &get_perf::Float)
      .field("fieldtext", &get_perf::fieldtext)
      .field("fieldtmp", &get_perf::fieldtmp)
      .field("texttmp", &get_perf::texttmp);
}

// Rewritten every frame, so a field used as target always shows the stored value; a frame in
// which neither the store nor the widget's text has changed has nothing new to write.
void get_perf::update() {
  if (fieldtext) {
    show(field, "field");
  } else if (fieldtmp) {
    show(tmp_field, "tmp_field");
  } else if (texttmp) {
    show(tmp_text, "tmp_text");
  } else {
    show(teks, "teks");
  }
}

void get_perf::append_value(std::string& out) const {
  const Preferences& prefs = engine().prefs();
  if (String) {
    out += prefs.get_string(perf_name);
  } else if (integer) {
    append_number(out, prefs.get_int(perf_name));
  } else {
    append_number(out, prefs.get_float(perf_name));
  }
}

template <class Widget>
void get_perf::show(const Ref<Widget>& target, const char* target_name) {
  Widget* widget = target.get();
  if (!widget) {
    empty_target_.report(*this, std::string(target_name) + " is empty; nothing is shown");
    return;
  }
  const uint64_t changes = engine().prefs().changes();
  if (shown_.changes == changes && shown_.widget == widget && widget->text == shown_.text) return;
  shown_.changes = changes;
  shown_.widget = widget;
  // Built in place, so that a label whose text keeps its length allocates nothing.
  shown_.text.assign(teksbefore);
  append_value(shown_.text);
  shown_.text += teksafter;
  widget->text = shown_.text;
}

}  // namespace antariksa
