#pragma once
// Writes a live object and everything below it back out as a template that the
// reader takes in again: what design-time generators made, for committing.

#include "engine/scene/object.hpp"

#include <string>

namespace zel {

/// The object as template text. References inside it are written as paths from its root, content templates
/// and assets by their content paths; a reference to anything else (an asset no file holds, such as a
/// primitive's mesh, built again as the copy loads), fields still at their type's defaults, and events are left out.
std::string writeTemplate(const Object& root);

}  // namespace zel
