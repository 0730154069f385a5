#pragma once
// A data asset: a described object of its own file ("asset: LevelCatalogue"),
// loaded once per world, writable in memory for the run and never written back.

#include "engine/core/types.hpp"

#include <string>

namespace zel {

class DataAsset : public Entity {
public:
    static void describe(TypeBuilder<DataAsset>& type) { type.family(TypeFamily::Asset); }

    /// The resource path it was loaded from ("levels/catalogue").
    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    std::string label() const override { return name_; }
    /// The asset this one is a copy of, made while playing (a renderer's own material); none for one read from
    /// a file or made afresh.
    const DataAsset* copiedFrom() const { return copiedFrom_.get(); }
    void setCopiedFrom(const DataAsset& original) { copiedFrom_ = const_cast<DataAsset*>(&original); }

private:
    friend class Resources;
    friend class TemplateReader;
    virtual void onLoad() {}
    virtual void onUnload() {}
    std::string name_;
    Ref<DataAsset> copiedFrom_;
};

}  // namespace zel
