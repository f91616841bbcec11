// `antariksa components`: the component reference for lesson authors, printed from the
// registry's one declaration of each type, and the page docs/components.md made from it.
#pragma once

#include <string>

namespace antariksa {

class Registry;
struct TypeInfo;

// How the checked-in page is made again after a component changes, run from the
// repository's root.
inline constexpr const char* kComponentsPageCommand =
    "build/default/antariksa components --markdown > docs/components.md";

// One type as the terminal shows it: its name and summary, each field with its kind and
// default, each operation with its argument, and what the linter checks, in words.
std::string component_text(const TypeInfo& type);
// Every registered type, in name order, as the page docs/components.md.
std::string components_page(const Registry& registry);

}  // namespace antariksa
