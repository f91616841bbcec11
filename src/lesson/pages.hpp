// Lessons shown one page at a time, and the page counter of anything that shows one child.
#pragma once

#include <cstdint>

#include "platform/declare/author_mistake.hpp"
#include "platform/core/component.hpp"
#include "platform/core/handle.hpp"

namespace antariksa {

template <class T>
class TypeBuilder;
class Button;

// On the object whose children are the pages: exactly one is shown, and the right and left
// buttons (bound to set_halaman with +1 and -1) are disabled at their ends.
class materi : public Component {
 public:
  Ref<Button> kanan;  // next page
  Ref<Button> kiri;   // previous page

  static void describe(TypeBuilder<materi>& type);
  // Always starts on the first page, whatever was shown before.
  void on_enable() override;
  // Moves by `a` pages and writes the new page index to the log.
  void set_halaman(int32_t a);
  void update() override;

 private:
  int32_t urutan = 0;
  MistakeOnce no_buttons_;
};

// "2 / 4": the first active child of `parent`, counted from 1 (0 when none is), and the
// number of children, on the text label of its own object.
class nomor : public Component {
 public:
  Ref<Object> parent;

  static void describe(TypeBuilder<nomor>& type);
  int32_t child_active() const;
  void update() override;

 private:
  MistakeOnce mistake_;
};

}  // namespace antariksa
