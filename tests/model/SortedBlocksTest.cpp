// The blocked list has to hold exactly what a plain ordered set holds after
// any mix of single values and runs added and taken, the runs large enough to
// cut blocks apart and small enough to leave them nearly empty.
#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <random>
#include <set>
#include <vector>

#include "model/SortedBlocks.h"

namespace fenmap {
namespace {

template <typename T>
void ExpectSame(const SortedBlocks<T>& list, const std::set<T>& model, std::mt19937& random) {
    ASSERT_EQ(list.Size(), model.size());
    ASSERT_EQ(list.Empty(), model.empty());
    std::vector<T> walked;
    list.Walk([&](T value) {
        walked.push_back(value);
        return true;
    });
    ASSERT_EQ(walked, std::vector<T>(model.begin(), model.end()));
    if (model.empty()) {
        return;
    }
    EXPECT_EQ(list.Lowest(), *model.begin());
    EXPECT_EQ(list.Highest(), *model.rbegin());
    for (int probe = 0; probe < 8; ++probe) {
        // Values in the list, between them and past both ends.
        const T after = probe < 2 ? (probe == 0 ? *model.begin() : *model.rbegin())
                                  : static_cast<T>(random() % 5000);
        const auto above = model.upper_bound(after);
        EXPECT_EQ(list.Above(after, T{9999}), above == model.end() ? T{9999} : *above);
        std::vector<T> appended{T{1}};
        list.AppendAbove(after, appended);
        std::vector<T> expected{T{1}};
        expected.insert(expected.end(), above, model.end());
        EXPECT_EQ(appended, expected);
    }
    // A walk stops where the visitor says so.
    size_t visited = 0;
    list.Walk([&](T) { return ++visited < 3; });
    EXPECT_EQ(visited, std::min<size_t>(3, model.size()));
}

template <typename T>
void RandomOperations(uint32_t seed) {
    std::mt19937 random(seed);
    SortedBlocks<T> list;
    std::set<T> model;
    for (int step = 0; step < 400; ++step) {
        SCOPED_TRACE(step);
        // Runs of 1 to 600 values from a range that the list fills up and
        // empties again; every fourth step a single value.
        const uint32_t size = step % 4 == 0 ? 1 : 1 + random() % 600;
        const bool adding = (step / 40) % 2 == 0 ? random() % 4 != 0 : random() % 4 == 0;
        std::set<T> run;
        if (adding) {
            for (uint32_t k = 0; k < size; ++k) {
                const auto value = static_cast<T>(random() % 4000);
                if (model.count(value) == 0) {
                    run.insert(value);
                }
            }
            const std::vector<T> values(run.begin(), run.end());
            if (values.size() == 1 && step % 4 == 0) {
                list.Insert(values.front());
            } else {
                list.Merge(values.data(), values.data() + values.size());
            }
            model.insert(run.begin(), run.end());
        } else if (!model.empty()) {
            for (uint32_t k = 0; k < size; ++k) {
                auto at = model.begin();
                std::advance(at, random() % model.size());
                run.insert(*at);
            }
            const std::vector<T> values(run.begin(), run.end());
            if (values.size() == 1 && step % 4 == 0) {
                list.Erase(values.front());
            } else {
                list.EraseAll(values.data(), values.data() + values.size());
            }
            for (const T value : run) {
                model.erase(value);
            }
        }
        ExpectSame(list, model, random);
        if (step == 200) {
            list.Clear();
            model.clear();
            ExpectSame(list, model, random);
        }
    }
}

TEST(SortedBlocksTest, HoldsWhatAnOrderedSetHolds) {
    for (const uint32_t seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        RandomOperations<uint32_t>(seed);
        RandomOperations<uint64_t>(seed + 100);
    }
}

TEST(SortedBlocksTest, EmptyRunsChangeNothing) {
    SortedBlocks<uint32_t> list;
    const uint32_t none = 0;
    list.Merge(&none, &none);
    EXPECT_TRUE(list.Empty());
    EXPECT_EQ(list.Above(0, 7), 7u);
    std::vector<uint32_t> out;
    list.AppendAbove(0, out);
    EXPECT_TRUE(out.empty());
    list.Insert(5);
    list.EraseAll(&none, &none);
    EXPECT_EQ(list.Size(), 1u);
    EXPECT_EQ(list.Lowest(), 5u);
}

}  // namespace
}  // namespace fenmap
