#pragma once

#include <cstdint>
#include <span>
#include <variant>

#include "model/PointerArrayHandler.h"

namespace fenmap {

// The working state of one read of data.yaml.
struct ModuleReaderState {
    // Where the next value goes: the elements of one GameModule member that
    // are still free, starting with the one the next value fills. A key points
    // it at its member (one element for a plain field, two for a bank pair,
    // the whole array for a top-level sequence); every value stored inside a
    // sequence moves it on by one element. Once no element is left, further
    // values are dropped, so a sequence longer than its member, or a sequence
    // given for a single field, never writes past that member. A target that
    // was never set holds no element either: a value before any key is dropped.
    class Target {
      public:
        Target() = default;
        explicit Target(std::span<uint8_t> elements) : elements_(elements) {}
        explicit Target(std::span<uint16_t> elements) : elements_(elements) {}
        explicit Target(std::span<uint32_t> elements) : elements_(elements) {}

        // Number of elements still free.
        size_t Remaining() const {
            return std::visit([](const auto& free) { return free.size(); }, elements_);
        }
        // Writes value into the first free element, keeping as many low bits
        // as the element has; nothing when no element is left.
        void Put(uint32_t value) const {
            std::visit(
                [value](const auto& free) {
                    if (!free.empty()) {
                        using Element = typename std::decay_t<decltype(free)>::element_type;
                        free.front() = static_cast<Element>(value);
                    }
                },
                elements_);
        }
        // Moves on to the next element (inside a sequence).
        void Advance() {
            std::visit(
                [](auto& free) {
                    if (!free.empty()) {
                        free = free.subspan(1);
                    }
                },
                elements_);
        }
        // The first free element, or null: for tests that check where the
        // target points.
        const void* First() const {
            return std::visit(
                [](const auto& free) -> const void* { return free.empty() ? nullptr : &free[0]; },
                elements_);
        }

      private:
        std::variant<std::span<uint8_t>, std::span<uint16_t>, std::span<uint32_t>> elements_;
    };

    // Section of the document the keys are read in.
    enum Section : int32_t {
        kNoSection = 0,
        kLevelHandlers = 1,  // levelPointerArrayHandlers
        kOtherHandlers = 2,  // otherPointerArrayHandlers
        kMiscData = 3,       // miscData
        kHandlerBanks = 4,   // pointerHandlersBanks
    };

    Target target;
    // Bits kept of a stored value: 8, 16 or 32.
    uint32_t width = 32;
    // The handler whose sub-keys are being read; none before the first
    // handler key.
    PointerArrayHandler* handler = nullptr;
    int32_t section = kNoSection;
    // Between a sequence's start and end events.
    bool inSequence = false;
    // Mapping nesting depth; the document's top-level mapping is depth 0.
    int32_t depth = -1;
};

}  // namespace fenmap
