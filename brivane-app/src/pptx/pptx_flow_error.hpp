#pragma once
// Why a PowerPoint file could not be imported or exported, in the words of the
// failure box.

#include <string>

namespace brivane::app::pptx_flows {

struct PptxFlowError {
    std::string message;

    bool operator==(const PptxFlowError&) const = default;
};

}  // namespace brivane::app::pptx_flows
