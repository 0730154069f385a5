#pragma once
// Names of the 32 object layers, so that content can say "UI" instead of 5.

#include <string>
#include <string_view>

namespace zel {

class Layers {
public:
    /// The name of a layer, empty when it has none.
    static const std::string& name(int layer);
    /// The layer of a name, or -1.
    static int find(std::string_view name);
    static void setName(int layer, std::string name);
};

}  // namespace zel
