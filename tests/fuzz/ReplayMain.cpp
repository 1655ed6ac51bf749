// Runs a fuzz target as a plain program: every file named, and every file in
// every folder named (sorted by name), is given to the target once. With
// --max-seconds S an input that takes longer than S seconds fails the run.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
// As libFuzzer does, the target's set-up runs first when it has one.
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int* argc, char*** argv);

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    if (LLVMFuzzerInitialize != nullptr) {
        LLVMFuzzerInitialize(&argc, &argv);
    }
    double maxSeconds = 0;
    std::vector<fs::path> inputs;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--max-seconds" && i + 1 < argc) {
            maxSeconds = std::atof(argv[++i]);
            continue;
        }
        if (fs::is_directory(argument)) {
            std::vector<fs::path> found;
            for (const auto& entry : fs::recursive_directory_iterator(argument)) {
                if (entry.is_regular_file()) {
                    found.push_back(entry.path());
                }
            }
            std::sort(found.begin(), found.end());
            inputs.insert(inputs.end(), found.begin(), found.end());
        } else {
            inputs.emplace_back(argument);
        }
    }
    int failures = 0;
    double slowest = 0;
    for (const fs::path& input : inputs) {
        std::ifstream file(input, std::ios::binary);
        if (!file) {
            std::fprintf(stderr, "cannot read %s\n", input.c_str());
            ++failures;
            continue;
        }
        const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                                         std::istreambuf_iterator<char>());
        const auto start = std::chrono::steady_clock::now();
        LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        slowest = std::max(slowest, seconds);
        if (maxSeconds > 0 && seconds > maxSeconds) {
            std::fprintf(stderr, "%s took %.2f s (limit %.2f s)\n", input.c_str(), seconds,
                         maxSeconds);
            ++failures;
        }
    }
    std::printf("%zu inputs replayed, slowest %.3f s, %d failed\n", inputs.size(), slowest,
                failures);
    return failures == 0 ? 0 : 1;
}
