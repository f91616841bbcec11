// Writing fixed values into the preference store, and showing stored values in text widgets,
// from scene bindings alone.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/declare/author_mistake.hpp"
#include "platform/core/component.hpp"
#include "platform/core/handle.hpp"

namespace antariksa {

template <class T>
class TypeBuilder;
class InputField;
class AdvancedInputField;
class Text;
class RichText;

// Five groups of keys, each with the values stored under them by position.
class set_perf : public Component {
 public:
  bool onstart = false;  // the integer, float and string groups when it starts
  bool ondown = false;   // all five groups on a press
  bool onup = false;     // all five groups on the release after a press
  std::vector<std::string> perf_int;
  std::vector<int32_t> value_int;
  std::vector<std::string> perf_float;
  std::vector<float> value_float;
  std::vector<std::string> perf_string;
  std::vector<std::string> value_string;
  std::vector<std::string> perf_string_field;
  std::vector<Ref<InputField>> value_field;
  std::vector<std::string> perf_string_tmp_field;
  std::vector<Ref<AdvancedInputField>> value_tmp_field;

  static void describe(TypeBuilder<set_perf>& type);
  void start() override;
  void pointer_down(const PointerEvent& event) override;
  void pointer_up(const PointerEvent& event) override;

  void set_int();
  void set_float();
  void set_string();
  // The fields' text at the moment of writing.
  void set_string_field();
  void set_string_tmp_field();

 private:
  void set_all();
};

// Shows one stored value, between two fixed texts, in one widget; rewritten every frame in
// which the store has changed or the widget no longer shows what it was given.
class get_perf : public Component {
 public:
  Ref<Text> teks;
  Ref<InputField> field;
  Ref<AdvancedInputField> tmp_field;
  Ref<RichText> tmp_text;
  std::string teksbefore;
  std::string perf_name;
  std::string teksafter;
  bool integer = false;
  bool String = false;  // wins over `integer`
  bool Float = false;   // neither of the others: the float shows, whatever this says
  bool fieldtext = false;
  bool fieldtmp = false;
  bool texttmp = false;

  static void describe(TypeBuilder<get_perf>& type);
  void update() override;

 private:
  void append_value(std::string& out) const;
  template <class Widget>
  void show(const Ref<Widget>& target, const char* target_name);

  // What was shown last, where, and the store's change count then.
  struct Shown {
    uint64_t changes = 0;
    const Component* widget = nullptr;
    std::string text;
  };
  Shown shown_;
  MistakeOnce empty_target_;
};

}  // namespace antariksa
