#pragma once

#include <string>
#include <utility>
#include <vector>

namespace vordel::testing {

// A test case's environment entries as the block a process has (NAME=value
// strings ended by a null pointer), and as a label for its trace.
class EnvironmentBlock {
public:
    explicit EnvironmentBlock(std::vector<const char*> entries) : entries_ { std::move(entries) }
    {
        entries_.push_back(nullptr);
    }

    const char* const* data() const { return entries_.data(); }

    std::string label() const
    {
        std::string label;
        for (const char* entry : entries_) {
            if (entry != nullptr) {
                label += std::string { entry } + " ";
            }
        }
        return label;
    }

private:
    std::vector<const char*> entries_;
};

} // namespace vordel::testing
